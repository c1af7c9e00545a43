// Doors and fronts: copies and their openings, framed doors with their strips and
// infill, full fronts over a carcass, drawer fronts, handles and the factory's copy.

#include "carcass_test_support.h"
#include "construction/carcass/carcassbuilder.h"
#include "construction/carcass/carcassservices.h"
#include "construction/carcass/doors.h"
#include "construction/carcass/elementfactory.h"
#include "construction/carcass/fronts.h"
#include "model/daska.h"
#include "model/formula.h"
#include "model/innerbox.h"

namespace kastro::carcasstest {
namespace {

// Puts doors, drawer fronts and handles on a small carcass and checks what the builder and the
// element factory leave behind. Each test starts from a new carcass whose boards the new elements
// refer to by name, so many checks compare formula text instead of computed sizes. Where a
// position depends on queued work, the recalculation list is waited for before reading it. The
// program-wide defaults steer the strip joint and the infill thickness, so a default has to be set
// before the door that uses it is added.
class Doors : public CarcassState {
protected:
    Doors()
    {
        RegisterCarcassConstruction();
        // Cleared before the carcass is created, so that limits or overlaps left by an earlier
        // test cannot shape it.
        MinMaxObj = {};
        FrontOverlap = {};
        carcass.reset(CreateCarcass(2, 0));
        // Lets queued recalculations finish, so each test begins with settled boards.
        RecalcList.WaitFor();
    }
    ~Doors() override { MinMaxObj = {}; }

    // Null when the element at this index is of another class, which the ASSERT_TRUE on the result
    // catches.
    TfrontaElement* Front(int index) const { return dynamic_cast<TfrontaElement*>(carcass->ElmList().GetElement(index)); }
    // Walks the element's own boards in order and returns the first with this name, or null when
    // none has it. Boards of child elements are not searched, so a handle's board has to be
    // reached through the handle.
    static Tdaska* Board(TElement& element, const std::string& name)
    {
        for (int i = 0; i < element.ChildDaska().Count(); ++i)
            if (element.ChildDaska().Item(i)->Naziv() == name)
                return element.ChildDaska().GetDaska(i);
        return nullptr;
    }

    // Owns the carcass. Elements added to it are held in the tests as plain pointers and are not
    // deleted there.
    std::unique_ptr<TElement> carcass;
};

TEST_F(Doors, CopiesOpenRightThenLeftAndShareTheOpening)
{
    // Kind 0, opening 0 (left) and three copies. Each further copy takes the opposite of the
    // opening before it, which gives left, right, left.
    TfrontaElement* front = AddElementVrata(carcass.get(), 0, 0, 3, 0, 0);
    ASSERT_TRUE(front);
    ASSERT_EQ(carcass->ElmList().Count(), 3);
    const TotvaranjeFronte openings[] = {otvLijevo, otvDesno, otvLijevo};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Front(i)) << i;
        EXPECT_EQ(Front(i)->RuckicaNaFronti().OtvaranjeFronte(), openings[i]) << i;
        EXPECT_EQ(Front(i)->Naziv().rfind("FR", 0), 0u) << Front(i)->Naziv();
        EXPECT_EQ(Front(i)->ChildDaska().Count(), 1) << "each copy keeps its door board";
    }
    EXPECT_NE(Front(1)->Naziv(), Front(0)->Naziv());
    EXPECT_NE(Front(2)->Naziv(), Front(1)->Naziv());
    EXPECT_EQ(Front(0)->RuckicaNaFronti().GetCurrentPolozaj(), 8) << "a standing cabinet has its handles high";
    // The third copy stands two steps along, so its x formula ends with the step multiplied by 2.
    // Only the last eight characters are compared, which leaves the text of the step itself open.
    const std::string third = Front(2)->GetFormula(fiX);
    EXPECT_EQ(third.substr(third.size() - 8), ")*2+ 4.0") << third;
    EXPECT_EQ(joints.back(), (JointCall{6, "FR", "-", 4}));
}

TEST_F(Doors, KindsOutsideTheDoorKindsAddNothing)
{
    // The kinds used elsewhere in these tests are 0 to 2, so -1 and 3 lie just outside on either
    // side. The count shows that a refused kind leaves nothing half-built in the carcass.
    for (int kind : {-1, 3, 5}) {
        EXPECT_EQ(AddElementVrata(carcass.get(), kind, 0, 1, 60, 60), nullptr) << kind;
        EXPECT_EQ(carcass->ElmList().Count(), 0) << kind;
    }
    EXPECT_EQ(AddElementVrata(nullptr, 0, 0, 1, 60, 60), nullptr);
}

