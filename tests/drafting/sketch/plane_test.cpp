/*
 * Checks planes, the factory that makes and offsets their shapes, and the collection that stores
 * them. A plane scales its contents by 0.001, so mouse and shape positions in scene units meet
 * sizes in plane units; the factory tests use a bare collection, where both are the same. Saved
 * text is the common way to compare: it is read into a second object and checked there. Visibility
 * messages go through the global message manager, so they reach planes without a direct call.
 */
#include "drafting/sketch/kotalist.h"
#include "drafting/sketch/plane.h"
#include "scene/messagemanager.h"
#include "foundation/streams.h"
#include "sketchtesthelpers.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

using testing::NearVec;

bool WritesInOrder(TFileWorker& object, std::vector<std::string> keys)
{
    MemoryStream stream;
    object.SaveTostream(stream);
    const std::string bytes(stream.Bytes().begin(), stream.Bytes().end());
    std::size_t at = 0;
    for (const std::string& key : keys) {
        // Looks for the key with its length in front, as in a byte 4 followed by "shpl", so that
        // the same letters inside longer text do not match. Each search starts where the last key
        // was found, which enforces the order; the keys must differ, as a repeated one would match
        // the same place.
        at = bytes.find(char(key.size()) + key, at);
        if (at == std::string::npos)
            return false;
    }
    return true;
}

TEST(BasePlane, StartsScaledWithoutMoveLimitsAndStreamsInOrder)
{
    TBasePlane plane;
    EXPECT_THAT(plane.Scale().Vektor(), NearVec(Vec3f{0.001f, 0.001f, 0.001f}, 0));
    EXPECT_EQ(plane.MoveType(), 0);
    EXPECT_TRUE(WritesInOrder(plane, {"dir", "up", "shpl", "kotl"}));
    plane.SetMoveType(mtSnapToPoint);
    // Choosing a move type also switches on the matching snap helper.
    EXPECT_TRUE(plane.PointSnap().fActive);
}

TEST(BasePlane, OrthogonalMovesNeedAMovedObject)
{
    TBasePlane plane;
    plane.SetMoveType(mtOrtho);
    plane.LastMouseDownPos = {0, 0, 0};
    EXPECT_THAT(plane.LimitMouseMove(1, {0.3f, 0, 0.1f}, nullptr, false), NearVec(Vec3f{0.3f, 0, 0.1f}, 1e-6f));
    TShapeLine* line = TShapeFactory::AddLine(plane.ShapeCollection(), {0, 0, 0}, {0.1f, 0, 0});
    // Measured from the last mouse-down position, the larger part of the move wins and the other
    // is dropped: of 0.3 in X and 0.1 in Z only X remains. Without a moved object the position
    // passes unchanged.
    EXPECT_THAT(plane.LimitMouseMove(1, {0.3f, 0, 0.1f}, line, false), NearVec(Vec3f{0.3f, 0, 0}, 1e-6f));
    EXPECT_THAT(plane.LimitMouseMove(1, {0.1f, 0, 0.3f}, line, false), NearVec(Vec3f{0, 0, 0.3f}, 1e-6f));
}

TEST(BasePlane, SnapsToAShapePointNearTheMouse)
{
    TBasePlane plane;
    TShapeFactory::AddLine(plane.ShapeCollection(), {0, 0, 0}, {0.1f, 0, 0});
    Vec3f at;
    // The mouse is about 0.0045 away from the line's end at (0.1, 0, 0), close enough to snap. The
    // marker shows at a hit and is hidden again by the next miss.
    EXPECT_TRUE(plane.GetSnapPointCoord(1, {0.098f, 0, 0.004f}, at, false, nullptr, false));
    EXPECT_THAT(at, NearVec(Vec3f{0.1f, 0, 0}, 1e-6f));
    EXPECT_TRUE(plane.CirclePoint->Visible());
    EXPECT_FALSE(plane.GetSnapPointCoord(1, {0.5f, 0, 0.5f}, at, false, nullptr, false));
    EXPECT_FALSE(plane.CirclePoint->Visible());
}

