// Slanted doors across four picked bounds: the limits each bound gives by its
// orientation and the edge choices, the slant, and the door or pair of doors built.
#include "editor/slanteddoor.h"

#include "construction/carcass/doors.h"
#include "construction/carcass/fronts.h"
#include "foundation/defaultdata.h"
#include "model/childelement.h"
#include "model/daska.h"
#include "model/element.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

// A cabinet with standing side boards "L" and "R" 600 apart (inner faces), a bottom
// "D" and a top "G"; door gaps 2 at the sides and none at top and bottom.
class SlantedDoorCabinet : public testing::Test {
protected:
    // Sets two program-wide values, the defaults and the overlap, which the destructor restores.
    // The boards then stand at x 0 to 18 and 618 to 636, so their outer edges are 636 apart.
    SlantedDoorCabinet() : savedDefaults(ProgramDefaults), savedOverlap(FrontOverlap)
    {
        ProgramDefaults.DefVrata.l = 2;
        ProgramDefaults.DefVrata.de = 2;
        // Zero gaps are still written into the formulas, which is where the "+0" and "-0" in the
        // expected texts come from.
        ProgramDefaults.DefVrata.d = 0;
        ProgramDefaults.DefVrata.g = 0;
        ProgramDefaults.DefOstalo.debda = 18;
        ProgramDefaults.DefVrata.ruckica = false;
        // A fresh overlap gives the same side limits as edge choice 3, from 2 to 634; the tests
        // that set no choices rely on this.
        FrontOverlap = TFrontOverlap();
        cabinet.Initialize(0, 0, 0, 736, 636, 560, 18);
        left = Board("L", VertBok, 0, 0, 0, 736, 560);
        right = Board("R", VertBok, 618, 0, 0, 736, 560);
        bottom = Board("D", Horiz, 18, 0, 0, 560, 600);
        top = Board("G", Horiz, 18, 718, 0, 560, 600);
        // The bounds point at the boards themselves, so a test that moves or turns a board changes
        // the bounds as well.
        bounds = {left, right, bottom, top};
    }
    ~SlantedDoorCabinet() override
    {
        ProgramDefaults = savedDefaults;
        FrontOverlap = savedOverlap;
    }
    // The position is set again after the orientation, so the board ends at the given x, y and z
    // whatever the earlier calls did with them.
    Tdaska* Board(const char* name, TSmjerDaske orientation, double x, double y, double z, double v, double s)
    {
        Tdaska* board = Tdaska::CreateDaska(&cabinet, x, y, z, v, s, 18);
        board->SetSmjer(orientation);
        board->SetNaziv(name);
        board->SetXPos(x);
        board->SetYPos(y);
        board->SetZPos(z);
        return board;
    }

    Tdefaultdata savedDefaults;
    TFrontOverlap savedOverlap;
    TElement cabinet;
    Tdaska *left = nullptr, *right = nullptr, *bottom = nullptr, *top = nullptr;
    TDoorBounds bounds;
};

TEST_F(SlantedDoorCabinet, EdgeChoicesMoveTheLimitsAndWriteTheirFormulas)
{
    // Choice 3 measures from a board's outer edge, 1 from its inner edge and 2 from its middle,
    // and the gap of 2 is then kept inwards. For the right board at 618 that gives 618 + 18 - 2 =
    // 634, 618 - 2 = 616 and 618 + 9 - 2 = 625. A depth of 5 moves the door to z -5, while a depth
    // of 0 leaves no term in the formula.
    struct Case {
        int leftChoice, rightChoice, depth;
        double LX;
        const char* FXL;
        double RX;
        const char* FXR;
        const char* FZL;
    } cases[] = {
        {3, 3, 0, 2, "L.X+2", 634, "R.X+R.De-2", "L.Z"},
        {1, 1, 0, 20, "L.X+L.De+2", 616, "R.X-2", "L.Z"},
        {2, 2, 0, 11, "L.X+(L.De/2)+2", 625, "R.X+(R.De/2)-2", "L.Z"},
        {1, 3, 5, 20, "L.X+L.De+2", 634, "R.X+R.De-2", "L.Z-5"},
    };
    for (const Case& c : cases) {
        FrontOverlap.Left = c.leftChoice;
        FrontOverlap.Right = c.rightChoice;
        FrontOverlap.Dubina = c.depth;
        // Each limit carries a number and a formula that must describe the same place, so both are
        // checked for every case.
        const TDoorLimits limits = SlantedDoorLimits(bounds, FrontOverlap);
        ASSERT_TRUE(limits.Complete());
        EXPECT_DOUBLE_EQ(limits.LX.value, c.LX) << c.FXL;
        EXPECT_EQ(limits.LX.formula, c.FXL);
        EXPECT_DOUBLE_EQ(limits.RX.value, c.RX) << c.FXR;
        EXPECT_EQ(limits.RX.formula, c.FXR);
        EXPECT_EQ(limits.LZ.formula, c.FZL);
        EXPECT_DOUBLE_EQ(limits.LZ.value, -c.depth);
    }
}

