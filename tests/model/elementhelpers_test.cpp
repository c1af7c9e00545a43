// Root element, summed angles, boards by kind, fronts shown and hidden, hanging in an
// upper wall row and boards that fit an element.
#include "model/elementhelpers.h"

#include "foundation/activewall.h"
#include "tree_test_support.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

using test::Board;
using test::ChildElement;

// Each level turns about a different axis, so the sums can be read apart: 5 about X from the inner
// element, 10 about Y from the top and 20 about Z from the board. A null object gives a null root
// and a Y angle of 0.
TEST(ElementHelpers, RootElementAndAbsoluteAngles)
{
    TElement top;
    top.SetKut(1, 10);
    TElement* inner = ChildElement(top, 0, 0, 0, 400, 300, 500);
    inner->SetKut(0, 5);
    Tdaska* board = Board(*inner, Horiz, 0, 0, 0, 400, 500);
    board->SetKut(2, 20);

    EXPECT_EQ(GetRootElement(board), &top);
    EXPECT_EQ(GetRootElement(inner), &top);
    EXPECT_EQ(GetRootElement(&top), &top);
    EXPECT_EQ(GetRootElement(nullptr), nullptr);

    const Vec3f angles = GetAbsoluteAngles(board);
    EXPECT_FLOAT_EQ(angles.x, 5);
    EXPECT_FLOAT_EQ(angles.y, 10);
    EXPECT_FLOAT_EQ(angles.z, 20);
    EXPECT_FLOAT_EQ(GetAbsoluteAngles(nullptr).y, 0);
}

TEST(ElementHelpers, NthBoardOfKindsOwnBoardsFirstThenChildrenDepthFirst)
{
    TElement top;
    TElement* inner = ChildElement(top, 0, 0, 0, 400, 300, 500);
    Tdaska* deep = Board(*inner, Horiz, 0, 0, 0, 400, 500);
    deep->SetTipDaske(2);
    Board(top, VertBok, 0, 0, 0, 400, 500)->SetTipDaske(0);
    Tdaska* own = Board(top, Horiz, 0, 0, 0, 400, 500);
    own->SetTipDaske(2);
    Tdaska* worktop = Board(top, Horiz, 0, 0, 0, 400, 500);
    worktop->SetTipDaske(4);

    TBoardKindSet kinds;
    kinds.set(2).set(4);
    const struct {
        int n;
        Tdaska* expected;
    } cases[] = {{1, own}, {2, worktop}, {3, deep}, {4, nullptr}};
    for (const auto& c : cases) {
        // The counter is passed by reference and keeps the count while the search goes through the
        // tree, so each search has to start it at 0. The top's own boards count as 1 and 2
        // although deep was created first; deep is 3, and past the last match the result is null.
        int counter = 0;
        EXPECT_EQ(FindBoardOfTypes(kinds, c.n, &top, counter), c.expected) << c.n;
    }
}

// A door element is hidden as a whole, a front board by itself if its FtipFronte is a hiding type
// such as 2. The front inside the imported element stays visible.
TEST(ElementHelpers, FrontsShownAndHidden)
{
    TElement top;
    Tdaska* front = Board(top, VertFront, 0, 0, 0, 700, 500);
    front->SetTipDaske(1);
    front->FtipFronte = 2;
    Tdaska* glass = Board(top, VertFront, 0, 0, 0, 700, 500);
    glass->SetTipDaske(1);
    glass->FtipFronte = 5;  // not a front type that hides
    TElement* door = ChildElement(top, 0, 0, 0, 400, 300, 500);
    door->TipElementa = VRE;
    TElement* imported = ChildElement(top, 0, 0, 0, 400, 300, 500);
    imported->TipElementa = Import;
    Tdaska* importedFront = Board(*imported, VertFront, 0, 0, 0, 700, 500);
    importedFront->SetTipDaske(1);
    importedFront->FtipFronte = 1;

    SetFrontsVisible(false, {&top});
    EXPECT_FALSE(front->Visible());
    EXPECT_TRUE(glass->Visible());
    EXPECT_FALSE(door->Visible());
    EXPECT_TRUE(importedFront->Visible());
    SetFrontsVisible(true, {&top});
    EXPECT_TRUE(front->Visible());
    EXPECT_TRUE(door->Visible());
}

TEST(ElementHelpers, UpperWallRowsHangFromTheTopHeight)
{
    const int savedWall = ActiveWall;
    TElement e;
    e.Initialize(0, 0, 0, 720, 600, 350, 18);
    const struct {
        // Walls 10001 and 10007 put the top at 2000, so the 720 high element gets Y 1280; 10000
        // and 10006 leave it at 0. ActiveWall is global, hence the saved value put back at the
        // end.
        int wall;
        double y;
    } cases[] = {{10000, 0}, {10001, 2000 - 720}, {10006, 0}, {10007, 2000 - 720}};
    for (const auto& c : cases) {
        e.SetYPos(0);
        ActiveWall = c.wall;
        AlignElementTopToHeight(&e);
        EXPECT_EQ(e.YPos(), c.y) << c.wall;
    }
    ActiveWall = savedWall;
}

TEST(ElementHelpers, BoardFitsInAnElementsExtent)
{
    TElement opening;
    opening.Initialize(100, 0, 0, 200, 600, 500, 18);  // X 100..700, Y 0..200, depth 500
    const struct {
        // Overlap in X and Y is enough, but the board must be at least as deep as the opening: 499
        // against 500 fails. Touching is no overlap: the board above starts at the opening's top,
        // 200, and the left one ends at -400 + 500 = 100, where the opening begins.
        const char* name;
        double x, y, length, width;
        bool fits;
    } cases[] = {
        {"inside", 150, 50, 500, 500, true},     {"narrower than deep", 150, 50, 500, 499, false},
        {"above", 150, 200, 500, 500, false},    {"left of it", -400, 50, 500, 500, false},
        {"overlapping the end", 650, 190, 500, 520, true},
    };
    TElement holder;
    for (const auto& c : cases) {
        Tdaska* board = Board(holder, Horiz, c.x, c.y, 0, c.length, c.width);
        EXPECT_EQ(BoardFitsInOpening(*board, opening), c.fits) << c.name;
    }
}

} // namespace
} // namespace kastro
