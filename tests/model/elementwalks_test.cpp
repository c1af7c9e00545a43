// Walks over an element's tree: flat index list, collectors, side boards, free heights.
#include "model/childelement.h"
#include "model/daska.h"
#include "model/element.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

// Position, direction and kind are what the walks look at, so the size is the same for every
// board: 720 by 560, 18 thick.
Tdaska* Board(TKastroObject* parent, TSmjerDaske smjer, double x, double y, std::uint8_t tip = 14)
{
    Tdaska* board = Tdaska::CreateDaska(parent, x, y, 0, 720, 560, 18);
    board->SetSmjer(smjer);
    board->SetTipDaske(tip);
    return board;
}

TEST(ElementWalks, FlatIndexListLeavesOutWhatHandlesHold)
{
    TElement e;
    Tdaska* door = Board(&e, VertFront, 0, 0, 1);
    auto* handle = new TElement(door);
    Board(handle, VertFront, 0, 0);  // the handle's own board
    auto* child = new TElement(&e);
    Tdaska* childBoard = Board(child, Horiz, 0, 0);

    std::vector<TFileWorker*> list;
    e.MakeListForIndex(list);
    // The order is depth first, each child element directly before its own boards. The handle is
    // listed after its door, but its board is not, and the element itself has no place in its own
    // list, hence -1 below.
    const std::vector<TFileWorker*> expected = {door, handle, child, childBoard};
    EXPECT_EQ(list, expected);
    EXPECT_EQ(e.GetMyObjectIndex(handle), 1);
    EXPECT_EQ(e.GetMyObjectIndex(&e), -1);
    // 4 is the first index past the end of the four entries.
    for (int index : {-1, 4, 1000})
        EXPECT_EQ(e.GetMyObject(index), nullptr) << index;
    EXPECT_EQ(e.GetMyObject(3), childBoard);
}

TEST(ElementWalks, CollectDaskeTakesUsableBoardsOnly)
{
    TElement e;
    Tdaska* side = Board(&e, VertBok, 0, 0);
    Board(&e, VertBok, 0, 0, 5);  // leg
    Tdaska::CreateRucka(side);
    Tdaska* hidden = Board(&e, Horiz, 0, 0);
    hidden->SetVisible(false);
    Tdaska* forced = Board(&e, Horiz, 0, 0);
    forced->SetVisible(false);
    // 1 brings a hidden board back into the list, while 2 below keeps a visible one out.
    forced->ProizvodiSe = 1;
    Tdaska* notProduced = Board(&e, Horiz, 0, 0);
    notProduced->ProizvodiSe = 2;
    auto* child = new TElement(&e);
    Tdaska* childBoard = Board(child, Horiz, 0, 0);
    auto* hiddenChild = new TElement(&e);
    Board(hiddenChild, Horiz, 0, 0);
    // The board in this child is itself visible; it is left out because its parent is hidden.
    hiddenChild->SetVisible(false);

    std::vector<Tdaska*> list;
    e.CollectDaske(list);
    const std::vector<Tdaska*> expected = {side, forced, childBoard};
    EXPECT_EQ(list, expected);
}

TEST(ElementWalks, SideBoards)
{
    TElement e;
    // This board lies furthest left, so it would be returned as the left side if the direction
    // were not checked.
    Board(&e, Horiz, -50, 0);  // not a side
    Tdaska* left = Board(&e, VertBok, 0, 0);
    Board(&e, VertBok, 0.2, 0);  // same X rounded: the first stays
    Tdaska* right = Board(&e, VertBok, 582, 0);
    EXPECT_EQ(e.GetBocnaDaska(0), left);
    EXPECT_EQ(e.GetBocnaDaska(1), right);

    // A side board inside a drawer does not count, so an element holding nothing else has no side.
    // The same board in a child of another kind, added below, is found.
    TElement onlyDrawer;
    auto* drawer = new TElement(&onlyDrawer);
    drawer->TipElementa = LA;
    Board(drawer, VertBok, 0, 0);
    EXPECT_EQ(onlyDrawer.GetBocnaDaska(0), nullptr);

    auto* carcass = new TElement(&onlyDrawer);
    Tdaska* carcassSide = Board(carcass, VertBok, 10, 0);
    EXPECT_EQ(onlyDrawer.GetBocnaDaska(1), carcassSide);
}

TEST(ElementWalks, NextAndMinimalHorizontalHeights)
{
    TElement e;
    e.Initialize(0, 0, 0, 720, 600, 560, 18);
    Board(&e, Horiz, 0, 0);
    // Heights are measured at the top face: 382 + 18 = 400.
    Tdaska* shelf = Board(&e, Horiz, 0, 382);
    Board(&e, VertBok, 0, 100);  // not horizontal
    struct Case {
        double prev, expected;
    };
    // The result is the first top face strictly above the given height, so 18 leads to 400 and not
    // to itself. Above the last board the element's height of 720 is the answer.
    for (const Case& c : {Case{0, 18}, Case{18, 400}, Case{400, 720}, Case{-5, 18}}) {
        EXPECT_EQ(e.GetNextHorY(c.prev), c.expected) << c.prev;
    }

    EXPECT_EQ(e.GetMinHorY(), 18);
    // A selection replaces the lowest board as the reference, so the shelf's top is returned
    // instead of 18.
    shelf->SetSelected(true);
    EXPECT_EQ(e.GetMinHorY(), 400);
    auto* drawer = new TElement(&e);
    drawer->Initialize(0, 400, 0, 150, 560, 500, 18);
    drawer->SetSelected(true);
    // With shelf and drawer both selected the drawer's top counts, 400 + 150 = 550, not the
    // shelf's 400.
    EXPECT_EQ(e.GetMinHorY(), 550);
}

} // namespace
} // namespace kastro