TEST_F(SlantedDoorCabinet, StandingTopBoundFollowsTheBottomChoice)
{
    // A standing board reaches up by its height, not its thickness, so the limit starts from G.V.
    // Choice 2 then takes off half the thickness: 718 + 100 - 9 = 809.
    top->SetSmjer(VertFront);
    top->SetVisina(100);
    // Only the bottom choice is set, yet it moves both limits: the lying bottom board gives 0 + 9
    // = 9 by the same choice.
    FrontOverlap.Bottom = 2;
    const TDoorLimits limits = SlantedDoorLimits(bounds, FrontOverlap);
    EXPECT_DOUBLE_EQ(limits.TY.value, 718 + 100 - 9);
    EXPECT_EQ(limits.TY.formula, "G.y+G.V-0-(G.De/2)");
    EXPECT_DOUBLE_EQ(limits.BY.value, 9);
    EXPECT_EQ(limits.BY.formula, "D.y+0+D.De/2");
}

TEST_F(SlantedDoorCabinet, PairOfDoorsSplitsTheContainerByFormulas)
{
    TDoorChoice choice;
    // Opening 2 stands for a pair, where 0 is a single door opening left and 1 a single door
    // opening right.
    choice.opening = 2;
    choice.count = 2;
    std::string error;
    TElement* container = SetSecDaska(cabinet, bounds, choice, error);
    ASSERT_NE(container, nullptr) << error;
    EXPECT_EQ(container->Naziv(), "VFr");
    // From 2 to 634 across the outer edges, less the gaps, is 632.
    EXPECT_DOUBLE_EQ(container->Sirina(), 632);
    EXPECT_EQ(container->GetFormula(fiX), "L.X+2");
    EXPECT_EQ(container->GetFormula(fiH), "G.y+G.De-0-(D.y+0)");

    ASSERT_EQ(container->ElmList().Count(), 2);

    // A container of 600: two doors of 298, the second at 302.
    right->SetXPos(586);
    // With the right board at 586 the limit is 586 + 18 - 2 = 602, so the container is 602 - 2 =
    // 600 wide. Each door gets (600 - 4) / 2 = 298, and the second starts after the first and the
    // 4 between them, at 302.
    TElement* exact = SetSecDaska(cabinet, bounds, choice, error);
    ASSERT_NE(exact, nullptr);
    ASSERT_DOUBLE_EQ(exact->Sirina(), 600);
    ASSERT_EQ(exact->ElmList().Count(), 2);
    TElement* first = exact->ElmList().GetElement(0);
    TElement* second = exact->ElmList().GetElement(1);
    EXPECT_DOUBLE_EQ(first->Sirina(), 298);
    EXPECT_DOUBLE_EQ(second->Sirina(), 298);
    // Door positions count from the container, not the cabinet, so the first is at 0 and needs no
    // x formula.
    EXPECT_DOUBLE_EQ(first->XPos(), 0);
    EXPECT_DOUBLE_EQ(second->XPos(), 302);
    EXPECT_EQ(first->GetFormula(fiS), "(S-4)/2");
    EXPECT_EQ(first->GetFormula(fiX), "");
    EXPECT_EQ(second->GetFormula(fiX), "((S-4)/2+4)*1");
    auto* door0 = dynamic_cast<TfrontaElement*>(first);
    auto* door1 = dynamic_cast<TfrontaElement*>(second);
    ASSERT_TRUE(door0 && door1);
    EXPECT_EQ(door0->RuckicaNaFronti().OtvaranjeFronte(), otvLijevo);
    EXPECT_EQ(door1->RuckicaNaFronti().OtvaranjeFronte(), otvDesno);
    EXPECT_EQ(door0->TipElementa, VRE);
}

TEST_F(SlantedDoorCabinet, SingleDoorTakesTheSlantAndItsFormulas)
{
    // Only z changes, so the distance across stays 632 while the bounds now lie 300 apart in
    // depth.
    right->SetZPos(-300);
    TDoorChoice choice;
    choice.opening = 1;
    std::string error;
    TElement* door = SetSecDaska(cabinet, bounds, choice, error);
    ASSERT_NE(door, nullptr) << error;
    auto* front = dynamic_cast<TfrontaElement*>(door);
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->Naziv(), "Fr");
    EXPECT_EQ(front->RuckicaNaFronti().OtvaranjeFronte(), otvDesno);
    // dx 632, dz 300: 700 wide, turned 25 degrees.
    EXPECT_DOUBLE_EQ(front->Sirina(), 700);
    // The exact results are sqrt(632² + 300²) = 699.6 and atan(300 / 632) = 25.4 degrees. Both
    // numbers are rounded to whole ones, while the formulas keep the full expression.
    EXPECT_DOUBLE_EQ(front->Kut(), 25);
    EXPECT_EQ(front->GetFormula(fiKY), "atan((L.Z-(R.Z))/(R.X+R.De-2-(L.X+2)))");
    EXPECT_EQ(front->GetFormula(fiS), "sqrt(sqr(R.X+R.De-2-(L.X+2))+sqr(L.Z-(R.Z)))");
    EXPECT_DOUBLE_EQ(front->ZPos(), 18);
}

