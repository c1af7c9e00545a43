// Boxes of boards and elements after their rotations, plan boxes of objects on walls
// and the centre of several objects.
#include "model/objectboxes.h"

#include "foundation/plangeometry.h"
#include "tree_test_support.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

using test::Board;
using test::ChildElement;

TEST(ObjectBoxes, ElementBoxFromItsBoardsWithoutTopBoards)
{
    TElement e;
    e.Initialize(1000, 0, -200, 720, 600, 560, 18);
    Board(e, VertBok, 0, 0, 0, 720, 560);          // X 0..18, Z -560..0
    Board(e, VertBok, 582, 100, 0, 620, 560);      // X 582..600
    Board(e, Gore, 5000, 0, 5000, 720, 560);       // no box of its own
    Tdaska* shelf = Board(e, Horiz, 18, 300, -20, 564, 500);

    TPlanBox box;
    ASSERT_TRUE(RotEBox(e, box));
    EXPECT_FLOAT_EQ(box.MinX, 1000);
    EXPECT_FLOAT_EQ(box.MaxX, 1600);
    EXPECT_FLOAT_EQ(box.MinZ, -760);
    EXPECT_FLOAT_EQ(box.MaxZ, -200);
    EXPECT_FLOAT_EQ(box.MaxY, 720);  // the first board's height range only

    ASSERT_TRUE(RotEBox(*shelf, box));  // a board: its box in the element
    EXPECT_FLOAT_EQ(box.MinY, 300);
    EXPECT_FLOAT_EQ(box.MaxY, 318);
    EXPECT_FLOAT_EQ(box.MinZ, -520);

    TElement empty;
    EXPECT_FALSE(RotEBox(empty, box));
}

TEST(ObjectBoxes, HeightRangesOfObjectAndElement)
{
    TElement element;
    element.Initialize(0, 100, 0, 200, 600, 560, 18);  // 100..300
    TElement holder;
    const struct {
        double y, height;
        bool overlaps;
        float out;
    } cases[] = {{150, 50, true, 150}, {0, 100, false, 9999}, {250, 100, true, 200}};
    for (const auto& c : cases) {
        TElement* object = ChildElement(holder, 0, c.y, 0, 100, c.height, 100);
        float out = 0;
        EXPECT_EQ(YIntersect(out, *object, element), c.overlaps) << c.y;
        EXPECT_FLOAT_EQ(out, c.out) << c.y;
    }
}

TEST(RotateBox, TurnsByTheWallAngleAndOwnAngle)
{
    test::FakeProject project;
    project.Angles[10004] = 60;
    TElement e;
    e.Initialize(1000, 100, 0, 720, 600, 560, 18);
    e.ZidIndex = 10004;
    e.SetKut(1, 30);

    TPlanBox box;
    rotateBox(e, box);  // a quarter turn: the width runs along -Z, the depth along -X
    EXPECT_NEAR(box.MinX, 440, 1e-3);
    EXPECT_NEAR(box.MaxX, 1000, 1e-3);
    EXPECT_NEAR(box.MinZ, -600, 1e-3);
    EXPECT_NEAR(box.MaxZ, 0, 1e-3);
    EXPECT_FLOAT_EQ(box.MinY, 100);
    EXPECT_FLOAT_EQ(box.MaxY, 820);
}

TEST(ObjectsCentre, CentreOfTheUnionInMillimetres)
{
    TElement a, b;
    a.Initialize(1000, 0, 0, 700, 600, 500, 18);
    b.Initialize(2000, 0, 0, 700, 600, 500, 18);
    Vec3f centre;
    GetObjectsCentre({&a, &b}, centre);
    EXPECT_NEAR(centre.x, 1800, 1e-2);
    EXPECT_NEAR(centre.y, 350, 1e-2);
    EXPECT_NEAR(centre.z, -250, 1e-2);

    GetObjectsCentre({}, centre);
    EXPECT_EQ(centre.x, 0);
}

} // namespace
} // namespace kastro
