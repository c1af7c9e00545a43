// Rules of the editor's commands apart from its window: the piece height of a stack
// in an opening, the order of bound picks, the tree-order buttons and the remark of
// several boards.
#include "editor/boardremarks.h"
#include "editor/openingpicks.h"
#include "editor/pieceheight.h"
#include "editor/treeorder.h"

#include "model/childelement.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/innerbox.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

// Editor commands are checked here through their rule functions, without opening a window. Piece
// heights are computed from bounds and gaps, bound picks run as a small state machine that fills
// the global MinMaxObj, and tree moves reorder an element's own child lists. Board remarks are
// compared and written across a selection. MinMaxObj outlives a single pick sequence, so it has to
// be cleared between sequences.
TEST(EditorPieceHeight, SharesTheFreeHeightAmongThePieces)
{
    // The first two gaps are taken off once and the third between neighbouring pieces. For two
    // pieces in 700 that leaves 700 - 3 - 3 - 4 = 690, or 345 each; three pieces have two inner
    // gaps, so 700 - 6 - 8 = 686.
    struct Case {
        double lower, upper;
        TPieceGaps gaps;
        int count;
        float expected;
    } cases[] = {
        {0, 700, {3, 3, 4}, 2, 345},
        {0, 700, {3, 3, 4}, 1, 694},
        {100, 800, {3, 3, 4}, 3, 228},  // 686 / 3 rounded down
        // A count below one is one piece, never a division by zero.
        {0, 700, {3, 3, 4}, 0, 694},
        {0, 700, {3, 3, 4}, -2, 694},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(MaxVisina(c.lower, c.upper, c.gaps, c.count), c.expected) << c.count;
}

TEST(EditorPieceHeight, ElementsTakeOnlyHeightsInTheirRange)
{
    Tdaska board;
    EXPECT_TRUE(PieceTakesHeight(board, 5));
    TElement drawer;
    drawer.MinVisina = 100;
    EXPECT_TRUE(PieceTakesHeight(drawer, 345));  // no maximum
    // Both limits count as inside the range: 300 is accepted at a maximum of 300, while 99 fails
    // the minimum of 100.
    drawer.MaxVisina = 300;
    EXPECT_FALSE(PieceTakesHeight(drawer, 345));
    EXPECT_FALSE(PieceTakesHeight(drawer, 99));
    EXPECT_TRUE(PieceTakesHeight(drawer, 300));
}

TEST(EditorBoundPicks, EachInsertKindStopsAfterItsBounds)
{
    Tdaska a, b, c, d;
    struct Case {
        int kind;
        // States 25 to 28 ask for the left, right, lower and upper bound in that order; the kind
        // decides where the run starts and where it ends.
        std::vector<int> states;  // the states picked through, the last one finishing
    } cases[] = {{0, {25, 26, 27, 28}}, {100, {25, 26, 27, 28}}, {101, {25}}, {102, {27}}, {103, {25, 26}},
                 {104, {27, 28}}};
    for (const Case& c0 : cases) {
        // Without this reset, a left bound from an earlier case would make the check on Left below
        // pass or fail wrongly.
        MinMaxObj = {};
        int state = FirstPickState(c0.kind);
        std::vector<int> seen;
        TKastroObject* picks[] = {&a, &b, &c, &d};
        // State 0 ends the run; the limit of four keeps the index inside picks if that state never
        // comes.
        for (int i = 0; state != 0 && i < 4; ++i) {
            seen.push_back(state);
            const TBoundPick next = PickOpeningBound(state, c0.kind, picks[i]);
            EXPECT_EQ(next.finished, next.state == 0);
            state = next.state;
        }
        EXPECT_EQ(seen, c0.states) << c0.kind;
        // Only runs starting at 25 pick a left bound, so kinds 102 and 104, which start at 27,
        // must leave it null.
        EXPECT_EQ(MinMaxObj.Left != nullptr, c0.states.front() == 25) << c0.kind;
    }
    // The picked boards are locals of this test, so the global must not keep pointing at them.
    MinMaxObj = {};
    EXPECT_EQ(BoundPrompt(25, 0), "Odaberi\nlijevu granicu svjetlog otvora");
    EXPECT_EQ(BoundPrompt(28, 0), "Odaberi\ngornju granicu svjetlog otvora");
    EXPECT_EQ(BoundPrompt(26, 103), "Odaberi\ndesnu granicu");
    EXPECT_EQ(BoundPrompt(27, 104), "Odaberi\ndonju granicu");
    // State 21 is not one of the bound picks and therefore has no prompt.
    EXPECT_EQ(BoundPrompt(21, 0), "");
}

class TreeOrderElement : public testing::Test {
protected:
    TreeOrderElement()
    {
        element.Initialize(0, 0, 0, 720, 600, 560, 18);
        for (const char* name : {"A", "B", "C"}) {
            Tdaska* board = Tdaska::CreateDaska(&element, 0, 0, 0, 100, 100, 18);
            board->SetNaziv(name);
            element.AddDaska(board);
        }
    }
    std::string Order() const
    {
        std::string names;
        for (int i = 0; i < element.ChildDaska().Count(); ++i)
            names += element.ChildDaska().Item(i)->Naziv();
        return names;
    }
    // The index is the current position, not a fixed board: once C has moved to the top, Board(0)
    // is C.
    TKastroObject* Board(int i) { return element.ChildDaska().Item(i); }
    TElement element;
};

TEST_F(TreeOrderElement, MovesStayInsideTheList)
{
    // A move that would leave the order as it is returns false.
    EXPECT_FALSE(ReorderChildren(element, {Board(0)}, tbUpOne));
    EXPECT_FALSE(ReorderChildren(element, {Board(0)}, tbMoveToTop));
    EXPECT_FALSE(ReorderChildren(element, {Board(2)}, tbDownOne));
    EXPECT_FALSE(ReorderChildren(element, {Board(2)}, tbMoveToBottom));
    EXPECT_EQ(Order(), "ABC");
    EXPECT_TRUE(ReorderChildren(element, {Board(2)}, tbMoveToTop));
    EXPECT_EQ(Order(), "CAB");
    EXPECT_TRUE(ReorderChildren(element, {Board(0)}, tbMoveToBottom));
    EXPECT_EQ(Order(), "ABC");
    EXPECT_TRUE(ReorderChildren(element, {Board(1)}, tbDownOne));
    EXPECT_EQ(Order(), "ACB");
    EXPECT_TRUE(ReorderChildren(element, {Board(2)}, tbUpOne));
    EXPECT_EQ(Order(), "ABC");
    // Selection order: A goes down first, then C up past it.
    EXPECT_TRUE(ReorderChildren(element, {Board(0), Board(2)}, tbMoveToTop));
    // A is already first, so its move changes nothing, and C then goes above it. Handling C before
    // A would end in ACB instead.
    EXPECT_EQ(Order(), "CAB");
    // Copy and delete are no moves.
    EXPECT_FALSE(ReorderChildren(element, {Board(1)}, tbMakeCopy));
    EXPECT_FALSE(ReorderChildren(element, {Board(1)}, tbDelete));
    EXPECT_EQ(Order(), "CAB");
}

TEST_F(TreeOrderElement, ObjectsDeeperInTheTreeAreSkipped)
{
    auto* child = new TElement(&element);
    child->Initialize(0, 0, 0, 100, 100, 100, 18);
    Tdaska* inner = Tdaska::CreateDaska(child, 0, 0, 0, 10, 10, 18);
    child->AddDaska(inner);
    auto* second = new TElement(&element);
    EXPECT_FALSE(ReorderChildren(element, {inner}, tbMoveToTop));
    EXPECT_EQ(child->ChildDaska().IndexOf(inner), 0);
    // One object that can move is enough for true: second goes from index 1 to 0 among the child
    // elements, while inner, which belongs to child, is passed over. Boards are kept in their own
    // list, so their order stays ABC.
    EXPECT_TRUE(ReorderChildren(element, {second, inner}, tbMoveToTop));
    EXPECT_EQ(element.ElmList().IndexOf(second), 0);
    EXPECT_EQ(Order(), "ABC");
}

TEST(EditorBoardRemarks, FirstBoardShownAndDifferencesMarked)
{
    Tdaska first, second;
    first.Primjedba = "hrast";
    first.PrimjedbaList = {"1", "2"};
    second.Primjedba = "bukva";
    second.PrimjedbaList = {"1", "x", "3"};
    // The null entry stands for a selected object that is no board; BoardsAmong has to drop it,
    // leaving two.
    const std::vector<TKastroObject*> selection{&first, nullptr, &second};
    const std::vector<Tdaska*> boards = BoardsAmong(selection);
    ASSERT_EQ(boards.size(), 2u);
    TRemarkView view = RemarkView(boards);
    EXPECT_TRUE(view.hasBoard);
    EXPECT_EQ(view.remark, "hrast");
    EXPECT_TRUE(view.remarkDiffers);
    // The view has ten lines however few are stored, so lines missing from both boards compare as
    // equal.
    ASSERT_EQ(view.lines.size(), 10u);
    EXPECT_EQ(view.lines[1], "2");
    EXPECT_FALSE(view.lineDiffers[0]);
    EXPECT_TRUE(view.lineDiffers[1]);
    EXPECT_TRUE(view.lineDiffers[2]);  // a missing line counts as empty
    EXPECT_FALSE(view.lineDiffers[3]);

    SetRemark(boards, "orah");
    SetRemarkLine(boards, 7, "sedma");
    EXPECT_EQ(second.Primjedba, "orah");
    EXPECT_EQ(first.PrimjedbaList, (std::vector<std::string>{"1", "2", "", "", "", "", "sedma"}));
    EXPECT_EQ(second.PrimjedbaList.size(), 7u);
    view = RemarkView(boards);
    EXPECT_FALSE(view.remarkDiffers);
    EXPECT_FALSE(view.lineDiffers[6]);

    // No boards gives no lines at all, not ten empty ones.
    EXPECT_FALSE(RemarkView({}).hasBoard);
    EXPECT_TRUE(RemarkView({}).lines.empty());
}

} // namespace
} // namespace kastro
