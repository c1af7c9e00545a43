// Fronts of the element editor: the pair of fronts and its formulas from the door
// gaps, the handle positions by the kind of cabinet, and the searches for fronts and
// handles in the child tree.
#include "editor/frontcommands.h"

#include "construction/carcass/carcasswords.h"
#include "construction/carcass/fronts.h"
#include "foundation/defaultdata.h"
#include "model/childelement.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/recalcqueue.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

// The defaults are program-wide, so they are copied before the changes and put back afterwards.
// The expected formulas carry the numbers set here.
class FrontPairCabinet : public testing::Test {
protected:
    FrontPairCabinet() : savedDefaults(ProgramDefaults)
    {
        RegisterFrontClasses();
        // Cleared as a whole first, so that door defaults not named below cannot keep values set
        // elsewhere.
        ProgramDefaults.DefVrata = {};
        ProgramDefaults.DefVrata.l = 2;
        ProgramDefaults.DefVrata.d = 3;
        ProgramDefaults.DefVrata.g = 4;
        ProgramDefaults.DefVrata.FugaIzmedju = 3;
        ProgramDefaults.DefOstalo.debda = 18;
        cabinet.Initialize(0, 0, 0, 720, 600, 560, 18);
        Tdaska* bottom = Tdaska::CreateDaska(&cabinet, 18, 100, 0, 564, 560, 18);
        bottom->SetSmjer(Horiz);
        bottom->SetNaziv("Podnica");
        cabinet.AddDaska(bottom);
    }
    ~FrontPairCabinet() override
    {
        // The destructor body runs before the members are destroyed, so queued recalculations are
        // waited for while the cabinet still exists and the test's defaults still hold.
        RecalcList.WaitFor();
        ProgramDefaults = savedDefaults;
    }
    Tdefaultdata savedDefaults;
    TElement cabinet;
};

TEST_F(FrontPairCabinet, PairFormulasFollowTheDoorGaps)
{
    // The height loses 3 + 4 = 7. Each door gives up 2 + 3/2 = 3.5 of its half: at a width of 600
    // it is 296.5 wide, and 2 + 296.5 + 3 + 296.5 = 598 leaves the same 2 at the right.
    const TFrontPairFormulas f = FrontPairFormulas("FR", "SIR", "VIS");
    EXPECT_EQ(f.LeftX, "2");
    EXPECT_EQ(f.LeftY, "Podnica.y+3");
    EXPECT_EQ(f.LeftHeight, "V-Podnica.y-7");
    EXPECT_EQ(f.LeftWidth, "SIR/2-3.5");
    // The right front takes its x and width from the left one by name, so resizing the left front
    // carries the right one along.
    EXPECT_EQ(f.RightX, "FR.x+FR.SIR+3");
    EXPECT_EQ(f.RightY, "Podnica.y+3");
    EXPECT_EQ(f.RightHeight, "VIS-Podnica.y-7");
    EXPECT_EQ(f.RightWidth, "FR.SIR");
}

TEST_F(FrontPairCabinet, PairOpensLeftAndRightWithHandlesByCabinetKind)
{
    struct Case {
        TTipElementa kind;
        int left, right;
    } cases[] = {{PC, 8, 2}, {PK, 8, 2}, {VC, 6, 0}};
    for (const Case& c : cases) {
        // A new unit for each case keeps the count of two fronts exact.
        TElement unit;
        unit.Initialize(0, 0, 0, 720, 600, 560, 18);
        unit.TipElementa = c.kind;
        auto [left, right] = AddDoubleFront(unit, nullptr);
        ASSERT_TRUE(left && right);
        EXPECT_EQ(unit.ElmList().Count(), 2);
        EXPECT_EQ(left->GetOtvaranje(), otvLijevo);
        EXPECT_EQ(right->GetOtvaranje(), otvDesno);
        // The mask holds a single bit, so neither door of the pair may be switched to the other
        // side.
        EXPECT_EQ(left->RuckicaNaFronti().DozvoleFronte().fDozvoljenaOtvaranja.Bits, OpeningBit(otvLijevo));
        EXPECT_EQ(right->RuckicaNaFronti().DozvoleFronte().fDozvoljenaOtvaranja.Bits, OpeningBit(otvDesno));
        EXPECT_EQ(left->RuckicaNaFronti().GetCurrentPolozaj(), c.left) << int(c.kind);
        EXPECT_EQ(right->RuckicaNaFronti().GetCurrentPolozaj(), c.right) << int(c.kind);
        const std::string W = SizeWords().S;
        EXPECT_EQ(left->GetFormula(fiS), W + "/2-3.5");
        EXPECT_EQ(right->GetFormula(fiX), left->Naziv() + ".x+" + left->Naziv() + "." + W + "+3");
        EXPECT_DOUBLE_EQ(left->ZPos(), left->Dubina());
    }
}

TEST_F(FrontPairCabinet, FullFrontHandleAtTwoOnFloorUnitsAndZeroOnWallUnits)
{
    // Both full fronts open right; only the kind of cabinet moves the handle from 2 to 0.
    cabinet.TipElementa = PK;
    TfrontaElement* floor = AddFullFront(cabinet);
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->RuckicaNaFronti().GetCurrentPolozaj(), 2);
    EXPECT_EQ(floor->GetOtvaranje(), otvDesno);

    TElement wall;
    wall.Initialize(0, 0, 0, 720, 600, 320, 18);
    wall.TipElementa = VK;
    TfrontaElement* hanging = AddFullFront(wall);
    EXPECT_EQ(hanging->RuckicaNaFronti().GetCurrentPolozaj(), 0);
    EXPECT_EQ(hanging->GetOtvaranje(), otvDesno);
}

TEST_F(FrontPairCabinet, FrontsAndHandlesAreFoundAtAnyDepth)
{
    EXPECT_FALSE(HasFrontElement(cabinet));
    EXPECT_FALSE(HasHandleElement(cabinet));
    // The front goes into a child of the cabinet, so a search of direct children alone would miss
    // it.
    auto* drawer = new TElement(&cabinet);
    TfrontaElement* front = AddFullFront(*drawer);
    EXPECT_TRUE(HasFrontElement(cabinet));
    EXPECT_FALSE(HasHandleElement(cabinet));
    ASSERT_NE(AddHandleToFront(*front, 1), nullptr);
    EXPECT_TRUE(HasHandleElement(cabinet));
    EXPECT_EQ(front->RuckicaNaFronti().GetCurrentPolozaj(), 9);
    // The search looks below the element it is given and does not count that element itself.
    EXPECT_FALSE(HasFrontElement(*front));
}

} // namespace
} // namespace kastro
