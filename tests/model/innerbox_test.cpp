// The inner opening of an element with its bounding objects, boxes of objects standing
// on walls and the centre of several objects.
#include "model/innerbox.h"

#include "foundation/inneropening.h"
#include "foundation/plangeometry.h"
#include "tree_test_support.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

using test::Board;
using test::ChildElement;

TEST(InnerBox, SelectedShelvesBoundTheOpeningAndAreRemembered)
{
    TElement e;
    e.Initialize(0, 0, 0, 720, 600, 560, 18);
    Tdaska* low = Board(e, Horiz, 18, 100, 0, 564, 540);
    Tdaska* high = Board(e, Horiz, 18, 500, 0, 564, 540);
    low->SetSelected(true);
    high->SetSelected(true);

    TInnerOpening opening;
    GetElementInnerSize(e, false, opening);
    EXPECT_FLOAT_EQ(opening.bottom, 118);
    EXPECT_FLOAT_EQ(opening.top, 500);
    EXPECT_EQ(MinMaxObj.Bottom, low);
    EXPECT_EQ(MinMaxObj.Top, high);

    // Without clearing, the remembered shelves keep counting once unselected...
    low->SetSelected(false);
    high->SetSelected(false);
    GetElementInnerBox(e, false, opening);
    EXPECT_FLOAT_EQ(opening.bottom, 118);
    EXPECT_FLOAT_EQ(opening.top, 500);

    // ...and the inner size forgets them: the whole height.
    GetElementInnerSize(e, false, opening);
    EXPECT_FLOAT_EQ(opening.bottom, 0);
    EXPECT_FLOAT_EQ(opening.top, 720);
    EXPECT_EQ(MinMaxObj.Bottom, nullptr);
}

TEST(InnerBox, SelectedChildElementsBoundLeftAndRight)
{
    TElement e;
    e.Initialize(0, 0, 0, 720, 1200, 560, 18);
    TElement* left = ChildElement(e, 0, 0, 0, 400, 720, 560);
    TElement* right = ChildElement(e, 800, 0, 0, 400, 720, 560);
    left->SetSelected(true);
    right->SetSelected(true);

    TInnerOpening opening;
    GetElementInnerSize(e, true, opening);
    EXPECT_FLOAT_EQ(opening.left, 400);
    EXPECT_FLOAT_EQ(opening.right, 800);
    EXPECT_EQ(MinMaxObj.Left, left);
    EXPECT_EQ(MinMaxObj.Right, right);
    left->SetSelected(false);
    right->SetSelected(false);
    GetElementInnerSize(e, true, opening);
    EXPECT_EQ(MinMaxObj.Left, nullptr);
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
