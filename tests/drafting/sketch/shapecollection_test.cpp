/*
 * Exercises a shape collection as sketch editing does: splitting, cutting, rotating, streaming,
 * finding crossings and snapping. The fixture's helpers put shapes into one shared collection, and
 * the tests then read back counts and absolute point positions. Shapes are addressed by their
 * index in the collection, so the order in which a test adds them matters. The crossing finder and
 * the snapper each work on that collection through a pointer.
 */
#include "drafting/sketch/plane.h"
#include "drafting/sketch/shapecollection.h"
#include "sketchtesthelpers.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

using testing::NearVec;
using testing::TFreeWatch;

// Shapes are made in the collection's frame, which is the scene's here.
class ShapeCollection : public ::testing::Test {
protected:
    // Needs at least two points. The first AddLine on an empty path makes two points, so the
    // second of them is moved to points[1] and only the rest are added one by one.
    TShapePath* Path(std::vector<Vec3f> points, bool closed = false)
    {
        auto* path = new TShapePath(&collection);
        collection.AddShape(path);
        path->AddLine(points[0]);
        path->LastPoint()->MoveTo(points[1]);
        for (std::size_t i = 2; i < points.size(); ++i)
            path->AddLine(points[i]);
        path->SetClosed(closed);
        path->UpdatePaths();
        return path;
    }
    TShapeLine* Line(Vec3f a, Vec3f b)
    {
        auto* line = new TShapeLine(&collection);
        collection.AddShape(line);
        line->Initialize(a, b);
        return line;
    }
    TShapeCircle* Circle(Vec3f c, float r)
    {
        auto* circle = new TShapeCircle(&collection);
        collection.AddShape(circle);
        circle->Initialize(c, r);
        return circle;
    }
    TShapeSquare* Square()
    {
        auto* square = new TShapeSquare(&collection);
        collection.AddShape(square);
        square->Initialize({}, 50, 100);
        return square;
    }
    int Points(int shape) { return collection.getShape(shape)->PointCount(); }
    // Gives absolute positions, so that points of shapes with different frames can be compared.
    Vec3f At(int shape, int point)
    {
        return collection.getShape(shape)->Points()[std::size_t(point)]->AbsoluteAffinePosition();
    }

    TCShapeCollection collection;
};

TEST_F(ShapeCollection, SplittingAnOpenPolyline)
{
    TShapePath* path = Path({{0, 0, 0}, {100, 0, 0}, {200, 0, 0}});
    // Splitting at either end of an open path would leave a piece without length, so the
    // collection keeps the same single object.
    collection.SplitShape(path, path->FirstPoint());
    collection.SplitShape(path, path->LastPoint());
    ASSERT_EQ(collection.Count(), 1);
    ASSERT_EQ(collection.getShape(0), path);

    // Splitting at the middle point gives both halves a point at x = 100: three points become two
    // and two.
    collection.SplitShape(path, path->Points()[1]);
    ASSERT_EQ(collection.Count(), 2);
    EXPECT_EQ(Points(0), 2);
    EXPECT_EQ(Points(1), 2);
    EXPECT_THAT(At(0, 1), NearVec(Vec3f{100, 0, 0}, 1e-4f));
    EXPECT_THAT(At(1, 0), NearVec(Vec3f{100, 0, 0}, 1e-4f));
}

TEST_F(ShapeCollection, CuttingSegmentsOfOpenShapes)
{
    TShapePath* path = Path({{0, 0, 0}, {100, 0, 0}, {200, 0, 0}, {300, 0, 0}});
    // A point's segment is the stretch that ends at it, here from 100 to 200. Taking it out leaves
    // 0 to 100 and 200 to 300 as separate shapes.
    collection.CutOutSegment(path, &path->Points()[2]->Segment());
    ASSERT_EQ(collection.Count(), 2);
    EXPECT_EQ(Points(0), 2);
    EXPECT_EQ(Points(1), 2);
    EXPECT_THAT(At(0, 1), NearVec(Vec3f{100, 0, 0}, 1e-4f));
    EXPECT_THAT(At(1, 0), NearVec(Vec3f{200, 0, 0}, 1e-4f));

    TShapeLine* line = Line({0, 0, 500}, {100, 0, 500});
    TFreeWatch watch(line);
    // A line has just one segment, so cutting it frees the shape. The count falls back to the two
    // pieces from above.
    collection.CutOutSegment(line, line->FirstSegment());
    EXPECT_TRUE(watch.freed);
    EXPECT_EQ(collection.Count(), 2);
}