TEST_F(Doors, AnElementWithoutBoardsGetsDoorsOverItsWholeFace)
{
    TElement bare;
    bare.Initialize(0, 0, 0, 700, 500, 300, 18);
    ASSERT_TRUE(AddElementVrata(&bare, 1, 0, 2, 50, 50));
    // The positions and sizes read below come from formulas, so the recalculation has to finish
    // first.
    RecalcList.WaitFor();
    ASSERT_EQ(bare.ElmList().Count(), 2);
    // 500 less 2 at each end and 2 between.
    EXPECT_EQ(bare.ElmList().GetElement(0)->XPos(), 2);
    // (500 - 6) / 2 = 247, and the second door starts at 2 + 247 + 2 = 251. Vertically there are
    // only the two end gaps: 700 - 4 = 696.
    EXPECT_EQ(bare.ElmList().GetElement(0)->Sirina(), 247);
    EXPECT_EQ(bare.ElmList().GetElement(1)->XPos(), 251);
    EXPECT_EQ(bare.ElmList().GetElement(1)->Visina(), 696);
}

TEST_F(Doors, AGlassDoorHasATransparentInfillUnderItsStrips)
{
    // Opening 1 is to the right. The 60 becomes the width of the upright strips and the 70 the
    // height of the horizontal ones.
    TfrontaElement* front = AddElementVrata(carcass.get(), 2, 1, 1, 60, 70);
    ASSERT_TRUE(front);
    const std::vector<std::string> order = {"L_L", "DE_L", "DO_L", "G_L", "UKL"};
    // Asserted first because the loop reads five boards by index; further boards after these would
    // be accepted.
    ASSERT_GE(front->ChildDaska().Count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(front->ChildDaska().Item(i)->Naziv(), order[std::size_t(i)]);
    Tdaska* infill = Board(*front, "UKL");
    EXPECT_TRUE(infill->FProzirno);
    EXPECT_EQ(infill->GetDebljina(), ProgramDefaults.DefUklada.debs);
    EXPECT_EQ(infill->TexIndex(), 101);
    // The infill reaches 5 into the strip on every side. With a free width of 600 and strips of 60
    // it starts at 55 and is 490 wide, so it ends at 545, 5 past the inner edge of the right strip
    // at 540.
    EXPECT_EQ(infill->GetFormula(fiX), "CLRX+L_L.SIRINA-5");
    EXPECT_EQ(infill->GetFormula(fiS), "CLRW-L_L.SIRINA-DE_L.SIRINA+10");
    EXPECT_EQ(infill->GetFormula(fiH), "CLRH-DO_L.VISINA-G_L.VISINA+10");
    Tdaska* stile = Board(*front, "DE_L");
    EXPECT_EQ(stile->GetFormula(fiS), "60");
    EXPECT_EQ(stile->FtipFronte, 2) << "opening to the right";
    EXPECT_EQ(stile->TipDaske(), 13);
    EXPECT_EQ(stile->TexIndex(), 103);
    // The whole list is compared, so an extra piece of hardware fails as well as a missing one.
    EXPECT_EQ(HardwareOf(stile), std::vector<int>{19});
    EXPECT_EQ(HardwareOf(infill), std::vector<int>{22});
    EXPECT_EQ(Board(*front, "G_L")->GetFormula(fiH), "70");
    EXPECT_TRUE(Board(*front, "G_L")->RotiranGod);
    EXPECT_EQ(front->GetFormula(fiZ), "self.DUBINA");
    EXPECT_EQ(front->RuckicaNaFronti().OtvaranjeFronte(), otvDesno);
    // A wooden infill is thicker and opaque.
    TfrontaElement* wooden = AddElementVrata(carcass.get(), 1, 0, 1, 60, 70);
    EXPECT_FALSE(Board(*wooden, "UKL")->FProzirno);
    EXPECT_EQ(Board(*wooden, "UKL")->GetDebljina(), ProgramDefaults.DefUklada.debd);
}

TEST_F(Doors, TheStripJointDecidesWhichStripsRunThrough)
{
    struct Case {
        int spoj;
        const char *stileY, *stileH, *railX, *railS;
    };
    // With a free area of 600 by 700 and strips of 60 and 70, joint 0 runs the uprights through
    // and leaves rails of 480 starting at 60. Joint 1 runs the rails through and leaves uprights
    // of 560 starting at 70. Joint 2 gives both their full length, so they overlap in the corners.
    const Case cases[] = {
        {0, "CLRY", "CLRH", "CLRX+L_L.SIRINA", "CLRW-L_L.SIRINA-DE_L.SIRINA"},
        {1, "DO_L.y+DO_L.v", "VISINA-DO_L.VISINA-G_L.VISINA", "CLRX", "CLRW"},
        {2, "CLRY", "CLRH", "CLRX", "CLRW"},
    };
    for (const Case& c : cases) {
        // The strip formulas are written when the door is added, so the joint must be chosen
        // before that call.
        ProgramDefaults.DefUklada.Ispuna.Spoj = c.spoj;
        TfrontaElement* front = AddElementVrata(carcass.get(), 1, 0, 1, 60, 70);
        EXPECT_EQ(Board(*front, "L_L")->GetFormula(fiY), c.stileY) << c.spoj;
        EXPECT_EQ(Board(*front, "L_L")->GetFormula(fiH), c.stileH) << c.spoj;
        EXPECT_EQ(Board(*front, "DO_L")->GetFormula(fiX), c.railX) << c.spoj;
        EXPECT_EQ(Board(*front, "G_L")->GetFormula(fiS), c.railS) << c.spoj;
    }
    // Each pass added one front to an empty list, so index 1 is the door made with joint 1. Its
    // right upright spells the rail's height out, unlike the left one.
    EXPECT_EQ(Board(*Front(1), "DE_L")->GetFormula(fiY), "DO_L.y+DO_L.VISINA");
}

TEST_F(Doors, AFullFrontStandsOnTheLowestHorizontalBoard)
{
    // With the board at 100 the front starts at 102 and is V-104 high, so it ends 2 below the top,
    // the same gap as at the bottom.
    Board(*carcass, "Podnica")->SetYPos(100);
    TfrontaElement* front = TelementFactory::CreateFullFronta(carcass.get(), nullptr);
    EXPECT_EQ(front->GetFormula(fiX), "2");
    EXPECT_EQ(front->GetFormula(fiY), "Podnica.y+2");
    EXPECT_EQ(front->GetFormula(fiH), "V-Podnica.y-4");
    EXPECT_EQ(front->GetFormula(fiS), "SIRINA-4");
    EXPECT_EQ(front->Naziv(), "FR");
    Tdaska* door = Board(*front, "FR");
    ASSERT_TRUE(door);
    EXPECT_EQ(door->TipDaske(), 1);
    EXPECT_EQ(door->CleanSifra(), "%TPNE%");
    // The board takes the free width, not the front's full width, so it gives way when a handle
    // profile occupies an edge.
    EXPECT_EQ(door->GetFormula(fiS), "CLRW");
    // The defaults ask for a handle on new doors.
    ASSERT_EQ(front->ElmList().Count(), 1);
    auto* handle = dynamic_cast<TRuckicaElement*>(front->ElmList().GetElement(0));
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle->TipElementa, ERuckica);
    EXPECT_EQ(handle->Naziv(), "RU");
    EXPECT_EQ(handle->ChildDaska().Item(0)->Naziv(), "RU");
    EXPECT_EQ(handle->Sirina(), ProgramDefaults.DefRuckice.Duljina);
    EXPECT_EQ(front->RuckicaNaFronti().OtvaranjeFronte(), otvLijevo);
    EXPECT_EQ(HardwareOf(front), std::vector<int>{13}) << "the handle's hardware goes to the front";
}

