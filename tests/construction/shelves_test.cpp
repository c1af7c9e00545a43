// Shelf and partition layouts: the exact formula texts they write against the
// opening's bounds, what a recalculation makes of them in a factory carcass, the
// spacing text with its variables, and the working model's lifecycle (renamed,
// unused, accepted and cancelled shelves).

#include "construction/carcass/carcass_test_support.h"
#include "construction/construction_test_support.h"
#include "construction/carcass/carcassbuilder.h"
#include "construction/carcass/carcasswords.h"
#include "construction/openingservices.h"
#include "construction/shelfdata.h"
#include "construction/shelfwork.h"
#include "foundation/variables.h"
#include "model/daska.h"
#include "model/hardwareroles.h"
#include "model/innerbox.h"

namespace kastro::carcasstest {
namespace {

// Holds one working model at a time, with the carcass it lays boards into. The opening's bounds
// travel through the global MinMaxObj, which the finder fills from the fixture's own copy, so a
// test sets its bounds before calling Work.
class Shelves : public CarcassState {
protected:
    Shelves()
    {
        // Bounds left in the global by an earlier test would be taken for a picked opening, so it
        // is emptied on the way in and on the way out.
        MinMaxObj = {};
        // The test plays the clear-opening finder: it hands out the bounds it was given.
        OpeningServices().GetSvjetliOtvor = [this](TElement&) { MinMaxObj = bounds; };
    }
    ~Shelves() override
    {
        // Order matters: destroying the model accepts its shelves and may queue recalculations,
        // which must finish while the carcass still exists. The finder is unhooked afterwards
        // because it captures this fixture.
        work.reset();
        RecalcList.WaitFor();
        OpeningServices().GetSvjetliOtvor = nullptr;
        MinMaxObj = {};
    }

    // The factory standing carcass, its opening between its sides, bottom and top.
    TElement& FactoryCarcass()
    {
        carcass.reset(CreateCarcass(2, 0));
        // The carcass must be recalculated before its boards serve as bounds. They are listed
        // left, right, top, bottom, the order TMinMaxObj is filled in.
        RecalcList.WaitFor();
        bounds = {BoardNamed(*carcass, "BL"), BoardNamed(*carcass, "BD"), BoardNamed(*carcass, "Plafon"),
                  BoardNamed(*carcass, "Podnica")};
        return *carcass;
    }
    TDodavanjePoliceWork& Work(TElement& element, int count, TRasporedAddType type = atHorizontalne)
    {
        // Replacing an earlier model destroys it, and that counts as accepting: its used shelves
        // stay in the element unless Remove was called first.
        work = std::make_unique<TDodavanjePoliceWork>();
        work->SetAddType(type);
        work->SetBrojPolica(count);
        // Set last, so that the first layout already has the right type and count.
        work->SetParentElement(&element);
        return *work;
    }
    // Goes through the model's data and not the element's boards, so a shelf that is switched off
    // can still be reached.
    Tdaska& Shelf(int index) const { return *work->Data()[std::size_t(index)]->Daska(); }

