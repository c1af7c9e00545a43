// Recalculation of an element tree: through the queue, at once inside a queued tree,
// locks, and failures that stop only their subtree.
#include "foundation/variables.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/recalcqueue.h"
#include "model/recalcthread.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kastro {
namespace {

// A board that cannot take a new height.
class BrokenBoard : public Tdaska {
public:
    using Tdaska::Tdaska;
    // Throws as soon as a formula's result is written to the height, which breaks off the
    // recalculation at this board.
    void SetFvisina(double) override { throw std::runtime_error("broken"); }
};

Tdaska* Board(TKastroObject* parent, const char* name, const char* heightFormula)
{
    // Boards start 100 high, and setting the formula as text does not calculate it, so a height
    // still at 100 shows that no recalculation reached the board.
    Tdaska* board = Tdaska::CreateDaska(parent, 0, 0, 0, 100, 100, 18);
    board->SetNaziv(name);
    board->SetFormulaText(fiH, heightFormula);
    return board;
}

class ElementRecalc : public ::testing::Test {
protected:
    ElementRecalc()
    {
        RecalcList.WaitFor();
        top.SetNaziv("K");
        top.Initialize(0, 0, 0, 720, 600, 560, 18);
        side = Board(&top, "Bok", "V");
    }
    ~ElementRecalc() override
    {
        // Recalculation goes back on for later tests, then the queue is emptied while top still
        // exists, since members are destroyed after this body.
        RecalcEnabled = true;
        RecalcList.WaitFor();
    }

    TElement top;
    Tdaska* side;
};

TEST_F(ElementRecalc, WithRecalculationOffAFormulaIsOnlyStored)
{
    RecalcEnabled = false;
    top.SetFormula(fiH, "800");
    EXPECT_EQ(top.GetFormula(fiH), "800");
    EXPECT_EQ(top.Visina(), 720);
    top.RecalcFormula(nullptr);
    EXPECT_EQ(side->Visina(), 100);
    EXPECT_FALSE(top.EntryPoint);
}

// The first change puts the tree in the queue and sets EntryPoint; a change while it waits is
// calculated on the spot and adds no second entry, which the single collision run shows.
TEST_F(ElementRecalc, AChangeQueuesTheTopOnceAndASecondOneRecalculatesAtOnce)
{
    int runs = 0;
    RecalcServices().CheckCollisions = [&](TKastroObject&) { ++runs; };
    top.SetVisina(800);
    EXPECT_TRUE(top.EntryPoint);
    EXPECT_EQ(side->Visina(), 100) << "the queue recalculates later";
    top.SetVisina(850);
    EXPECT_EQ(side->Visina(), 850);
    RecalcList.WaitFor();
    RecalcServices() = {};
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(top.EntryPoint);
    EXPECT_EQ(side->Visina(), 850);
}

TEST_F(ElementRecalc, ChildElementsFollowTheirFormulasUnlessLocked)
{
    auto* free = new TElement(&top);
    free->SetNaziv("A");
    free->SetFormulaText(fiH, "V-100");
    free->SetFormulaText(fiX, "Bok.DE");
    auto* locked = new TElement(&top);
    locked->SetNaziv("B");
    locked->Initialize(0, 0, 0, 300, 300, 300, 18);
    locked->SetFormulaText(fiH, "V-100");
    locked->LockV = true;
    Tdaska* inner = Board(locked, "Dno", "V");
    top.SetVisina(900);
    RecalcList.WaitFor();
    // A takes 900 - 100 = 800 and, for X, the thickness of Bok, 18. The lock keeps B at 300, and
    // its board follows B's own height, not the cabinet's.
    EXPECT_EQ(free->Visina(), 800);
    EXPECT_EQ(free->XPos(), 18);
    EXPECT_EQ(locked->Visina(), 300);
    EXPECT_EQ(inner->Visina(), 300);
}

TEST_F(ElementRecalc, AFailingSubtreeStopsAloneAndTheRestGoesOn)
{
    auto* failing = new TElement(&top);
    failing->SetNaziv("A");
    failing->Initialize(0, 0, 0, 300, 300, 300, 18);
    auto* broken = new BrokenBoard;
    failing->AddDaska(broken);
    broken->SetFormulaText(fiH, "V");
    Tdaska* afterBroken = Board(failing, "Iza", "V");
    auto* healthy = new TElement(&top);
    healthy->SetNaziv("B");
    // This element was given no size, so V is 0 and V+1 gives 1.
    Tdaska* sibling = Board(healthy, "Dno", "V+1");
    top.SetVisina(650);
    RecalcList.WaitFor();
    EXPECT_EQ(side->Visina(), 650);
    EXPECT_EQ(afterBroken->Visina(), 100) << "the failing subtree stops at its failure";
    EXPECT_EQ(sibling->Visina(), 1);
    EXPECT_EQ(failing->REFRESH_COUNT, 0);
}

TEST_F(ElementRecalc, AnElementOnABoardKnowsItsOwnNames)
{
    auto* handle = new TElement(side);  // hangs on the board
    handle->SetNaziv("R");
    handle->Initialize(0, 0, 0, 40, 120, 30, 18);
    // R names the element itself, 40 high, and Bok the board that carries it, 100 wide, so Y
    // becomes 140.
    handle->SetFormulaText(fiY, "R.V+Bok.S");
    handle->RecalcOwnFormula();
    EXPECT_EQ(handle->YPos(), 40 + 100);
}

} // namespace
} // namespace kastro