TEST(ShapeFactory, OffsetsBySide)
{
    TCShapeCollection collection;
    TShapeSquare* square = TShapeFactory::AddSquare(collection, {}, 50, 100);
    // The mouse position picks the side. From outside, each side moves out by 10, so both sizes
    // grow by 20: 100 to 120 and 50 to 70. From inside they shrink by 20.
    TShapeFactory::Offset(collection, square, {200, 0, 0}, 10);
    EXPECT_FLOAT_EQ(square->W(), 120);
    EXPECT_FLOAT_EQ(square->H(), 70);
    TShapeSquare* inner = TShapeFactory::AddSquare(collection, {}, 50, 100);
    TShapeFactory::Offset(collection, inner, {1, 0, 1}, 10);
    EXPECT_FLOAT_EQ(inner->W(), 80);
    EXPECT_FLOAT_EQ(inner->H(), 30);

    struct Case { float distance, mouse, radius; };
    // A mouse at 150 lies outside the radius of 100, so 20 is added; at 50 it is subtracted.
    // Moving inwards by 150 passes the centre and gives 50, never a negative radius.
    for (const Case& c : {Case{20, 150, 120}, Case{20, 50, 80}, Case{150, 50, 50}}) {
        TShapeCircle* circle = TShapeFactory::AddCircle(collection, {}, 100);
        TShapeFactory::Offset(collection, circle, {c.mouse, 0, 0}, c.distance);
        EXPECT_FLOAT_EQ(circle->Radius(), c.radius) << c.mouse;
    }

    TShapeLine* line = TShapeFactory::AddLine(collection, {0, 0, 0}, {100, 0, 0});
    TShapeFactory::Offset(collection, line, {50, 0, 30}, 10);
    EXPECT_THAT(line->LastPoint()->AbsoluteAffinePosition(), NearVec(Vec3f{100, 0, 10}, 1e-4f));
    // Starts from the line already moved to Z = 10, so 10 towards the other side brings it back to
    // 0.
    TShapeFactory::Offset(collection, line, {50, 0, -30}, 10);
    EXPECT_THAT(line->LastPoint()->AbsoluteAffinePosition(), NearVec(Vec3f{100, 0, 0}, 1e-4f));
}

TEST(ShapeFactory, OffsetMovesACornerAlongItsBisector)
{
    std::vector<Vec3f> corner{{0, 0, 0}, {100, 0, 0}, {100, 0, 100}};
    OffsetPathPoints(corner, 10);
    // The first segment moves to Z = -10 and the second to X = 110, and the corner goes to where
    // they meet. That is 10 * sqrt(2), about 14.14, from the old corner, though each segment moved
    // by only 10.
    EXPECT_THAT(corner[1], NearVec(Vec3f{110, 0, -10}, 1e-4f));
    EXPECT_NEAR(Length(corner[1] - Vec3f{100, 0, 0}), 10 * std::sqrt(2.0f), 1e-4);

    // Turning back on itself: the plain segment offset, never a division by zero.
    std::vector<Vec3f> back{{0, 0, 0}, {100, 0, 0}, {0, 0, 0}};
    OffsetPathPoints(back, 10);
    for (const Vec3f& p : back)
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z));
}

TEST(ShapeFactory, MakesAndDerivesShapes)
{
    TCShapeCollection collection;
    TShapeFactory::AddSquare(collection, {}, 10, 10);
    // An index past the end appends: with one shape present, 5 becomes 1.
    TShapeSquare* appended = TShapeFactory::InsertSquare(5, collection, {}, 10, 10);
    EXPECT_EQ(collection.getShape(1), appended);
    TShapeSquare* first = TShapeFactory::InsertSquare(0, collection, {}, 10, 10);
    EXPECT_EQ(collection.getShape(0), first);
    TShapeLine* line = TShapeFactory::AddLine(collection, {0, 0, 0}, {30, 0, 40});
    EXPECT_EQ(TShapeFactory::GetPathFrom(line), line);
    // A segment leads back to the path that owns it, while a path is returned as it is.
    EXPECT_EQ(TShapeFactory::GetPathFrom(line->LastSegment()), line);
    auto* derived = dynamic_cast<TShapeLine*>(TShapeFactory::SegmentToPath(collection, line->LastSegment()));
    ASSERT_NE(derived, nullptr);
    EXPECT_THAT(derived->LastPoint()->AbsoluteAffinePosition(), NearVec(Vec3f{30, 0, 40}, 1e-4f));
    auto* copy = dynamic_cast<TShapeSquare*>(TShapeFactory::MakePathCopy(collection, first));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->PointCount(), 4);
}

