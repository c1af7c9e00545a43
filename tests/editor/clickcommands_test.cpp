// The editor's click commands on a carcass: which boards bound a new shelf or
// partition, the formulas that tie it to them, its depth to the back panel, and the
// joints and default hardware it asks for; legs and front fillers.
#include "editor/clickcommands.h"

#include "construction/carcass/carcasswords.h"
#include "foundation/defaultdata.h"
#include "foundation/varmultinames.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/modelservices.h"
#include "model/recalcqueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kastro {
namespace {

struct ClickJoint {
    int kind;
    std::string board, partner;
    int side;
    bool operator==(const ClickJoint&) const = default;
};

// A 720 x 600 x 560 carcass of 18 mm boards: sides "BL" and "BD", a middle
// partition "PR", bottom "Podnica", top "G" and an 8 mm back "LE"; the thickness
// word is configured as "de".
class ClickCommandCarcass : public testing::Test {
protected:
    ClickCommandCarcass() : savedDefaults(ProgramDefaults), savedThickness(SizeWords().DE)
    {
        SystemVarNames().SetFirstName("DEBLJINA", "de");
        ProgramDefaults.DefPolice.Policauvucena = 20;
        ProgramDefaults.DefPolice.FiksnaUvucena = 0;
        ProgramDefaults.DefPolice.VertikalnaUvucena = 0;
        ProgramDefaults.DefPolice.PolicaUza = 0;
        ProgramDefaults.DefPolice.poldeb = 19;
        ProgramDefaults.DefNogice.deb = 25;
        ProgramDefaults.DefVrata.l = 2;
        ProgramDefaults.DefVrata.de = 2.5;
        ProgramDefaults.DefVrata.d = 3;
        ModelServices().DINASpoji = [this](int kind, TKastroObject* board, TKastroObject* partner, TElement*,
                                           int side) {
            joints.push_back({kind, board->Naziv(), partner ? partner->Naziv() : "-", side});
        };
        ModelServices().DodajPotrosni = [this](TElement*, TKastroObject*, int role) { roles.push_back(role); };
        carcass.Initialize(0, 0, 0, 720, 600, 560, 18);
        BL = Board("BL", VertBok, 0, 0, -560, 720, 560, 18);
        BD = Board("BD", VertBok, 582, 0, -560, 720, 560, 18);
        PR = Board("PR", VertBok, 291, 18, -560, 684, 560, 18);
        bottom = Board("Podnica", Horiz, 18, 0, 0, 564, 560, 18);
        top = Board("G", Horiz, 18, 702, 0, 564, 560, 18);
        back = Board("LE", VertFront, 0, 0, -560, 720, 600, 8);
    }
    ~ClickCommandCarcass() override
    {
        RecalcList.WaitFor();
        ModelServices().DINASpoji = nullptr;
        ModelServices().DodajPotrosni = nullptr;
        SystemVarNames().SetFirstName("DEBLJINA", savedThickness);
        ProgramDefaults = savedDefaults;
    }
    Tdaska* Board(const char* name, TSmjerDaske orientation, double x, double y, double z, double v, double s,
                  double de)
    {
        Tdaska* board = Tdaska::CreateDaska(&carcass, x, y, z, v, s, de);
        board->SetSmjer(orientation);
        board->SetNaziv(name);
        carcass.AddDaska(board);
        return board;
    }

