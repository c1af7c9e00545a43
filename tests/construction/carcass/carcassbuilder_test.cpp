// The carcass builder beyond the golden sets: following a new width, kinds it does
// not build, free placement, missing joint and hardware services, cabinets without a
// back, the corner's L-shaped outline and diagonal plinth, and how numbers are written.

#include "carcass_test_support.h"
#include "construction/carcass/carcassbuilder.h"
#include "foundation/variables.h"
#include "model/daska.h"
#include "model/rubnetocke.h"
#include "model/tockesystem.h"

namespace kastro::carcasstest {
namespace {

class CarcassBuilder : public CarcassState {
protected:
    // Waits for the queue, so the tests see the sizes the formulas give. A test that needs the
    // values set during building calls CreateCarcass itself, as the diagonal plinth does.
    std::unique_ptr<TElement> Build(int kind, int topOption)
    {
        std::unique_ptr<TElement> element(CreateCarcass(kind, topOption));
        RecalcList.WaitFor();
        return element;
    }
    // Finds the first child of that name and gives nullptr when there is none, which the tests
    // without a back rely on. The element keeps ownership.
    static Tdaska* Board(TElement& element, const std::string& name)
    {
        for (int i = 0; i < element.ChildDaska().Count(); ++i)
            if (element.ChildDaska().Item(i)->Naziv() == name)
                return element.ChildDaska().GetDaska(i);
        return nullptr;
    }
    // Returns the whole "name=value" entry, not the value alone, and an empty string for an
    // unknown name.
    static std::string Variable(TElement& element, const std::string& name)
    {
        const int index = element.Varijable().IndexOfName(name);
        return index < 0 ? std::string() : element.Varijable()[index];
    }
};

// With sides 18 thick the right one moves to 1000 - 18 = 982 and the bottom spans 1000 - 2 x 18 =
// 964. That span is the bottom's Visina, not its Sirina. The right rear leg stands at 1000 - 50 =
// 950.
TEST_F(CarcassBuilder, AWiderCabinetMovesTheRightSideAndWidensTheBack)
{
    const auto element = Build(2, 1);
    element->SetSirina(1000);
    RecalcList.WaitFor();
    EXPECT_EQ(Board(*element, "BD")->XPos(), 982);
    EXPECT_EQ(Board(*element, "LE")->Sirina(), 974);
    EXPECT_EQ(Board(*element, "Podnica")->Visina(), 964);
    EXPECT_EQ(Board(*element, "NOG_ZD")->XPos(), 950);
}

TEST_F(CarcassBuilder, KindsOtherThanTwoToFiveBuildNothing)
{
    for (int kind : {-1, 0, 1, 6, 24}) {
        EXPECT_EQ(CreateCarcass(kind, 1), nullptr) << kind;
        // A refused kind must not leave recalculation switched off, or the cabinets built later
        // would keep stale sizes.
        EXPECT_TRUE(RecalcEnabled);
    }
    EXPECT_TRUE(joints.empty());
}

TEST_F(CarcassBuilder, TheQuickInsertSizesBecomeTheKindsDefaults)
{
    // The sizes are passed as height, width and depth and are stored in the defaults of the kind,
    // here ViseciKO for kind 4, so later cabinets of that kind take them too. The right side then
    // stands at 450 - 18 = 432.
    std::unique_ptr<TElement> element(CreateCarcassWithSizes(4, 720, 450, 320, 0));
    RecalcList.WaitFor();
    EXPECT_EQ(ProgramDefaults.ViseciKO.vis, 720);
    EXPECT_EQ(ProgramDefaults.ViseciKO.sir, 450);
    EXPECT_EQ(ProgramDefaults.ViseciKO.dub, 320);
    EXPECT_EQ(element->Dubina(), 320);
    EXPECT_EQ(Board(*element, "BD")->XPos(), 432);
    EXPECT_EQ(CreateCarcassWithSizes(7, 720, 450, 320, 0), nullptr);
}

TEST_F(CarcassBuilder, FreePlacementPutsTheCabinetInTheMiddleOfTheRoom)
{
    ActiveWall = kFreePlacementWall;
    ProgramDefaults.defSobaDim.sir = 4000;
    ProgramDefaults.defSobaDim.duz = 4000;
    auto element = Build(2, 1);
    EXPECT_EQ(element->XPos(), 2000);
    EXPECT_EQ(element->ZPos(), 2000);
    // Halves go to the even neighbour.
    ProgramDefaults.defSobaDim.sir = 4001;
    // 4001 / 2 = 2000.5 gives 2000 and 4003 / 2 = 2001.5 gives 2002. Rounding halves up would give
    // 2001 for the first, and cutting them off 2001 for the second, so the pair tells the three
    // ways apart.
    ProgramDefaults.defSobaDim.duz = 4003;
    element = Build(4, 0);
    EXPECT_EQ(element->XPos(), 2000);
    EXPECT_EQ(element->ZPos(), 2002);
    // Going back to a wall row must put the cabinet at the origin again, although the room sizes
    // are still set.
    ActiveWall = kFirstWallCode;
    element = Build(2, 1);
    EXPECT_EQ(element->XPos(), 0);
    EXPECT_EQ(element->ZPos(), 0);
}

TEST_F(CarcassBuilder, WithoutJointMakersOrHardwareTheSameBoardsAreBuilt)
{
    // This undoes the recorders the fixture has just installed, so the builder has to check each
    // service before calling it.
    ModelServices().DINASpoji = nullptr;
    ModelServices().DodajPotrosni = nullptr;
    const auto element = Build(3, 0);
    ASSERT_EQ(element->ChildDaska().Count(), 11);
    EXPECT_EQ(Board(*element, "Podnica")->Sirina(), 749);
}

TEST_F(CarcassBuilder, WithoutABackTheBoardsReachTheRear)
{
    // Back type 3 means no back. The boards then take the full DUBINA, and the rear rail and legs
    // are placed from the rear edge, which lies at negative Z: 0-DUBINA.
    ProgramDefaults.DefLedja.tip = 3;
    const auto element = Build(2, 1);
    EXPECT_EQ(Board(*element, "LE"), nullptr);
    for (const char* name : {"BL", "BD", "Podnica"})
        EXPECT_EQ(Board(*element, name)->GetFormula(fiS), "DUBINA") << name;
    EXPECT_EQ(Board(*element, "S_O")->GetFormula(fiZ), "0-DUBINA+S_O.SIRINA");
    EXPECT_EQ(Board(*element, "S_O")->ZPos(), -540);
    EXPECT_EQ(Board(*element, "NOG_ZL")->GetFormula(fiZ), "0-DUBINA+50");
    // The back's joint calls still go out, for a back that is not there.
    EXPECT_EQ(std::count(joints.begin(), joints.end(), JointCall{7, "-", "BL", 0}), 1);
}

TEST_F(CarcassBuilder, AnUnknownBackTypeBuildsNoBack)
{
    // Kind 4 takes its back from DefLedjaViseci, while kinds 2 and 3 use DefLedja. The unknown
    // type 7 is turned into 3, so the allowance is 0 and the top keeps the full depth.
    ProgramDefaults.DefLedjaViseci.tip = 7;
    const auto element = Build(4, 0);
    EXPECT_EQ(Board(*element, "LE"), nullptr);
    EXPECT_EQ(CarcassBuildParams.BackType, 3);
    EXPECT_EQ(GetBackAllowance(), 0);
    EXPECT_EQ(Board(*element, "Plafon")->GetFormula(fiS), "DUBINA");
}

TEST_F(CarcassBuilder, ACornerWithoutABackHasBottomAndTopUpToTheRear)
{
    ProgramDefaults.DefLedja.tip = 3;
    const auto element = Build(3, 0);
    EXPECT_EQ(Board(*element, "LE"), nullptr);
    for (const char* name : {"Podnica", "Plafon"}) {
        Tdaska* board = Board(*element, name);
        // The corner's bottom and top are measured from SIRINA, less the front panel's thickness:
        // 800 - 18 = 782, against 749 when there is a back. The two sides differ: BL follows the
        // same formula, BD ends at BOKOVI.
        EXPECT_EQ(board->GetFormula(fiS), "SIRINA-Prednja_Stranica.DEBLJINA") << name;
        EXPECT_EQ(board->Sirina(), 782) << name;
    }
    EXPECT_EQ(Board(*element, "BL")->GetFormula(fiS), "SIRINA-Prednja_Stranica.DEBLJINA");
    EXPECT_EQ(Board(*element, "BD")->GetFormula(fiS), "BOKOVI");
}

TEST_F(CarcassBuilder, SizeVariablesAreWholeNumbersAtAnySize)
{
    // 1234 must appear without a thousands separator, and 100.4 loses its fraction in the
    // variable.
    ProgramDefaults.PodniKU.dub = 1234;
    ProgramDefaults.DefNogice.vis = 100.4;
    ProgramDefaults.DefPolice.PolicaUza = 20;
    auto element = Build(3, 0);
    EXPECT_EQ(Variable(*element, "BOKOVI"), "BOKOVI=1234");
    EXPECT_EQ(Variable(*element, "visina_nogica"), "visina_nogica=100");
    element = Build(2, 0);
    EXPECT_EQ(Variable(*element, "Polica_uza"), "Polica_uza=20");
}

TEST_F(CarcassBuilder, DefaultsAreWrittenAsTheyAreHeld)
{
    // sir is a float, so 12.3 is held as the nearest float and shows its error when written with
    // 15 digits. L is a double and comes out as 12.3. Shortening the first would change the size
    // the formula gives.
    ProgramDefaults.DefGornja.sir = 12.3f;
    ProgramDefaults.DefNogice.L = 12.3;
    const auto element = Build(2, 1);
    EXPECT_EQ(Board(*element, "P_O")->GetFormula(fiS), "12.3000001907349");
    EXPECT_EQ(Board(*element, "NOG_PL")->GetFormula(fiX), "12.3");
    EXPECT_EQ(ProgramDefaults.DefGornja.tip, 1);
}

TEST_F(CarcassBuilder, TheCornerBottomIsLShaped)
{
    const auto element = Build(3, 0);
    Tdaska* bottom = Board(*element, "Podnica");
    TrubneTocke* outline = bottom->TockeIRupe().GetRubne();
    // Asserted because the loop below reads five points by index.
    ASSERT_EQ(outline->Count(), 5);
    struct Point {
        const char *first, *second;
    };
    // Along the front panel to the left arm, across to the right arm, back along it.
    const Point expected[] = {{"", "0"}, {"bok-ls_de", "0"}, {"b", "s_e-bok-ps_de"}, {"b", "l"}, {"0", "l"}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(outline->GetMainTocka(i)->XF(), expected[i].first) << i;
        EXPECT_EQ(outline->GetMainTocka(i)->YF(), expected[i].second) << i;
    }
    // The rear corners follow the board's own length and width (metres).
    EXPECT_NEAR(outline->GetMainTocka(3)->x, 0.764, 1e-6);
    EXPECT_NEAR(outline->GetMainTocka(3)->z, 0.749, 1e-6);
    // The outline formulas use these short names, so the L shape follows when the sides, the front
    // panel or the board itself change size.
    const Tvarijable& variables = bottom->TockeIRupe().Varijable();
    ASSERT_EQ(variables.Count(), 4);
    EXPECT_EQ(variables[0], "bok=BOKOVI");
    EXPECT_EQ(variables[1], "ps_de=Prednja_Stranica.DEBLJINA");
    EXPECT_EQ(variables[2], "ls_de=BL.DEBLJINA");
    EXPECT_EQ(variables[3], "s_e=self.SIRINA");
}

TEST_F(CarcassBuilder, TheCornerPlinthRunsDiagonally)
{
    ProgramDefaults.PodniKU.N = false;
    ProgramDefaults.PodniKU.U = true;
    ProgramDefaults.PodniKU.C = true;
    // Build is not used here because it would wait for the queue, and the width set during
    // building has to be seen first: 250 x 1.41 = 352.5, written as 352.
    std::unique_ptr<TElement> element(CreateCarcass(3, 0));
    Tdaska* plinth = Board(*element, "CKL");
    ASSERT_TRUE(plinth);
    EXPECT_EQ(plinth->Sirina(), 352) << "(800 - 600 + 50) x 1.41, the half to the even neighbour";
    RecalcList.WaitFor();
    EXPECT_EQ(plinth->Kut(), 45);
    EXPECT_TRUE(plinth->RotiranGod);
    EXPECT_EQ(plinth->GetFormula(fiX), "BOKOVI-50");
    EXPECT_EQ(plinth->GetFormula(fiS), "(SIRINA-BOKOVI+50)*7/5");
    EXPECT_EQ(plinth->XPos(), 550);
    // After the recalculation the formula replaces the first width: 250 x 7 / 5 = 350. The
    // position follows in the same way, 600 - 50 = 550.
    EXPECT_EQ(plinth->Sirina(), 350);
    // The plinth's joint call is the last one made and has no partner board.
    EXPECT_EQ(joints.back(), (JointCall{13, "CKL", "-", 4}));
}

} // namespace
} // namespace kastro::carcasstest