TEST_F(ShapeCollection, OpeningClosedShapes)
{
    TShapeSquare* square = Square();
    // Read before the cut, because the square may not outlive it.
    const Vec3f third = square->Points()[2]->AbsoluteAffinePosition();
    // Cutting one side of a closed shape makes no second piece. The outline opens and now starts
    // at the corner where the removed side ended, still with four points.
    collection.CutOutSegment(square, &square->Points()[2]->Segment());
    ASSERT_EQ(collection.Count(), 1);
    TSimpleShape* open = collection.getShape(0);
    EXPECT_FALSE(open->Closed());
    ASSERT_EQ(open->PointCount(), 4);
    EXPECT_THAT(At(0, 0), NearVec(third, 1e-4f));

    TShapeSquare* other = Square();
    collection.SplitShape(other, other->Points()[1]);
    ASSERT_EQ(collection.Count(), 2);
    // A split removes no side, so the corner appears at both ends of the opened outline: four
    // corners give five points.
    ASSERT_EQ(Points(1), 5);
    EXPECT_THAT(At(1, 0), NearVec(At(1, 4), 1e-4f));

    TShapeCircle* circle = Circle({}, 50);
    // The circle is still a single arc here, and cutting it leaves the same object in place.
    collection.CutOutSegment(circle, circle->LastSegment());
    EXPECT_EQ(collection.getShape(2), circle);
}

TEST_F(ShapeCollection, RotatingTurnsTheShapeRigidly)
{
    TShapeLine* line = Line({100, 0, 0}, {150, 0, 0});
    collection.RotateShape(line, {0, 0, 0}, 90);
    const Vec3f a = line->FirstPoint()->AbsoluteAffinePosition();
    const Vec3f b = line->LastPoint()->AbsoluteAffinePosition();
    EXPECT_NEAR(Length(a), 100, 1e-3);
    EXPECT_NEAR(Length(b), 150, 1e-3);
    // Both points turned the same way: the line still points away from the centre.
    EXPECT_NEAR(Dot(Normalized(a), Normalized(b - a)), 1, 1e-4);
    // After a quarter turn about the origin the point has left the x axis. The sign of z is not
    // checked, so the test does not fix the direction of the turn.
    EXPECT_NEAR(a.x, 0, 1e-3);
}

TEST_F(ShapeCollection, StreamsItsShapesAndSkipsUnknownOnes)
{
    Square();
    Circle({10, 0, 10}, 40);
    Path({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}});
    TCShapeCollection copy;
    copy.LoadFromString(collection.SaveToString());
    ASSERT_EQ(copy.Count(), 3);
    EXPECT_STREQ(copy.getShape(0)->ClassName(), "TShapeSquare");
    EXPECT_STREQ(copy.getShape(1)->ClassName(), "TShapeCircle");
    EXPECT_EQ(copy.getShape(2)->PointCount(), 3);
    EXPECT_GT(static_cast<TShapePath*>(copy.getShape(2))->Segments().Count(), 0);

    TCShapeCollection empty;
    copy.LoadFromString(empty.SaveToString());
    EXPECT_EQ(copy.Count(), 3);  // "shcnt" 0 adds nothing to what is there

    // Has a class name that the loader does not know, while saving works as for a path.
    struct TAlienShape : TShapePath {
        using TShapePath::TShapePath;
        const char* ClassName() const override { return "TAlienShape"; }
    };
    auto* alien = new TAlienShape(&collection);
    // Inserted between square and circle. Four shapes are written and three are read, and the
    // circle moving up to index 1 shows that reading went on correctly after the skipped one.
    collection.InsertShape(1, alien);
    alien->AddLine({5, 0, 5});
    TCShapeCollection skipped;
    skipped.LoadFromString(collection.SaveToString());
    ASSERT_EQ(skipped.Count(), 3);
    EXPECT_STREQ(skipped.getShape(1)->ClassName(), "TShapeCircle");
}