// "OTVARANJE" is an element's opening: a front's own, none (-1) for anything else.
// A formula asks it of the element that holds the board, or of the parent of the
// element whose formula it is.
TEST_F(Doors, TheOpeningWordIsTheOpeningOfTheFrontThatHoldsTheFormula)
{
    TfrontaElement* door = TelementFactory::CreateFullFronta(carcass.get(), nullptr);
    // The door board's own formula follows the opening through the recalculation.
    Board(*door, "FR")->SetFormulaText(fiZ, "OTVARANJE*100+5");
    door->SetOtvaranje(otvDesno);
    TfrontaElement* drawer = TelementFactory::CreateFrontaLadice(carcass.get());
    RecalcList.WaitFor();
    // Opening to the right counts as 1, so the formula gives 1 * 100 + 5.
    EXPECT_EQ(Board(*door, "FR")->ZPos(), 105);
    ASSERT_EQ(door->ElmList().Count(), 1) << "the door has its handle";
    TElement* handle = door->ElmList().GetElement(0);

    // Here the word is asked of the object directly, so the door answers for itself, while the
    // carcass and the handle are no fronts and give -1.
    const struct {
        TKastroObject* asked;
        double opening;
    } words[] = {{door, otvDesno}, {drawer, otvSlide}, {carcass.get(), -1}, {handle, -1}};
    for (const auto& w : words) {
        bool found = false;
        EXPECT_EQ(ProgramFormula().TranslateSub("otvaranje", w.asked, found), w.opening) << w.asked->Naziv();
    }
    // A formula looks one level up. The door's board and the handle both find the door; the
    // handle's board finds only the handle, and the door finds only the carcass, so those two get
    // -1.
    const struct {
        TKastroObject* asked;
        double opening;
    } formulas[] = {
        {Board(*door, "FR"), otvDesno}, {handle, otvDesno}, {handle->ChildDaska().GetDaska(0), -1},
        {door, -1},                     {carcass.get(), -1},
    };
    // The arithmetic shows that -1 is an ordinary value inside a formula: a right opening gives
    // 11, none gives -9.
    for (const auto& f : formulas)
        EXPECT_EQ(ProgramFormula().Calc("OTVARANJE*10+1", f.asked), f.opening * 10 + 1) << f.asked->Naziv();
}

