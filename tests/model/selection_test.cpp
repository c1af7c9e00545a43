/*
 * Tests the selection of a project and the operations that work on it: toggling, copy and paste,
 * cloning, deleting, moving, aligning, rotating and grouping. The first fixture uses the selection
 * belonging to a holder with three cabinets, the second a free-standing one over the parts of a
 * single element. Besides the selected objects, a selection keeps a separate set of copied ones,
 * and several tests destroy objects in between to check that neither set still refers to them. The
 * order of selecting matters, since aligning and spacing start from the first object.
 */
#include "model/selection.h"

#include "holder_test_support.h"
#include "model/daska.h"
#include "model/holder.h"
#include "model/recalcqueue.h"
#include "tree_test_support.h"

#include <gmock/gmock.h>

namespace kastro {
namespace {

using test::Cabinet;

// Counts only notifications whose operation set is exactly obSelect; a set combined with other
// operations is ignored.
class CountingObserver : public IObserver {
public:
    void ObservbleNotify(const void* sender, TobserverData&, Toperatoins aOperation) override
    {
        if (aOperation == OperationSet(obSelect))
            ++selects;
    }
    int selects = 0;
};

// Three cabinets at X 0, 1000 and 2000. Cabinet's default size is 600 wide and 720 high, which the
// expected positions below build on.
class Selection : public testing::Test {
protected:
    Selection()
    {
        for (int i = 0; i < 3; ++i) {
            elements.push_back(Cabinet("E" + std::to_string(i), PC, 1000.0 * i, 0, 560));
            holder.DodajElement(elements.back());
        }
        sel = holder.Selekcija();
    }
    std::vector<TKastroObject*> All() const { return {elements.begin(), elements.end()}; }