TEST_F(ShapeCollection, CrossingLinesGetProvisionalPointsWhileActive)
{
    TShapeLine* a = Line({0, 0, 0}, {100, 0, 100});
    TShapeLine* b = Line({0, 0, 100}, {100, 0, 0});
    TShapeIntersector intersector(nullptr, &collection);
    intersector.SetActive(true);
    ASSERT_EQ(intersector.IntersectedPoints().size(), 1u);
    EXPECT_THAT(intersector.IntersectedPoints()[0], NearVec(Vec3f{50, 0, 50}, 1e-3f));
    EXPECT_EQ(intersector.Markers().size(), 1u);
    // Each diagonal gets its own provisional point at the crossing (50, 0, 50), between its two
    // ends.
    EXPECT_EQ(a->PointCount(), 3);
    EXPECT_EQ(b->PointCount(), 3);
    EXPECT_TRUE(a->Points()[1]->isVirtual());
    EXPECT_THAT(intersector.getClosestIntersctionPoint({0, 0, 0}), NearVec(Vec3f{50, 0, 50}, 1e-3f));

    intersector.SetActive(false);
    EXPECT_EQ(a->PointCount(), 2);
    EXPECT_EQ(b->PointCount(), 2);
    EXPECT_TRUE(intersector.Markers().empty());
    // With no crossings left the query point itself comes back, exactly.
    EXPECT_THAT(intersector.getClosestIntersctionPoint({7, 0, 7}), NearVec(Vec3f{7, 0, 7}, 0));
}

TEST_F(ShapeCollection, CrossingsThatAreNotListed)
{
    struct Case { Vec3f a0, a1, b0, b1; const char* what; };
    // The first pair touches only at (100, 0, 0). The second line rises 7 over 100 and would meet
    // the first near x = -71, outside both. In the third pair the first line ends at x = 100,
    // short of x = 200.
    for (const Case& c : {Case{{0, 0, 0}, {100, 0, 0}, {100, 0, 0}, {100, 0, 100}, "common end point"},
                          Case{{0, 0, 0}, {100, 0, 0}, {0, 0, 5}, {100, 0, 12}, "nearly parallel"},
                          Case{{0, 0, 0}, {100, 0, 0}, {200, 0, -50}, {200, 0, 50}, "apart"}}) {
        // Removes the previous case's lines, which could otherwise cross the new ones.
        collection.Clear();
        Line(c.a0, c.a1);
        Line(c.b0, c.b1);
        TShapeIntersector intersector(nullptr, &collection);
        intersector.SetActive(true);
        EXPECT_TRUE(intersector.IntersectedPoints().empty()) << c.what;
    }
}

TEST_F(ShapeCollection, CirclesCross)
{
    // Equal radii of 100 with centres 100 apart cross midway at x = 50, where z is plus or minus
    // the root of 10000 - 2500, about 86.6025.
    Circle({0, 0, 0}, 100);
    Circle({100, 0, 0}, 100);
    TShapeIntersector intersector(nullptr, &collection);
    intersector.SetActive(true);
    ASSERT_EQ(intersector.IntersectedPoints().size(), 2u);
    for (const Vec3f& x : intersector.IntersectedPoints()) {
        EXPECT_NEAR(x.x, 50, 1e-3);
        EXPECT_NEAR(std::fabs(x.z), 86.6025, 1e-2);
    }
    Vec3f out[2];
    // Circles about the same centre with different radii never meet.
    EXPECT_EQ(CircleCrossings({}, 100, {}, 50, out), 0);
}