TEST_F(Doors, AFullFrontWithoutHorizontalBoardsStandsOnTheFloor)
{
    TElement bare;
    bare.Initialize(0, 0, 0, 700, 500, 300, 18);
    Tdaska::CreateDaska(&bare, 0, 0, 0, 700, 300, 18)->SetNaziv("Bok");
    TfrontaElement* front = TelementFactory::CreateFullFronta(&bare, nullptr);
    EXPECT_EQ(front->GetFormula(fiY), "Podnica.y+2");
    // The formula still names a bottom board that this element lacks. The name counts as 0 here,
    // which leaves 700 - 0 - 4 = 696.
    EXPECT_EQ(front->Visina(), 696);
}

TEST_F(Doors, AGivenFrontIsPlacedOverTheCarcassWithoutANewHandle)
{
    // Starts without a parent and at a size that does not fit; the factory call hands it to the
    // carcass and replaces its formulas.
    auto* front = new TfrontaElement(nullptr);
    front->Initialize(0, 0, 0, 100, 100, 18, 18);
    EXPECT_EQ(TelementFactory::CreateFullFronta(carcass.get(), front), front);
    EXPECT_EQ(front->ParentObject(), carcass.get());
    EXPECT_EQ(front->GetFormula(fiH), "V-Podnica.y-4");
    EXPECT_EQ(front->ElmList().Count(), 0);
    EXPECT_EQ(front->ChildDaska().Count(), 0);
}

TEST_F(Doors, ADrawerFrontOnlySlides)
{
    TfrontaElement* front = TelementFactory::CreateFrontaLadice(carcass.get());
    // 16 is bit 4 alone, the sliding opening, so no hinged opening remains permitted.
    EXPECT_EQ(front->RuckicaNaFronti().DozvoleFronte().fDozvoljenaOtvaranja.Bits, 16u);
    EXPECT_EQ(front->RuckicaNaFronti().OtvaranjeFronte(), otvSlide);
    EXPECT_EQ(front->RuckicaNaFronti().GetCurrentPolozaj(), 4);
    EXPECT_EQ(front->TipElementa, VRE);
}

TEST_F(Doors, ACopyKeepsItsClassAndPlacement)
{
    TfrontaElement* front = TelementFactory::CreateFrontaLadice(carcass.get());
    TElement* copy = TelementFactory::GetKopija(front, carcass.get());
    auto* copiedFront = dynamic_cast<TfrontaElement*>(copy);
    ASSERT_TRUE(copiedFront);
    // A newly made placement permits openings 0 and 1, which is 3, so 16 can only have come from
    // the source front.
    EXPECT_EQ(copiedFront->RuckicaNaFronti().DozvoleFronte().fDozvoljenaOtvaranja.Bits, 16u);
    EXPECT_EQ(copy->ParentObject(), carcass.get());
    // The caller owns an element created by class name with no parent, hence the smart pointer.
    std::unique_ptr<TElement> read(TElement::CreateFromClassName("TRuckicaElement", nullptr));
    EXPECT_TRUE(dynamic_cast<TRuckicaElement*>(read.get()));
}

} // namespace
} // namespace kastro::carcasstest