    // Declared before the holder, so the tree is destroyed after it.
    test::RecordingTree tree;
    TElementHolder holder{nullptr};
    Tselection* sel = nullptr;
    std::vector<TElement*> elements;
};

TEST_F(Selection, AddingTogglesAndObserversHearEveryChange)
{
    CountingObserver observer;
    sel->RegisterObserver(&observer);
    // Registered twice but unregistered once at the end; the observer is a local object and must
    // not be notified after this test.
    sel->RegisterObserver(&observer);
    sel->AddToList(elements[0], &tree);
    EXPECT_TRUE(elements[0]->Selected());
    EXPECT_EQ(tree.highlighted, elements[0]);
    sel->AddToList(elements[1], &tree);
    EXPECT_EQ(tree.highlighted, nullptr) << "several selected: no highlight";
    sel->AddToList(elements[0], &tree);
    EXPECT_FALSE(elements[0]->Selected());
    EXPECT_THAT(sel->Items(), testing::ElementsAre(elements[1]));
    // Each of the three AddToList calls has to notify at least once, the one that deselects
    // included.
    EXPECT_GT(observer.selects, 2);

    sel->SelectObrnuto(All(), &tree);
    EXPECT_THAT(sel->Items(), testing::ElementsAre(elements[0], elements[2]));
    // Clicking an object that is already selected leaves the selection of two alone; on an
    // unselected one, as next, it replaces the whole selection.
    sel->SelectOne(elements[2], &tree);
    EXPECT_EQ(sel->Count(), 2) << "selecting a selected object keeps the others";
    sel->SelectOne(elements[1], &tree);
    EXPECT_THAT(sel->Items(), testing::ElementsAre(elements[1]));
    sel->UnRegisterObserver(&observer);
}

// Only the second cabinet is changed to VC and the others stay PC, so a mask of VC and RP matches
// just that one.
TEST_F(Selection, SelectingByKindTogglesTheMatchingElements)
{
    elements[1]->TipElementa = VC;
    holder.SelectTipElm(TipBit(VC) | TipBit(RP));
    EXPECT_THAT(sel->Items(), testing::ElementsAre(elements[1]));
}

TEST_F(Selection, PasteIntoTheProjectDuplicatesUntilABoardAndNeverPastesADestroyedObject)
{
    sel->AddToList(elements[0], nullptr);
    sel->AddToList(elements[1], nullptr);
    sel->CopyProc();
    sel->PasteProc(holder);
    sel->PasteProc(holder);
    // Three originals and two pastes of two objects each: the copied set survives the first paste.
    EXPECT_EQ(holder.Elements().size(), 7u);

    holder.ObrisiZadani(elements[0]);
    // The undo entry keeps the deleted element alive; only removing the entry destroys it, and
    // that must also take it out of the copied set. Seven less the deleted one plus one pasted
    // gives seven again.
    holder.Undo()->RemoveLastEntry();  // frees the deleted element
    sel->PasteProc(holder);
    EXPECT_EQ(holder.Elements().size(), 7u) << "one pasted, the destroyed one not";

    TElement* withBoard = elements[2];
    Tdaska* board = test::Board(*withBoard, VertBok, 0, 0, 0, 720, 560);
    sel->ClearList(nullptr);
    sel->AddToList(board, nullptr);
    sel->AddToList(elements[1], nullptr);
    sel->CopyProc();
    sel->PasteProc(holder);
    // The project takes elements only. With the board first in the copied set the paste ends
    // there, and the cabinet behind it is not pasted either.
    EXPECT_EQ(holder.Elements().size(), 7u) << "a board first stops the paste";
    // An element accepts both kinds: the board's copy becomes its second board, the cabinet's copy
    // its first child element.
    sel->PasteProc(*withBoard, &tree);
    EXPECT_EQ(withBoard->ChildDaska().Count(), 2);
    EXPECT_EQ(withBoard->ElmList().Count(), 1);
}

TEST_F(Selection, ASelectedObjectThatIsDestroyedLeavesTheOtherCopiedObjects)
{
    sel->AddToList(elements[0], nullptr);
    sel->AddToList(elements[1], nullptr);
    sel->CopyProc();
    sel->ClearList(nullptr);
    sel->AddToList(elements[0], nullptr);
    // Takes the element out of the project without freeing it, so the test has to delete it. Its
    // destruction must clear it from the selection and from the copied set alike.
    holder.RemoveZadani(elements[0]);
    delete elements[0];
    EXPECT_EQ(sel->Count(), 0);
    ASSERT_TRUE(sel->CanPaste());
    sel->PasteProc(holder);
    EXPECT_EQ(holder.Elements().size(), 3u) << "the copy of the other element is pasted";
}

TEST_F(Selection, ClonesOfBoardsLieHigherAndTopElementsKeepTheirPlace)
{
    Tdaska* board = test::Board(*elements[0], Horiz, 0, 100, 0, 560, 600);
    sel->AddToList(board, nullptr);
    // Boards alone give no element to return, hence null although a copy was made. The copy lies
    // 20 above its original, at 120 instead of 100.
    EXPECT_EQ(sel->CloneProc(&holder, nullptr), nullptr);
    ASSERT_EQ(elements[0]->ChildDaska().Count(), 2);
    EXPECT_EQ(elements[0]->ChildDaska().GetDaska(1)->YPos(), 120);
    EXPECT_TRUE(elements[0]->ChildDaska().GetDaska(1)->Artikl());

    sel->ClearList(nullptr);
    sel->AddToList(elements[2], nullptr);
    // Cloning through the holder returns the new element and leaves nothing selected.
    TElement* clone = holder.GetClone();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->XPos(), elements[2]->XPos());
    EXPECT_EQ(holder.Elements().size(), 4u);
    EXPECT_EQ(sel->Count(), 0);
}

TEST_F(Selection, DeletingWithoutFreeingTakesElementsOutButDeletesBoards)
{
    Tdaska* board = test::Board(*elements[0], VertBok, 0, 0, 0, 720, 560);
    sel->AddToList(board, nullptr);
    sel->AddToList(elements[1], nullptr);
    // With false as the last argument, elements are only taken out and belong to the caller, who
    // deletes elements[1] below. Boards are destroyed all the same.
    sel->DeleteProc(&holder, nullptr, false);
    EXPECT_EQ(elements[0]->ChildDaska().Count(), 0);
    EXPECT_EQ(holder.Elements().size(), 2u);
    EXPECT_EQ(sel->Count(), 0);
    EXPECT_EQ(elements[1]->Naziv(), "E1");  // still alive
    delete elements[1];
}

TEST_F(Selection, GridMovesWaitForAWholeStepAndStopAtTheRoomsOrigin)
{
    MoveStep = 5;
    sel->AddToList(elements[1], nullptr);
    // A move of 3 is less than the step of 5, so it is held back and not lost: the next 3 makes 6,
    // and the cabinet moves by one whole step to 1005.
    sel->Move(nullptr, 3, 0, 0);
    EXPECT_EQ(elements[1]->XPos(), 1000);
    sel->Move(nullptr, 3, 0, 0);
    EXPECT_EQ(elements[1]->XPos(), 1005);
    sel->Move(elements[0], -20, 0, 0);  // would cross X 0
    EXPECT_EQ(elements[0]->XPos(), 0);
    // MoveStep is global, so the value of 1 is set again for the tests that follow.
    MoveStep = 1;
}

TEST_F(Selection, AlignAndPushWorkFromTheFirstSelected)
{
    elements[1]->SetYPos(300);
    sel->AddToList(elements[0], nullptr);
    sel->AddToList(elements[1], nullptr);
    sel->AddToList(elements[2], nullptr);
    sel->BottomAlign();
    EXPECT_EQ(elements[1]->YPos(), 0);
    sel->LeftAlign();
    EXPECT_EQ(elements[2]->XPos(), 0);
    // After LeftAlign the cabinets share X 0; pushing sets each against the one before it, at 600
    // and 1200. PrisloniGore does the same upwards with the height of 720.
    sel->PrisloniLjevo();
    EXPECT_EQ(elements[1]->XPos(), 600);
    EXPECT_EQ(elements[2]->XPos(), 1200);
    sel->PrisloniGore();
    EXPECT_EQ(elements[1]->YPos(), 720);
    EXPECT_EQ(elements[2]->YPos(), 1440);
}

TEST_F(Selection, EqualSpacingSwapsReversedEndsAndSpreadsTheInnerObjects)
{
    elements[0]->SetXPos(3000);  // the first lies right of the last
    elements[1]->SetXPos(1700);
    elements[2]->SetXPos(0);
    sel->AddToList(elements[0], nullptr);
    sel->AddToList(elements[1], nullptr);
    sel->AddToList(elements[2], nullptr);
    // The outer cabinets keep their places at 0 and 3000. Between 600 and 3000 there are 2400,
    // less the inner width of 600 leaves 1800, so two gaps of 900 put the inner one at 600 + 900 =
    // 1500.
    sel->JednakiRazmak();
    EXPECT_EQ(sel->Items().front(), elements[2]);
    EXPECT_EQ(elements[1]->XPos(), 1500);  // gaps of 900 on both sides
    EXPECT_EQ(elements[0]->XPos(), 3000);
}

TEST_F(Selection, RotatingTurnsPositionsAboutTheCentreAndAddsTheAngle)
{
    sel->AddToList(elements[0], nullptr);
    sel->AddToList(elements[1], nullptr);
    // The angle of 450 is brought down to 90. The cabinets lay 1000 apart along X and after the
    // quarter turn lie 1000 apart along Z; the sign is left open by the absolute value.
    sel->RotateAngle(450);
    EXPECT_NEAR(elements[0]->Kut(), 90, 1e-6);
    EXPECT_NEAR(elements[0]->XPos() - elements[1]->XPos(), 0, 0.01);
    EXPECT_NEAR(std::abs(elements[0]->ZPos() - elements[1]->ZPos()), 1000, 0.01);
}

TEST_F(Selection, RememberedSizesGoToEverySelectedObject)
{
    // With nothing selected there is no size to remember.
    EXPECT_FALSE(sel->ZapamtiDimenzije());
    elements[0]->SetFsirina(450);
    sel->AddToList(elements[0], nullptr);
    EXPECT_TRUE(sel->ZapamtiDimenzije());
    sel->ClearList(nullptr);
    sel->AddToList(elements[2], nullptr);
    holder.PostaviDimenzije();
    EXPECT_EQ(elements[2]->Sirina(), 450);
    // The three additions come from the fixture; neither SetFsirina nor the selecting adds an undo
    // entry.
    EXPECT_EQ(holder.Undo()->GetCount(), 4) << "three additions and the change";
}

} // namespace
} // namespace kastro

