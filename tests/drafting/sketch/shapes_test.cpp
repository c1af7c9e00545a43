#include "drafting/sketch/sketchshapes.h"
#include "sketchtesthelpers.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

using testing::NearVec;
using testing::TFreeWatch;

// As the drawing tool makes it: the first click gives the start and a rubber-band
// end, which is dragged to the second click; each further click adds a point.
TShapePath* Polyline(std::vector<Vec3f> points)
{
    auto* path = new TShapePath;
    path->AddLine(points[0]);
    path->LastPoint()->MoveTo(points[1]);
    for (std::size_t i = 2; i < points.size(); ++i)
        path->AddLine(points[i]);
    return path;
}

TEST(ShapePath, AddLineStartsWithTwoPointsThenAddsOne)
{
    TShapePath path;
    path.AddLine({10, 0, 0});
    ASSERT_EQ(path.PointCount(), 2);
    EXPECT_EQ(path.FirstPoint()->PathPointKind(), cMoveTo);
    EXPECT_EQ(path.LastPoint()->PathPointKind(), cLineTo);
    path.AddLine({50, 0, 0});
    ASSERT_EQ(path.PointCount(), 3);
    EXPECT_EQ(path.LastPoint()->PathPointKind(), cLineTo);
    EXPECT_EQ(path.Segments().Count(), 1);
}

TEST(ShapePath, ClosedPathDrawsItsClosingSegmentInTheFirstPoint)
{
    TShapeSquare square;
    square.Initialize({}, 50, 100);
    const TAffineVectorList& closing = square.FirstPoint()->Segment().Segment();
    ASSERT_GE(closing.size(), 2u);
    // In the first point's frame: from the last corner back to the first.
    EXPECT_THAT(closing.front(), NearVec(Vec3f{0, 0, 50}, 1e-4f));
    EXPECT_THAT(closing.back(), NearVec(Vec3f{0, 0, 0}, 1e-4f));
    EXPECT_EQ(square.Segments().Count(), 1);
}

TEST(ShapeCircle, ProvisionalPointsTurnThenSplitTheArc)
{
    TShapeCircle circle;
    circle.Initialize({}, 100);
    auto* first = static_cast<TShapeRadiusPoint*>(circle.FirstPoint());
    EXPECT_EQ(first->StartAngle, 0);
    EXPECT_EQ(first->SweepAngle, 360);

    // The first provisional point only turns the arc's start; freeing it turns it back.
    TShapePathPoint* turn = first->AddVirtualPoint({0, 0, 100});
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ(circle.PointCount(), 1);
    EXPECT_NEAR(first->StartAngle, 90, 1e-3);
    delete turn;
    EXPECT_EQ(first->StartAngle, 0);

    first->AddVirtualPoint({0, 0, 100});
    auto* split = static_cast<TShapeRadiusPoint*>(first->AddVirtualPoint({-100, 0, 0}));
    ASSERT_EQ(circle.PointCount(), 2);
    EXPECT_NEAR(split->StartAngle, 180, 1e-3);
    EXPECT_NEAR(first->SweepAngle + split->SweepAngle, 360, 1e-3);
    EXPECT_NEAR(first->SweepAngle, 90, 1e-3);
    EXPECT_EQ(circle.Segments().Count(), 2);

    // A third, still provisional split gives its sweep back when freed.
    auto* third = static_cast<TShapeRadiusPoint*>(first->AddVirtualPoint({0, 0, -100}));
    ASSERT_EQ(circle.PointCount(), 3);
    EXPECT_NEAR(split->SweepAngle, 90, 1e-3);
    delete third;
    EXPECT_EQ(circle.PointCount(), 2);
    EXPECT_NEAR(split->SweepAngle, 270, 1e-3);
}

TEST(ShapeCircle, DeletingARealArcLeavesTheOthers)
{
    TShapeCircle circle;
    circle.Initialize({}, 100);
    auto* first = static_cast<TShapeRadiusPoint*>(circle.FirstPoint());
    first->AddVirtualPoint({0, 0, 100});
    auto* b = static_cast<TShapeRadiusPoint*>(first->AddVirtualPoint({-100, 0, 0}));
    auto* c = static_cast<TShapeRadiusPoint*>(first->AddVirtualPoint({0, 0, -100}));
    ASSERT_EQ(circle.PointCount(), 3);
    const float bSweep = b->SweepAngle;
    circle.DeletePoint(c);
    EXPECT_EQ(circle.PointCount(), 2);
    EXPECT_EQ(b->SweepAngle, bSweep);
}

TEST(AngleDifference, LiesInAFullTurn)
{
    struct Case { float a, b, expected; };
    for (const Case& c : {Case{90, 0, 90}, Case{0, 90, 270}, Case{-90, 270, 0}, Case{720, 10, 350}, Case{180, -180, 0}})
        EXPECT_NEAR(AngleDifference(c.a, c.b), c.expected, 1e-3) << c.a << " " << c.b;
}

