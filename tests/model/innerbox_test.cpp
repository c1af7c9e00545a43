// The inner opening of an element with its bounding objects.
#include "model/innerbox.h"

#include "foundation/inneropening.h"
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
    // The opening lies between the facing sides of the shelves: the low one starts at 100 and is
    // 18 thick, giving 118, and the high one starts at 500.
    EXPECT_FLOAT_EQ(opening.bottom, 118);
    EXPECT_FLOAT_EQ(opening.top, 500);
    // MinMaxObj is a global record of the object that set each bound.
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
    // The left child spans 0 to 400 and the right one starts at 800, so the free space is 400 to
    // 800.
    EXPECT_FLOAT_EQ(opening.left, 400);
    EXPECT_FLOAT_EQ(opening.right, 800);
    EXPECT_EQ(MinMaxObj.Left, left);
    EXPECT_EQ(MinMaxObj.Right, right);
    left->SetSelected(false);
    right->SetSelected(false);
    // With nothing selected this call also drops the remembered pointers, which would otherwise
    // outlive the elements of this test.
    GetElementInnerSize(e, true, opening);
    EXPECT_EQ(MinMaxObj.Left, nullptr);
}

} // namespace
} // namespace kastro