// The handle starts at the top left (a standing cabinet) or the bottom left, then moves
// with the door's opening as the opening-change table says: a door opening to the left
// has it in the right column, away from its hinges, as a straight door of the
// carcass has it.
TEST_F(SlantedDoorCabinet, TheSingleDoorsHandleSitsAwayFromItsHinges)
{
    // The position numbers name corners: 8 is top right, 6 bottom right, 2 top left and 0 bottom
    // left. The two flags state the same corner again, to be compared with the handle's real
    // coordinates.
    const struct {
        TTipElementa cabinetType;
        int opening;
        int position;
        bool right, top;
    } cases[] = {
        {PC, 0, 8, true, true},   {PK, 0, 8, true, true},    {PC, 1, 2, false, true},
        {VC, 0, 6, true, false},  {VC, 1, 0, false, false},
    };
    for (const auto& c : cases) {
        cabinet.TipElementa = c.cabinetType;
        TDoorChoice choice;
        choice.opening = c.opening;
        std::string error;
        auto* front = dynamic_cast<TfrontaElement*>(SetSecDaska(cabinet, bounds, choice, error));
        ASSERT_NE(front, nullptr) << error;
        const std::string name = std::to_string(int(c.cabinetType)) + (c.opening == 0 ? " left" : " right");
        EXPECT_EQ(front->RuckicaNaFronti().OtvaranjeFronte(), c.opening == 0 ? otvLijevo : otvDesno) << name;
        EXPECT_EQ(front->RuckicaNaFronti().GetCurrentPolozaj(), c.position) << name;
        // Where the handle is drawn on the door's face.
        front->PostaviRuckice();
        // The handles are placed first and then compared with the middle of the door, so the
        // stored number and the drawn place cannot drift apart unnoticed.
        const std::vector<TRuckicaElement*> handles = front->getRucList();
        ASSERT_EQ(handles.size(), 1u) << name;
        EXPECT_EQ(handles[0]->XPos() > front->Sirina() / 2, c.right) << name << ": x " << handles[0]->XPos();
        EXPECT_EQ(handles[0]->YPos() > front->Visina() / 2, c.top) << name << ": y " << handles[0]->YPos();
        // The cabinet is shared by the cases, so this door goes before the next one is built.
        delete front;
    }
}

TEST_F(SlantedDoorCabinet, BoundsAtOneXTurnTheDoorAQuarter)
{
    // Right bound standing crosswise at the left limit, in front of it.
    right->SetSmjer(VertFront);
    // A crosswise board gives its x without its thickness: 4 - 2 = 2, the same as the left limit 0
    // + 2. With no distance across, the width is the depth difference of 300, and the right
    // bound's larger z makes the turn negative.
    right->SetXPos(4);
    right->SetZPos(300);
    const TDoorLimits limits = SlantedDoorLimits(bounds, FrontOverlap);
    ASSERT_DOUBLE_EQ(limits.RX.value, limits.LX.value);
    const TDoorSlant slant = SlantedDoorSlant(limits);
    EXPECT_DOUBLE_EQ(slant.angle, -90);
    EXPECT_DOUBLE_EQ(slant.width, 300);
    EXPECT_EQ(slant.angleFormula, "atan((L.Z-(R.Z))/(R.X-2-(L.X+2)))");
    std::string error;
    TDoorChoice choice;
    TElement* door = SetSecDaska(cabinet, bounds, choice, error);
    ASSERT_NE(door, nullptr) << error;
    EXPECT_DOUBLE_EQ(door->Kut(), -90);
}

TEST_F(SlantedDoorCabinet, BoundsThatGiveNoDoorBuildNothingAndSaySo)
{
    // The count is compared once, after all the refused calls, so anything left behind by one of
    // them would show.
    const int before = cabinet.ElmList().Count();
    std::string error;
    TDoorChoice choice;

    top->SetSmjer(Gore);
    EXPECT_EQ(SetSecDaska(cabinet, bounds, choice, error), nullptr);
    EXPECT_FALSE(error.empty());

    top->SetSmjer(Horiz);
    // The top limit falls to -100 + 18 = -82, below the bottom limit of 0, so no height is left
    // for a door.
    top->SetYPos(-100);
    // Emptied so that the next check sees the message of this call and not the previous one.
    error.clear();
    EXPECT_EQ(SetSecDaska(cabinet, bounds, choice, error), nullptr);
    EXPECT_FALSE(error.empty());

    // The top board is put back first, so that the missing left bound is the only reason left to
    // refuse.
    top->SetYPos(718);
    bounds.Left = nullptr;
    EXPECT_EQ(SetSecDaska(cabinet, bounds, choice, error), nullptr);
    EXPECT_EQ(cabinet.ElmList().Count(), before);
}

} // namespace
} // namespace kastro