namespace kastro {
namespace {

// An element in the editor with two boards and a child element selected.
class EditorGroups : public testing::Test {
protected:
    // The formulas on the left board and on the child are there so that the tests can see whether
    // dissolving a group clears them.
    EditorGroups()
    {
        master.Initialize(0, 0, 0, 720, 1200, 560, 18);
        left = test::Board(master, VertBok, 100, 0, 0, 720, 560);
        right = test::Board(master, VertBok, 500, 0, 0, 720, 560);
        child = test::ChildElement(master, 200, 50, 0, 300, 200, 500);
        left->SetFormulaText(fiX, "100");
        child->SetFormulaText(fiY, "50");
        for (TKastroObject* p : std::initializer_list<TKastroObject*>{left, right, child})
            sel.AddToList(p, nullptr);
    }
    TElement master;
    Tdaska* left = nullptr;
    Tdaska* right = nullptr;
    TElement* child = nullptr;
    Tselection sel;
};

TEST_F(EditorGroups, AGroupOfCopiesSpansTheSelectionAndKeepsEveryPartInPlace)
{
    TElement* group = sel.GroupSelected(master);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Naziv(), "Grupa");
    // The group is appended after the child element that was already there at index 0.
    EXPECT_EQ(master.ElmList().IndexOf(group), 1);
    EXPECT_EQ(group->ChildDaska().Count(), 2);
    EXPECT_EQ(group->ElmList().Count(), 1);
    EXPECT_EQ(master.ChildDaska().Count(), 2) << "the originals stay";
    const Vec3f min = sel.GetMinXyz();
    EXPECT_NEAR(group->XPos(), min.x, 0.01);
    // Parts in a group are placed relative to the group's corner, so corner plus local position
    // must give the original position.
    EXPECT_NEAR(group->XPos() + group->ChildDaska().GetDaska(0)->XPos(), left->XPos(), 0.01);
}

TEST_F(EditorGroups, KeepingOriginalsMovesThemAndDissolvingPutsThemBack)
{
    const double leftX = left->XPos(), childY = child->YPos();
    TElement* group = sel.GroupSelectedKeepOriginals(master);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(master.ChildDaska().Count(), 0);
    EXPECT_EQ(group->ChildDaska().Count(), 2);
    // The child has moved into the group, so the one element left in master is the group itself.
    EXPECT_EQ(master.ElmList().Count(), 1);

    sel.ClearList(nullptr);
    sel.AddToList(group, nullptr);
    sel.ReazbijGrupu(master);
    EXPECT_EQ(sel.Count(), 0);
    EXPECT_EQ(master.ChildDaska().Count(), 2);
    ASSERT_EQ(master.ElmList().Count(), 1);
    // The same object comes back, not a copy of it, so pointers to the parts remain valid through
    // grouping and dissolving.
    EXPECT_EQ(master.ElmList().GetElement(0), child);
    EXPECT_NEAR(left->XPos(), leftX, 0.01);
    EXPECT_NEAR(child->YPos(), childY, 0.01);
    EXPECT_EQ(left->GetFormula(fiX), "") << "dissolving clears the formulas";
    // This switch is program-wide; left off, it would affect everything that follows.
    EXPECT_TRUE(RecalcEnabled);
}

TEST_F(EditorGroups, ADissolvedGroupThatWasCopiedIsNoLongerPasted)
{
    TElement* group = sel.GroupSelectedKeepOriginals(master);
    ASSERT_NE(group, nullptr);
    sel.ClearList(nullptr);
    sel.AddToList(group, nullptr);
    sel.AddToList(left, nullptr);
    sel.CopyProc();
    // Dissolving destroys the group but only moves the board back to master. The copied set must
    // lose the first and keep the second.
    sel.ReazbijGrupu(master);
    ASSERT_TRUE(sel.CanPaste()) << "the board is still copied";
    sel.PasteProc(master, nullptr);
    EXPECT_EQ(master.ChildDaska().Count(), 3) << "the two boards and one pasted copy";
    EXPECT_EQ(master.ElmList().Count(), 1) << "no copy of the freed group";
}

TEST_F(EditorGroups, ClearingAnElementsFormulasReachesItsBoardsAndChildren)
{
    TElement outer;
    outer.SetFormulaText(fiS, "600");
    TElement* inner = test::ChildElement(outer, 0, 0, 0, 10, 10, 10);
    inner->SetFormulaText(fiH, "A.V");
    Tdaska* board = test::Board(*inner, Horiz, 0, 0, 0, 10, 10);
    board->SetFormulaText(fiKX, "90");
    // Works on the element passed in, whatever is selected, and goes down through the child
    // element to its board.
    sel.ClearFElm(outer);
    EXPECT_EQ(outer.GetFormula(fiS), "");
    EXPECT_EQ(inner->GetFormula(fiH), "");
    EXPECT_EQ(board->GetFormula(fiKX), "");
}

TEST_F(EditorGroups, ThePartCodesComeFromTheVisibleSelectedBoards)
{
    left->SetTipDaske(4);
    right->SetVisible(false);
    const Ttexset codes = sel.GetSelType();
    // Board type 4 is reported as bit 9, so the bits of the set are not the type numbers.
    EXPECT_TRUE(codes.test(9));
    // Bit 1 may be set only if the child element brings boards of its own; the hidden right board
    // must not add its code.
    EXPECT_FALSE(codes.test(1) && !child->ChildDaska().Count());
}

} // namespace
} // namespace kastro