TEST(PlaneCollection, ReadingReplacesThePlanesAndKeepsTheStoredText)
{
    TPlaneCollection planes;
    EXPECT_EQ(planes.SaveToString(), "");
    TBasePlane* plane = planes.MakeNewPlane();
    TShapeFactory::AddSquare(plane->ShapeCollection(), {0.1f, 0, 0.1f}, 0.05f, 0.1f);
    const std::string text = planes.SaveToString();

    TPlaneCollection copy;
    copy.MakeNewPlane();
    copy.MakeNewPlane();
    copy.LoadFromString(text);
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_EQ(copy.getPlane(0)->ShapeCollection().Count(), 1);
    // Reading must replace the two planes made above, not add to them, and lose nothing that is
    // written.
    EXPECT_EQ(copy.SaveToString(), text);

    TPlaneCollection empty;
    empty.MakeNewPlane()->SetVisible(true);
    empty.Clear();
    // The record of a collection without planes must still empty one that has a plane.
    copy.LoadFromString(TPlaneCollection().TrenderingObject::SaveToString());
    EXPECT_EQ(copy.Count(), 0);
}

TEST(PlaneCollection, VisibleMessagesShowAndHideParts)
{
    TPlaneCollection planes;
    TBasePlane* plane = planes.MakeNewPlane();
    TSceneMessage message(TSceneMessageKind::Visible);
    message.Visible = TVisibleRecord::Create(1, false);
    // The number in the record picks the part: 1 for the shapes, 2 for the dimensions, 3 for the
    // grip points.
    GetMessageManager().Send(nullptr, message);
    EXPECT_FALSE(plane->ShapeCollection().Visible());
    message.Visible = TVisibleRecord::Create(2, false);
    GetMessageManager().Send(nullptr, message);
    EXPECT_FALSE(plane->KotaList().Visible());
    message.Visible = TVisibleRecord::Create(3, false);
    GetMessageManager().Send(nullptr, message);
    EXPECT_FALSE(GripPointsVisible);
    // Grip visibility is shared by all planes and outlives this test, so it is switched on again.
    TCShapeCollection::SetCornerPointsVisible(true);
}

// Saved while the crossing finder shows its crossings, the shapes are stored without
// the provisional points: reopened, they have their drawn points, the rectangle still
// resizes by its corners and the split circle is stored whole.
TEST(BasePlane, StoresNoProvisionalCrossingPoints)
{
    TBasePlane plane;
    TCShapeCollection& shapes = plane.ShapeCollection();
    TShapeFactory::AddLine(shapes, {-0.1f, 0, 0}, {0.1f, 0, 0});
    TShapeFactory::AddSquare(shapes, {0, 0, 0}, 50, 100);
    auto* circle = TShapeFactory::AddCircle(shapes, {0.3f, 0, 0}, 50);
    // A circle's first point is its arc, which is why the cast holds. The circle spans X from 0.25
    // to 0.35, out of reach of the line, so its provisional points are added by hand.
    auto* arc = static_cast<TShapeRadiusPoint*>(circle->FirstPoint());
    arc->AddVirtualPoint({0.3f, 0, 0.05f});
    arc->AddVirtualPoint({0.25f, 0, 0});  // a second provisional point splits the circle
    ASSERT_EQ(circle->PointCount(), 2);
    // The line crosses the rectangle's sides at X = -0.05 and 0.05, so both shapes hold extra
    // points while the text is saved below.
    plane.ShapeIntersector().SetActive(true);
    ASSERT_GT(shapes.getShape(0)->PointCount(), 2) << "the finder inserted crossings";

    TBasePlane reopened;
    reopened.LoadFromString(plane.SaveToString());
    TCShapeCollection& read = reopened.ShapeCollection();
    ASSERT_EQ(read.Count(), 3);
    EXPECT_EQ(read.getShape(0)->PointCount(), 2);
    auto* square = dynamic_cast<TShapeSquare*>(read.getShape(1));
    ASSERT_NE(square, nullptr);
    ASSERT_EQ(square->PointCount(), 4);
    square->SetW(200);
    // Half the new width is 100 and half the height is 25. The corner is only found at index 2 if
    // no crossing point was stored among the four corners.
    EXPECT_THAT(square->Points()[2]->Position().Vektor(), NearVec(Vec3f{100, 0, 25}, 1e-4f));
    auto* readCircle = dynamic_cast<TShapeCircle*>(read.getShape(2));
    ASSERT_NE(readCircle, nullptr);
    ASSERT_EQ(readCircle->PointCount(), 1);
    EXPECT_FLOAT_EQ(static_cast<TShapeRadiusPoint*>(readCircle->FirstPoint())->SweepAngle, 360);
}

} // namespace
} // namespace kastro