    Tdefaultdata savedDefaults;
    std::string savedThickness;
    std::vector<ClickJoint> joints;
    std::vector<int> roles;
    TElement carcass;
    Tdaska *BL = nullptr, *BD = nullptr, *PR = nullptr, *bottom = nullptr, *top = nullptr, *back = nullptr;
};

TEST_F(ClickCommandCarcass, ShelfOnTheLeftSideRunsToThePartition)
{
    Tdaska* shelf = AddShelfAtClick(carcass, *BL, true, 300.0004, false);
    ASSERT_NE(shelf, nullptr);
    EXPECT_EQ(shelf->Naziv(), "POL");
    EXPECT_EQ(shelf->Smjer(), Horiz);
    EXPECT_EQ(shelf->TipDaske(), 2);
    EXPECT_TRUE(shelf->Artikl());
    EXPECT_DOUBLE_EQ(shelf->XPos(), 18);
    EXPECT_DOUBLE_EQ(shelf->YPos(), 300);
    EXPECT_DOUBLE_EQ(shelf->ZPos(), -20);
    EXPECT_DOUBLE_EQ(shelf->GetDebljina(), 19);
    EXPECT_DOUBLE_EQ(shelf->Visina(), 273);
    EXPECT_EQ(shelf->GetFormula(fiX), "BL.x+BL.de");
    EXPECT_EQ(shelf->GetFormula(fiH), "PR.x-BL.de-BL.x");
    // From the shelf's front edge to the back panel's front face.
    EXPECT_DOUBLE_EQ(shelf->Sirina(), 532);
    EXPECT_EQ(shelf->GetFormula(fiS), "0-LE.z-LE.de+self.Z");
    EXPECT_EQ(joints, (std::vector<ClickJoint>{{2, "POL", "BL", 0}, {2, "POL", "PR", 1}, {2, "POL", "-", 4}}));
    EXPECT_EQ(roles, std::vector<int>{11});
}

TEST_F(ClickCommandCarcass, ShelfKindsAndSpans)
{
    // Right of the right side no board bounds the shelf: the element's width word.
    Tdaska* open = AddShelfAtClick(carcass, *BD, true, 400, false);
    EXPECT_EQ(open->GetFormula(fiH), SizeWords().S + "-BD.de-BD.x");

    // With two boards selected the shelf spans the inner width and keeps no formulas.
    Tdaska* wide = AddShelfAtClick(carcass, *BL, false, 500, false);
    EXPECT_DOUBLE_EQ(wide->XPos(), 18);
    EXPECT_DOUBLE_EQ(wide->Visina(), 564);
    EXPECT_FALSE(wide->HasFormula(fiX));
    EXPECT_FALSE(wide->HasFormula(fiH));

    // Alt: a fixed shelf with its own setback (0 here) and joint kind.
    joints.clear();
    roles.clear();
    Tdaska* fixed = AddShelfAtClick(carcass, *BL, true, 200, true);
    EXPECT_EQ(fixed->Naziv(), "F_PO");
    EXPECT_DOUBLE_EQ(fixed->ZPos(), 0);
    EXPECT_DOUBLE_EQ(fixed->Sirina(), 552);
    EXPECT_EQ(joints.front().kind, 3);
    EXPECT_EQ(roles, std::vector<int>{23});

    // The narrower-shelf switch appends the system word to plain shelves only.
    ProgramDefaults.DefPolice.PolicaUza = 1;
    Tdaska* narrow = AddShelfAtClick(carcass, *BL, true, 100, false);
    EXPECT_EQ(narrow->GetFormula(fiH), "PR.x-BL.de-BL.x-" + SizeWords().NarrowShelf);
    EXPECT_EQ(AddShelfAtClick(carcass, *BL, true, 150, true)->GetFormula(fiH), "PR.x-BL.de-BL.x");

    // A shelf needs a side board.
    const int boards = carcass.ChildDaska().Count();
    EXPECT_EQ(AddShelfAtClick(carcass, *bottom, true, 300, false), nullptr);
    EXPECT_EQ(carcass.ChildDaska().Count(), boards);
}

TEST_F(ClickCommandCarcass, PartitionStandsBetweenBottomAndTop)
{
    Tdaska* partition = AddPartitionAtClick(carcass, *bottom, true, 150);
    ASSERT_NE(partition, nullptr);
    EXPECT_EQ(partition->Naziv(), "PR1");
    EXPECT_EQ(partition->Smjer(), VertBok);
    EXPECT_EQ(partition->TipDaske(), 2);
    EXPECT_DOUBLE_EQ(partition->XPos(), 150);
    EXPECT_DOUBLE_EQ(partition->YPos(), 18);
    EXPECT_DOUBLE_EQ(partition->Visina(), 684);
    EXPECT_EQ(partition->GetFormula(fiY), "Podnica.y+Podnica.de");
    EXPECT_EQ(partition->GetFormula(fiH), "G.y-Podnica.de-Podnica.y");
    EXPECT_EQ(joints, (std::vector<ClickJoint>{{10, "PR1", "G", 2}, {10, "PR1", "Podnica", 3}, {10, "PR1", "-", 4}}));
    EXPECT_EQ(roles, std::vector<int>{10});

    // Over the top board nothing bounds it: the element's height word.
    EXPECT_EQ(AddPartitionAtClick(carcass, *top, true, 150)->GetFormula(fiH), "VISINA-G.de-G.y");
    // With several boards selected it spans the inner height.
    Tdaska* tall = AddPartitionAtClick(carcass, *bottom, false, 400);
    EXPECT_DOUBLE_EQ(tall->YPos(), 18);
    EXPECT_DOUBLE_EQ(tall->Visina(), 684);
    // The first selected board must lie flat.
    EXPECT_EQ(AddPartitionAtClick(carcass, *BL, true, 150), nullptr);
}

TEST_F(ClickCommandCarcass, LegReachesFromTheFloorToTheClick)
{
    Tdaska* leg = AddLegAtClick(carcass, {100, 80, -50});
    EXPECT_EQ(leg->Naziv(), "NOG");
    EXPECT_EQ(leg->TipDaske(), 5);
    EXPECT_DOUBLE_EQ(leg->XPos(), 100);
    EXPECT_DOUBLE_EQ(leg->YPos(), 0);
    EXPECT_DOUBLE_EQ(leg->ZPos(), -50);
    EXPECT_DOUBLE_EQ(leg->Visina(), 80);
    EXPECT_DOUBLE_EQ(leg->Sirina(), 25);
    EXPECT_DOUBLE_EQ(leg->GetDebljina(), 18);
    EXPECT_EQ(roles, std::vector<int>{12});
}

TEST_F(ClickCommandCarcass, FillerTakesItsPlaceFromTheNearestFlatBoard)
{
    const std::string V = SizeWords().V;
    // Below half the height, above the bottom board: DVRD over the bottom board.
    Tdaska* low = AddFillerAtClick(carcass, 100);
    EXPECT_EQ(low->Smjer(), VertFront);
    EXPECT_EQ(low->TipDaske(), 1);
    EXPECT_EQ(low->Naziv().substr(0, 2), "BL");
    EXPECT_NE(low->Naziv(), "BL");
    EXPECT_DOUBLE_EQ(low->Visina(), 96);
    EXPECT_DOUBLE_EQ(low->Sirina(), 596);
    EXPECT_EQ(low->GetFormula(fiX), "2");
    EXPECT_EQ(low->GetFormula(fiS), SizeWords().S + "-4.5");
    EXPECT_EQ(low->GetFormula(fiY), "Podnica.Y+3");
    EXPECT_DOUBLE_EQ(low->YPos(), 3);
    EXPECT_EQ(joints.size(), 5u);
    EXPECT_EQ(roles, std::vector<int>{8});

    // Up to the top board's top face: the filler ends DVRD below it.
    Tdaska* high = AddFillerAtClick(carcass, 650);
    EXPECT_DOUBLE_EQ(high->Visina(), 66);
    EXPECT_EQ(high->GetFormula(fiY), "G.Y+G.de-" + high->Naziv() + "." + V + "-3");
    EXPECT_DOUBLE_EQ(high->YPos(), 651);

    // Under a raised bottom board, in the lower half, it hangs from that board.
    bottom->SetYPos(100);
    Tdaska* plinth = AddFillerAtClick(carcass, 50);
    EXPECT_DOUBLE_EQ(plinth->Visina(), 46);
    EXPECT_EQ(plinth->GetFormula(fiY), "Podnica.Y+Podnica.de-" + plinth->Naziv() + "." + V + "-3");
    EXPECT_DOUBLE_EQ(plinth->YPos(), 69);

    // Without boards it runs to the element's top.
    TElement empty;
    empty.Initialize(0, 0, 0, 500, 400, 300, 18);
    Tdaska* alone = AddFillerAtClick(empty, 100);
    EXPECT_DOUBLE_EQ(alone->YPos(), 102);
    EXPECT_DOUBLE_EQ(alone->Visina(), 396);
    EXPECT_FALSE(alone->HasFormula(fiY));
    EXPECT_EQ(alone->Naziv(), "BL1") << "a filler's name carries its number also where no BL stands";
    EXPECT_EQ(AddFillerAtClick(empty, 200)->Naziv(), "BL2");
}

} // namespace
} // namespace kastro