// A scattered sketch of lines, circles and rectangles: the finder only looks at
// segments near each other, and must still find what testing every pair found
// (the count and coordinate sums below came from that).
TEST_F(ShapeCollection, AScatteredSketchGetsEveryCrossing)
{
    unsigned seed = 12345;
    // Unsigned arithmetic wraps by definition, which the generator relies on. The low eight bits
    // are dropped and the result is a whole number from 0 to 999, so circle radii run from 20 to
    // 219.8.
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return float((seed >> 8) % 1000);
    };
    for (int i = 0; i < 60; ++i) {
        TShapeFactory::AddLine(collection, {next(), 0, next()}, {next(), 0, next()});
        TShapeFactory::AddCircle(collection, {next(), 0, next()}, 20 + next() / 5);
        TShapeFactory::AddSquare(collection, {next(), 0, next()}, 30 + next() / 10, 50 + next() / 10);
    }
    TShapeIntersector intersector(nullptr, &collection);
    intersector.SetActive(true);
    ASSERT_EQ(intersector.IntersectedPoints().size(), 3195u);
    double x = 0, z = 0;
    for (const Vec3f& p : intersector.IntersectedPoints()) {
        x += p.x;
        z += p.z;
    }
    EXPECT_NEAR(x, 1686898.925, 1);
    EXPECT_NEAR(z, 1488881.685, 1);
    int points = 0;
    for (int i = 0; i < collection.Count(); ++i)
        points += collection.getShape(i)->PointCount();
    // The shapes start with 60 * (2 + 1 + 4) = 420 points, and the other 6247 are provisional.
    // That is fewer than two per crossing, partly because the first one on a circle only turns the
    // start of its arc.
    EXPECT_EQ(points, 6667);
}

TEST_F(ShapeCollection, SnapsToSegmentsAndPoints)
{
    TShapeLine* line = Line({0, 0, 0}, {90, 0, 0});
    TPointSnap snap(&collection);
    Vec3f at;
    // A mouse 150 away from the line finds nothing, while one 20 away finds its segment.
    EXPECT_EQ(snap.GetClosestEdge({45, 0, 150}, at, false, false, nullptr), nullptr);
    EXPECT_EQ(snap.GetClosestEdge({45, 0, 20}, at, false, false, nullptr), line->FirstSegment());

    struct Case { Vec3f mouse; bool midpoint; Vec3f expected; };
    // With midpoints the candidates are x = 0, 45 and 90, so 80 goes to 90 and 48 to 45. Without
    // them 40 goes to 0, which is 40 away against 50 for the other end.
    for (const Case& c : {Case{{80, 0, 5}, true, {90, 0, 0}}, Case{{48, 0, 5}, true, {45, 0, 0}},
                          Case{{10, 0, 5}, true, {0, 0, 0}}, Case{{40, 0, 5}, false, {0, 0, 0}}}) {
        snap.GetClosestEdge(c.mouse, at, true, c.midpoint, nullptr);
        EXPECT_THAT(at, NearVec(c.expected, 1e-3f)) << c.mouse.x;
    }

    TShapeCircle* circle = Circle({500, 0, 0}, 100);
    EXPECT_EQ(snap.GetClosestEdge({605, 0, 3}, at, true, true, nullptr), circle->FirstPoint());
    EXPECT_THAT(at, NearVec(Vec3f{600, 0, 0}, 1e-3f));
    // With the midpoint flag off, the same mouse position snaps to the circle's centre instead of
    // its first point.
    snap.GetClosestEdge({605, 0, 3}, at, true, false, nullptr);
    EXPECT_THAT(at, NearVec(Vec3f{500, 0, 0}, 1e-3f));
}

TEST_F(ShapeCollection, AxisSnappingTakesTheNearerCoordinate)
{
    Line({10.05f, 0, 0}, {10.02f, 0, 300});
    TPointSnap snap(&collection);
    Vec3f at;
    std::array<int, 3> axes{};
    // The line's ends differ from the mouse by 0.05 and 0.02 in x, so 10.02 wins. No end is near
    // in y or z, so these keep the mouse's values and only the first axis is marked.
    EXPECT_TRUE(snap.getAbsoluteSnapToPoint({10, 5, 150}, at, axes, nullptr));
    EXPECT_FLOAT_EQ(at.x, 10.02f);
    EXPECT_EQ(at.y, 5);
    EXPECT_EQ(at.z, 150);
    EXPECT_EQ(axes, (std::array<int, 3>{1, 0, 0}));
}

} // namespace
} // namespace kastro