    TMinMaxObj bounds;
    std::unique_ptr<TElement> carcass;
    std::unique_ptr<TDodavanjePoliceWork> work;
};

TEST_F(Shelves, EqualShelvesBetweenABottomAndATopBoard)
{
    TElement element;
    element.Initialize(0, 0, 0, 720, 600, 500, 18);
    Tdaska* pod = Tdaska::CreateDaska(&element, 0, 0, 0, 600, 500, 18);
    pod->SetNaziv("POD");
    pod->SetSmjer(Horiz);
    element.AddDaska(pod);
    Tdaska* strop = Tdaska::CreateDaska(&element, 0, 702, 0, 600, 500, 18);
    strop->SetNaziv("STROP");
    strop->SetSmjer(Horiz);
    element.AddDaska(strop);
    // The left and right bounds stay null, which is what makes the width formula below fall back
    // to the bottom board.
    bounds.Bottom = pod;
    bounds.Top = strop;
    TDodavanjePoliceWork& shelves = Work(element, 3);
    shelves.SetRounded(false);
    // Three boards of 18 take 54 and leave four gaps of (702 - 18 - 54) / 4 = 157.5. Shelf number
    // i, from 0, adds i + 1 gaps and i thicknesses, so the middle one stands at 18 + 315 + 18 =
    // 351.
    EXPECT_EQ(Shelf(1).GetFormula(fiY), "POD.AABB.YMAX+(STROP.AABB.YMIN-POD.AABB.YMAX-54.0)/4*2+18.0");
    // The added thickness is padded to four characters, hence the space before 0.0.
    EXPECT_EQ(Shelf(0).GetFormula(fiY), "POD.AABB.YMAX+(STROP.AABB.YMIN-POD.AABB.YMAX-54.0)/4*1+ 0.0");
    // Without sides the shelf runs from the bottom board's width with the depth of the element.
    EXPECT_EQ(Shelf(1).GetFormula(fiH), "POD.AABB.XMAX");
    EXPECT_EQ(Shelf(1).GetFormula(fiS), "DUBINA+self.Z");
    EXPECT_EQ(Shelf(1).ZPos(), -5);
    shelves.SetRounded(true);
    // The gap is rounded once and then multiplied, so the gaps between shelves stay equal and the
    // remainder goes to the last one: 157.5 becomes 158 and the top gap is left with 156.
    EXPECT_EQ(Shelf(0).GetFormula(fiY), "POD.AABB.YMAX+round((STROP.AABB.YMIN-POD.AABB.YMAX-54.0)/4)");
    EXPECT_EQ(Shelf(2).GetFormula(fiY),
              "POD.AABB.YMAX+round((STROP.AABB.YMIN-POD.AABB.YMAX-54.0)/4)*3+36.0");
    EXPECT_FALSE(shelves.UserSelected()) << "the bounds came from the finder";
}

TEST_F(Shelves, ThreeShelvesInTheFactoryCarcass)
{
    TElement& element = FactoryCarcass();
    for (const bool rounded : {true, false}) {
        TDodavanjePoliceWork& shelves = Work(element, 3);
        shelves.SetRounded(rounded);
        // The opening runs from 68 to 802. Less 54 of boards that is 680, or four gaps of 170,
        // giving 68 + 170 = 238 and then steps of 188. The gap is whole, so rounding changes
        // nothing and both passes share these numbers.
        const double ys[] = {238, 426, 614};
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(Shelf(i).YPos(), ys[i], 1e-3) << i << " rounded " << rounded;
            EXPECT_NEAR(Shelf(i).XPos(), 18, 1e-3);
            EXPECT_NEAR(Shelf(i).Visina(), 764, 1e-3);
            EXPECT_EQ(Shelf(i).Smjer(), Horiz);
            EXPECT_EQ(Shelf(i).TipDaske(), 2);
        }
        EXPECT_EQ(Shelf(0).GetFormula(fiX), "BL.AABB.XMAX");
        EXPECT_EQ(Shelf(0).GetFormula(fiH), "BD.AABB.XMIN-(BL.AABB.XMAX)");
        EXPECT_NEAR(shelves.GetEqualDistanceSize(), 170, 1e-3);
        // The space above the last shelf, from its upper face to the top board; it comes to the
        // same 170 as the other gaps.
        EXPECT_NEAR(shelves.GetSirinaOdZadjneDoKraja(), 802 - 614 - 18, 1e-3);
        // Each shelf joins its element alone, as a loose shelf.
        ASSERT_FALSE(joints.empty());
        EXPECT_EQ(joints.back(), (JointCall{2, Shelf(2).Naziv(), "-", 4}));
        // Without this the second pass would lay its shelves beside the three accepted from the
        // first.
        shelves.Remove();
    }
}

TEST_F(Shelves, FixedShelvesAreCarcassBoards)
{
    TElement& element = FactoryCarcass();
    TDodavanjePoliceWork& shelves = Work(element, 1);
    // Changing the kind reworks the existing shelf: name, board type, joint role and hardware all
    // follow.
    shelves.SetFixna(true);
    EXPECT_EQ(Shelf(0).Naziv(), "F_PO");
    EXPECT_EQ(Shelf(0).TipDaske(), 0);
    EXPECT_EQ(joints.back().role, 3);
    EXPECT_EQ(HardwareOf(&Shelf(0)).back(), PoFixna);
    // Loose shelves are made narrower than the opening when the defaults ask for it;
    // fixed ones are not.
    ProgramDefaults.DefPolice.PolicaUza = 4;
    shelves.SetFixna(false);
    // The allowance enters the formula as a variable of the element, not as a number, so it can be
    // changed there later. With 4 the shelf goes from 764 to 760.
    const std::string narrower = SizeWords().NarrowShelf;
    EXPECT_EQ(Shelf(0).GetFormula(fiH), "BD.AABB.XMIN-(BL.AABB.XMAX)-" + narrower);
    const Tvarijable& vars = element.Varijable();
    ASSERT_TRUE(vars.IsVar(narrower));
    EXPECT_EQ(vars[vars.IndexOfName(narrower)], narrower + "=4");
    EXPECT_NEAR(Shelf(0).Visina(), 760, 1e-3);
}

TEST_F(Shelves, PartitionsStandBetweenTheSides)
{
    TElement& element = FactoryCarcass();
    TDodavanjePoliceWork& partitions = Work(element, 2, atVertikalne);
    partitions.SetRounded(false);
    // Partition formulas print two decimals where shelf formulas print one. The three gaps are
    // (782 - 18 - 36) / 3 = 242.67 wide, so the second partition stands at 18 + 485.33 + 18 =
    // 521.33.
    EXPECT_EQ(Shelf(1).GetFormula(fiX), "BL.AABB.XMAX+(BD.AABB.XMIN-BL.AABB.XMAX-36.00)/3*2+18.00");
    EXPECT_EQ(Shelf(1).GetFormula(fiY), "Podnica.AABB.YMAX");
    EXPECT_EQ(Shelf(1).GetFormula(fiH), "Plafon.AABB.YMIN-(Podnica.AABB.YMAX)");
    EXPECT_EQ(Shelf(1).Naziv().substr(0, 2), "PR");
    EXPECT_EQ(Shelf(1).Smjer(), VertBok);
    // 764 between the sides less two boards, in three equal gaps.
    EXPECT_NEAR(partitions.GetEqualDistanceSize(), (764 - 36) / 3.0, 1e-3);
    // Results are rounded to the program's decimals.
    EXPECT_NEAR(Shelf(0).XPos(), 18 + (764 - 36) / 3.0, 0.5);
    EXPECT_NEAR(partitions.GetSirinaOdZadjneDoKraja(), 782 - Shelf(1).XPos(), 1e-3);
}

TEST_F(Shelves, SpacingTextEntriesVariablesAndRepeats)
{
    TElement& element = FactoryCarcass();
    TDodavanjePoliceWork& shelves = Work(element, 3);
    // Turns off equal spacing so that the text given to SetRaspored decides the places.
    shelves.SetJedankiRazmak(false);
    const std::string L = "Podnica.AABB.YMAX";
    const std::string U = "Plafon.AABB.YMIN";
    struct Case {
        const char* text;
        bool rounded;
        std::string first, third;
    };
    // A plain entry is measured from the lower bound, one with a plus from the top of the shelf
    // before. The last entry repeats for the shelves left over: "10cm +50" gives the third shelf
    // +50 again, while a lone "100" puts them at one height.
    const Case cases[] = {
        {"100", true, L + "+100.00", L + "+100.00"},
        {"10cm +50", true, L + "+100.00", "@1.AABB.YMAX+50.00"},
        {"25%", true, L + "+round((" + U + "-" + L + ")*0.25)", L + "+round((" + U + "-" + L + ")*0.25)"},
        {"25%", false, L + "+(" + U + "-" + L + ")*0.25", L + "+(" + U + "-" + L + ")*0.25"},
        {"0 x7", true, L + "+0.00", L + "+0.00"},
    };
    for (const Case& c : cases) {
        shelves.SetRounded(c.rounded);
        shelves.SetRaspored(c.text);
        std::string third = c.third;
        // The @1 stands for the name of the shelf at index 1, which is generated and known only at
        // run time.
        if (third[0] == '@')
            third = Shelf(1).Naziv() + third.substr(2);
        EXPECT_EQ(Shelf(0).GetFormula(fiY), c.first) << c.text;
        EXPECT_EQ(Shelf(2).GetFormula(fiY), third) << c.text;
    }
    // Reads the state left by the last row of the table, so that row has to stay last.
    EXPECT_FALSE(shelves.IsParseOk()) << "x7 is no spacing";
    shelves.SetRaspored("100 +50");
    EXPECT_TRUE(shelves.IsParseOk());
    // With the lower bound at 68 the first shelf is at 68 + 100 = 168, and each later one adds a
    // board of 18 and a space of 50.
    EXPECT_NEAR(Shelf(0).YPos(), 168, 1e-3);
    EXPECT_NEAR(Shelf(1).YPos(), 168 + 18 + 50, 1e-3);
    EXPECT_NEAR(Shelf(2).YPos(), 168 + 2 * (18 + 50), 1e-3);
    // There is no common gap once the spacing comes from the text, and zero says so.
    EXPECT_EQ(shelves.GetEqualDistanceSize(), 0);
}

TEST_F(Shelves, AShelfVariableHoldsItsSpacing)
{
    TElement& element = FactoryCarcass();
    TDodavanjePoliceWork& shelves = Work(element, 2);
    shelves.SetJedankiRazmak(false);
    shelves.SetRaspored("5 +40");
    TPolicaData& first = *shelves.Data()[0];
    TPolicaData& second = *shelves.Data()[1];
    first.SetVariableName("RAZ");  // three characters: ignored
    // Setting the name alone changes no formula; this call applies it to the shelf at the given
    // index.
    shelves.IzmjenDasku(first, 0, false);
    EXPECT_EQ(first.Daska()->GetFormula(fiY), "Podnica.AABB.YMAX+5.00");
    EXPECT_FALSE(element.Varijable().IsVar("RAZ"));
    first.SetVariableName("RAZ1");
    shelves.IzmjenDasku(first, 0, false);
    second.SetVariableName("RAZ2");
    shelves.IzmjenDasku(second, 1, false);
    EXPECT_EQ(first.Daska()->GetFormula(fiY), "Podnica.AABB.YMAX+RAZ1");
    // A relative entry stays relative: the variable replaces the 40, while the reference to the
    // shelf below remains.
    EXPECT_EQ(second.Daska()->GetFormula(fiY), first.Daska()->Naziv() + ".AABB.YMAX+RAZ2");
    // The reference stays bound to the element's own list, so the checks after the renaming below
    // see the change. Values are padded to four characters, as in " 5.0".
    const Tvarijable& vars = element.Varijable();
    EXPECT_EQ(vars[vars.IndexOfName("RAZ1")], "RAZ1= 5.0");
    EXPECT_EQ(vars[vars.IndexOfName("RAZ2")], "RAZ2=40.0");
    // A renamed variable replaces the old one.
    first.SetVariableName("PRVA");
    shelves.IzmjenDasku(first, 0, false);
    EXPECT_FALSE(vars.IsVar("RAZ1"));
    EXPECT_TRUE(vars.IsVar("PRVA"));
    RecalcList.WaitFor();
    // The new variable has taken over the value of the old one: 68 + 5 = 73.
    EXPECT_NEAR(first.Daska()->YPos(), 73, 1e-3);
}

TEST_F(Shelves, RenamedShelvesKeepTheirNames)
{
    TElement& element = FactoryCarcass();
    TDodavanjePoliceWork& shelves = Work(element, 2);
    shelves.Data()[0]->Daska()->SetNaziv("Gornja");
    // The name and this flag belong together; the dialog sets the flag too when a name is typed
    // into its grid.
    shelves.Data()[0]->NameChanged = true;
    shelves.SetBrojPolica(3);
    shelves.SetDebljina(19);
    EXPECT_EQ(Shelf(0).Naziv(), "Gornja");
    EXPECT_EQ(Shelf(2).Naziv().substr(0, 3), "POL");
    EXPECT_EQ(Shelf(0).GetDebljina(), 19);
}

TEST_F(Shelves, CancelDeletesEveryBoardAcceptOnlyTheUnused)
{
    TElement& element = FactoryCarcass();
    const int before = element.ChildDaska().Count();
    TDodavanjePoliceWork& shelves = Work(element, 3);
    EXPECT_EQ(element.ChildDaska().Count(), before + 3);
    shelves.setUsed(1, false);
    EXPECT_EQ(element.ChildDaska().Count(), before + 2);
    // A shelf switched off leaves the element but stays in the model, without a parent, so that it
    // can be switched on again.
    EXPECT_EQ(Shelf(1).Parent(), nullptr);
    shelves.setUsed(1, true);
    EXPECT_EQ(element.ChildDaska().Count(), before + 3);
    EXPECT_EQ(element.ChildDaska().IndexOf(&Shelf(1)) >= 0, true);
    shelves.setUsed(2, false);
    shelves.SetBrojPolica(2);  // drops the unused last shelf
    // The last shelf was already out of the element, so dropping it from the model leaves the
    // number of boards as it was.
    EXPECT_EQ(element.ChildDaska().Count(), before + 2);
    shelves.setUsed(0, false);
    work.reset();  // accept
    RecalcList.WaitFor();
    // Of the two shelves left, the first was switched off, so accepting keeps one board.
    EXPECT_EQ(element.ChildDaska().Count(), before + 1);

    TDodavanjePoliceWork& again = Work(element, 4);
    // The count starts from the board accepted above: one and the four new ones.
    EXPECT_EQ(element.ChildDaska().Count(), before + 5);
    again.setUsed(3, false);
    again.Remove();  // cancel
    RecalcList.WaitFor();
    // Remove takes away this model's four shelves, including the unused one, and leaves the shelf
    // accepted earlier alone.
    EXPECT_EQ(element.ChildDaska().Count(), before + 1);
}

TEST_F(Shelves, NothingBoundsAnEmptyElement)
{
    TElement element;
    element.Initialize(0, 0, 0, 720, 600, 500, 18);
    TDodavanjePoliceWork& shelves = Work(element, 1);
    // With no bounds the opening is the element itself, from 0 to VISINA: (720 - 18) / 2 = 351
    // below the shelf and as much above.
    EXPECT_EQ(Shelf(0).GetFormula(fiY), "0+round((VISINA-0-18.0)/2)");
    EXPECT_EQ(Shelf(0).GetFormula(fiX), "");
    EXPECT_EQ(Shelf(0).GetFormula(fiH), "SIRINA");
    EXPECT_NEAR(Shelf(0).YPos(), 351, 1e-3);
    EXPECT_NEAR(shelves.GetEqualDistanceSize(), 351, 1e-3);
    // Without an element nothing is laid out.
    TDodavanjePoliceWork idle;
    idle.SetBrojPolica(4);
    idle.SetParentElement(nullptr);
    // With no shelves there is no last one to measure from, so the remaining distance asked for
    // next is zero.
    EXPECT_TRUE(idle.Data().empty());
    EXPECT_EQ(idle.GetSirinaOdZadjneDoKraja(), 0);
}

TEST_F(Shelves, BoundsGuardAgainstAnObjectOnTwoSides)
{
    TElement element;
    element.Initialize(0, 0, 0, 720, 600, 500, 18);
    auto* a = new TElement(&element);
    a->SetNaziv("A");
    auto* b = new TElement(&element);
    b->SetNaziv("B");
    struct Case {
        TMinMaxObj bounds;
        std::string lower, upper, left, right;
    };
    // Bounds are listed left, right, top, bottom. An object on one side bounds the opening with
    // its near face. One on two adjoining sides encloses it, so its far faces count. A missing
    // side borrows from a neighbour: in the third row the top is missing and takes the left
    // object's YMAX.
    const Case cases[] = {
        {{}, "0", "VISINA", "0", "SIRINA"},
        // One object at once the leftmost and the topmost.
        {{a, nullptr, a, nullptr}, "A.AABB.YMIN", "A.AABB.YMAX", "A.AABB.XMIN", "A.AABB.XMAX"},
        {{a, b, nullptr, b}, "B.AABB.YMIN", "A.AABB.YMAX", "A.AABB.XMAX", "B.AABB.XMAX"},
        {{nullptr, a, b, nullptr}, "A.AABB.YMIN", "B.AABB.YMIN", "B.AABB.XMIN", "A.AABB.XMIN"},
    };
    for (const Case& c : cases) {
        // The four bound functions take no arguments; they read this global at the moment of the
        // call.
        MinMaxObj = c.bounds;
        EXPECT_EQ(ShelfLowerBound().Term("0"), c.lower);
        EXPECT_EQ(ShelfUpperBound().Term("VISINA"), c.upper);
        EXPECT_EQ(PartitionLeftBound().Term("0"), c.left);
        EXPECT_EQ(PartitionRightBound().Term("SIRINA"), c.right);
    }
}

} // namespace
} // namespace kastro::carcasstest