TEST(ShapeSquare, DraggingACornerResizesAndKeepsTheOppositeCorner)
{
    struct Case { int corner; Vec3f delta; float w, h; Vec3f origin; };
    for (const Case& c : {Case{1, {10, 0, 0}, 110, 50, {5, 0, 0}}, Case{0, {-10, 0, 0}, 110, 50, {-5, 0, 0}},
                          Case{2, {0, 0, 20}, 100, 70, {0, 0, 10}}}) {
        TShapeSquare square;
        square.Initialize({}, 50, 100);
        int sizeChanges = 0;
        square.OnSizeChange = [&](TFileWorker*) { ++sizeChanges; };
        square.Points()[std::size_t(c.corner)]->MoveDelta(c.delta);
        EXPECT_FLOAT_EQ(square.W(), c.w) << c.corner;
        EXPECT_FLOAT_EQ(square.H(), c.h) << c.corner;
        EXPECT_THAT(square.Position().Vektor(), NearVec(c.origin, 1e-4f)) << c.corner;
        EXPECT_EQ(sizeChanges, 1);
    }
}

TEST(ShapeSquare, LeavesItsOwnCornersOutOfSnapPositions)
{
    TShapeSquare square;
    square.Initialize({}, 50, 100);
    TAffineVectorList list;
    square.AddPointPositions(list, square.FirstPoint());
    EXPECT_TRUE(list.empty());
    square.AddPointPositions(list, nullptr);
    EXPECT_EQ(list.size(), 4u);
}

TEST(ShapePath, ProvisionalPointsStayOrderedAlongTheSegment)
{
    TShapeLine line;
    line.Initialize({}, {100, 0, 0});
    TShapePathPoint* end = line.LastPoint();
    TShapePathPoint* far = end->AddVirtualPoint({60, 0, 0});
    TShapePathPoint* near = end->AddVirtualPoint({30, 0, 0});
    ASSERT_EQ(line.PointCount(), 4);
    EXPECT_EQ(line.Points()[1], near);
    EXPECT_EQ(line.Points()[2], far);
    EXPECT_TRUE(near->isVirtual());
    // Within 0.001 of a point nothing is made.
    EXPECT_EQ(end->AddVirtualPoint({30.0005f, 0, 0}), nullptr);
}

TEST(ShapePath, DeletingPoints)
{
    // An inner point of an open polyline becomes a figure start.
    TShapePath* path = Polyline({{0, 0, 0}, {100, 0, 0}, {200, 0, 0}, {300, 0, 0}});
    path->DeletePoint(path->Points()[2]);
    ASSERT_EQ(path->PointCount(), 4);
    EXPECT_EQ(path->Points()[2]->PathPointKind(), cMoveTo);
    EXPECT_EQ(path->Segments().Count(), 2);
    delete path;

    // The second point of a two-point path frees both points and the shape.
    path = Polyline({{0, 0, 0}, {100, 0, 0}});
    TFreeWatch watch(path);
    path->DeletePoint(path->LastPoint());
    EXPECT_TRUE(watch.freed);

    // The last point of an open path goes alone.
    path = Polyline({{0, 0, 0}, {100, 0, 0}, {200, 0, 0}});
    path->DeletePoint(path->LastPoint());
    EXPECT_EQ(path->PointCount(), 2);
    delete path;
}

TEST(ShapePath, JoinMovesTheOtherPointsKeepingTheirPlaces)
{
    TShapePath* a = Polyline({{0, 0, 0}, {100, 0, 0}});
    TShapePath* b = Polyline({{100, 0, 0}, {100, 0, 50}, {0, 0, 50}});
    b->Position().SetVektor({1, 0, 1});  // its points' absolute places must survive
    const Vec3f lastPlace = b->LastPoint()->AbsoluteAffinePosition();
    TFreeWatch watch(b);
    a->JoinShape(b);
    EXPECT_TRUE(watch.freed);
    ASSERT_EQ(a->PointCount(), 4);
    EXPECT_THAT(a->LastPoint()->AbsoluteAffinePosition(), NearVec(lastPlace, 1e-4f));
    a->Reorder();
    EXPECT_THAT(a->FirstPoint()->AbsoluteAffinePosition(), NearVec(lastPlace, 1e-4f));
    // Reversed, it starts a figure at its new first point and stays one line.
    EXPECT_EQ(a->FirstPoint()->PathPointKind(), cMoveTo);
    EXPECT_EQ(a->Segments().Count(), 1);
    delete a;
}

TEST(ShapePath, InsideTestUsesTheFirstOutline)
{
    TShapeSquare square;
    square.Initialize({1000, 0, 0}, 50, 100);
    EXPECT_TRUE(square.IsPointInside({1010, 0, 5}));
    EXPECT_FALSE(square.IsPointInside({1060, 0, 0}));
    TShapePath empty;
    EXPECT_FALSE(empty.IsPointInside({}));
}

} // namespace
} // namespace kastro
