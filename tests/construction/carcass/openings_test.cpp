// The row layout of an opening and the formulas of an insert: exact texts against
// the bounding boards of a factory carcass, fallbacks, the diagonal corner, gaps of
// stacked copies, the formula checker, and what a recalculation makes of them.

#include "carcass_test_support.h"
#include "construction/carcass/carcassbuilder.h"
#include "construction/carcass/doors.h"
#include "construction/carcass/elementraspored.h"
#include "construction/carcass/openingformulas.h"
#include "model/daska.h"
#include "model/innerbox.h"

namespace kastro::carcasstest {
namespace {

// Pins the formula texts that the row layout and the insert function write for children of a
// factory carcass, along with a few of the positions that result. A typical test points the shared
// MinMaxObj at the boards around the opening, sets FrontOverlap where it matters, runs one layout
// or insert and reads the formulas back from the child. Both globals are cleared before the
// carcass is made and again in the destructor body. That body runs before the carcass member is
// destroyed, so neither global points at its boards while they go.
class Openings : public CarcassState {
protected:
    Openings()
    {
        MinMaxObj = {};
        FrontOverlap = {};
        carcass.reset(CreateCarcass(2, 0));
        RecalcList.WaitFor();
    }
    ~Openings() override
    {
        MinMaxObj = {};
        FrontOverlap = {};
    }

    // The match is by exact name and the first hit wins. An unknown name gives nullptr, which in
    // MinMaxObj means no boundary on that side, so a renamed board shows up as changed formula
    // text.
    Tdaska* Board(const std::string& name) const
    {
        for (int i = 0; i < carcass->ChildDaska().Count(); ++i)
            if (carcass->ChildDaska().Item(i)->Naziv() == name)
                return carcass->ChildDaska().GetDaska(i);
        return nullptr;
    }
    void BoundBySides()
    {
        MinMaxObj.Left = Board("BL");
        MinMaxObj.Right = Board("BD");
        MinMaxObj.Bottom = Board("Podnica");
        MinMaxObj.Top = Board("Plafon");
    }
    // The name matters because other formulas refer to it: an element named LA that bounds the
    // next insert appears there as LA.X+LA.SIRINA. Tests do not delete the returned pointer.
    TElement* NewChild(const char* name)
    {
        auto* child = new TElement(carcass.get());
        child->Initialize(0, 0, 0, 100, 100, 18, 18);
        child->SetNaziv(name);
        return child;
    }

    std::unique_ptr<TElement> carcass;
};

TEST_F(Openings, ThreeInARowShareTheWidthBetweenTheSides)
{
    BoundBySides();
    TElementRasporedHorizontal row(carcass.get());
    row.Odmak = {1, 1, 1, 1};
    row.Fuga.Izmedju = 3;
    TElement* doors[] = {NewChild("A"), NewChild("B"), NewChild("C")};
    for (TElement* door : doors)
        row.AddObject(door);
    // All three doors must be in the row by now, because their number goes into the texts: the
    // width is divided by 3 and the two gaps of 3 between the doors come off as 6.0.
    row.Raspored();
    // The comparison is by exact text, so the blank before 2.0 counts in X and width; Y and height
    // are written without it.
    const std::string L = " 2.0+BL.abx+BL.AABB.XMIN";
    const std::string W = "(BD.AABB.XMAX-BD.abx- 2.0-(" + L + ")- 6.0)/3";
    EXPECT_EQ(doors[0]->GetFormula(fiX), L);
    EXPECT_EQ(doors[1]->GetFormula(fiX), L + "+(" + W + ")*1+ 3.0");
    EXPECT_EQ(doors[2]->GetFormula(fiX), L + "+(" + W + ")*2+ 6.0");
    EXPECT_EQ(doors[2]->GetFormula(fiS), W);
    const std::string B = "2.0+Podnica.aby+Podnica.AABB.YMIN";
    EXPECT_EQ(doors[2]->GetFormula(fiY), B);
    EXPECT_EQ(doors[2]->GetFormula(fiH), "Plafon.AABB.YMAX-Plafon.aby-2.0-(" + B + ")");
}

TEST_F(Openings, BoundsThroughAFallbackAddNoOffset)
{
    TElementRasporedHorizontal row(carcass.get());
    row.Odmak = {1, 1, 1, 1};
    TElement* door = NewChild("A");
    row.AddObject(door);
    // One L-shaped boundary on the left and below; nothing else.
    MinMaxObj.Left = MinMaxObj.Bottom = Board("Podnica");
    row.Raspored();
    // The missing right and top bounds are read from the far edges of the same board, so Podnica
    // supplies XMIN and XMAX alike, and no abx or aby term appears. A single door has no gaps
    // between, yet the 0.0 and the division by 1 stay in the text.
    EXPECT_EQ(door->GetFormula(fiX), " 2.0+Podnica.AABB.XMIN");
    EXPECT_EQ(door->GetFormula(fiS), "(Podnica.AABB.XMAX- 2.0-( 2.0+Podnica.AABB.XMIN)- 0.0)/1");
    EXPECT_EQ(door->GetFormula(fiY), "2.0+Podnica.AABB.YMIN");
    EXPECT_EQ(door->GetFormula(fiH), "Podnica.AABB.YMAX-2.0-(2.0+Podnica.AABB.YMIN)");
    // No bounds at all: the whole element less the gaps.
    MinMaxObj = {};
    // The bounds are read when Raspored is called and the earlier texts are replaced, so the door
    // is not added again.
    row.Raspored();
    EXPECT_EQ(door->GetFormula(fiX), " 2.0+0");
    EXPECT_EQ(door->GetFormula(fiS), "(SIRINA- 2.0-( 2.0+0)- 0.0)/1");
    EXPECT_EQ(door->GetFormula(fiH), "VISINA-2.0-(2.0+0)");
}

TEST_F(Openings, ARowOfDoorsLandsBetweenTheSidesAfterRecalculation)
{
    BoundBySides();
    FrontOverlap = {};
    AddElementVrata(carcass.get(), 0, 0, 2, 0, 0);
    // Positions and widths are numbers only once the queued recalculation has worked out the
    // formulas, hence the wait before reading them.
    RecalcList.WaitFor();
    ASSERT_EQ(carcass->ElmList().Count(), 2);
    TElement* left = carcass->ElmList().GetElement(0);
    TElement* right = carcass->ElmList().GetElement(1);
    // 800 wide less 2 at each end and 2 between: two fronts of 397.
    EXPECT_EQ(left->XPos(), 2);
    EXPECT_EQ(left->Sirina(), 397);
    // The second front starts after the end gap, the first front and the gap between: 2 + 397 + 2
    // = 401.
    EXPECT_EQ(right->XPos(), 401);
}

TEST_F(Openings, ACornerRowRunsAlongTheDiagonalWhenBothSidesAreKnown)
{
    std::unique_ptr<TElement> corner(CreateCarcass(3, 0));
    RecalcList.WaitFor();
    auto* door = new TElement(corner.get());
    door->SetNaziv("A");
    TElementRasporedHorizontal row(corner.get());
    row.AddObject(door);
    // These boards are picked by index, not by name; the expected texts rely on child 1 being BL
    // and child 2 being BD.
    MinMaxObj.Left = corner->ChildDaska().GetDaska(1);
    MinMaxObj.Right = corner->ChildDaska().GetDaska(2);
    row.Raspored();
    EXPECT_EQ(door->GetFormula(fiX), "BL.AABB.XMAX+sin(self.kuty)*self.abz");
    // The width is the straight distance between the two side boards, taken from their offsets in
    // Z and X: offsets of 300 and 400 would give 500.
    EXPECT_EQ(door->GetFormula(fiS), "sqrt(sqr(BL.AABB.ZMIN-BD.AABB.ZMAX)+sqr(BD.AABB.XMIN-BL.AABB.XMAX))");
    EXPECT_EQ(door->GetFormula(fiZ), "cos(self.kuty)*self.abz-BL.abz");
    // Without the right side the row is laid out straight.
    MinMaxObj.Right = nullptr;
    row.Raspored();
    EXPECT_EQ(door->GetFormula(fiX), " 2.0+BL.AABB.XMIN");
}

TEST_F(Openings, AnInsertBetweenTwoSidesKeepsItsGaps)
{
    BoundBySides();
    FrontOverlap.Left = FrontOverlap.Right = FrontOverlap.Top = FrontOverlap.Bottom = 1;
    TElement* drawer = NewChild("LA");
    // An overlap of 1 on each side puts the insert between the inner faces. The width repeats the
    // whole X text in brackets: with 18 thick sides at 0 and 782, X is 0 + 18 + 2 = 20 and the
    // width 782 - 2 - 20 = 760.
    ASSERT_TRUE(InsertElementIntoOpening(drawer, 1, 1, imAll, false, {2, 2, 2, 2, 0}, false));
    EXPECT_EQ(drawer->GetFormula(fiX), "BL.X+BL.DEBLJINA+2");
    EXPECT_EQ(drawer->GetFormula(fiS), "BD.X-2-(BL.X+BL.DEBLJINA+2)");
    EXPECT_EQ(drawer->GetFormula(fiY), "Podnica.y+Podnica.DEBLJINA+2");
    EXPECT_EQ(drawer->GetFormula(fiH), "Plafon.y-2-(Podnica.y+Podnica.DEBLJINA+2)");
    // Only X in mode 1; a left boundary that is an element starts at its right edge.
    TElement* other = NewChild("Other");
    MinMaxObj.Left = drawer;
    // Empty gaps with true as the last argument come out as a gap of 2.
    ASSERT_TRUE(InsertElementIntoOpening(other, 1, 1, imX, false, {}, true));
    EXPECT_EQ(other->GetFormula(fiX), "LA.X+LA.SIRINA+2");
    EXPECT_EQ(other->GetFormula(fiS), "");
}

TEST_F(Openings, StackedCopiesHaveHalfTheGapBetweenThem)
{
    const TOpeningGaps gaps{2, 2, 4, 5, 3};
    struct Case {
        int count, index;
        double top, bottom;
    };
    // Copies count from 1 at the bottom. Copy 1 of 3 keeps the outer bottom gap of 5 and takes 3 /
    // 2 = 1.5 above; copy 3 keeps the outer top gap of 4; a single copy keeps both outer gaps.
    const Case cases[] = {{1, 1, 4, 5}, {3, 1, 1.5, 5}, {3, 2, 1.5, 1.5}, {3, 3, 4, 1.5}, {2, 2, 4, 1.5}};
    for (const Case& c : cases) {
        const TCopyGaps parts = CopyGaps(gaps, c.count, c.index);
        EXPECT_EQ(parts.Top, c.top) << c.count << "/" << c.index;
        EXPECT_EQ(parts.Bottom, c.bottom) << c.count << "/" << c.index;
    }
    // Half gaps are rounded to two decimals: 3.333 / 2 = 1.6665 becomes 1.67.
    EXPECT_EQ(CopyGaps({0, 0, 0, 0, 3.333}, 3, 2).Top, 1.67);
    // The middle copy sits a whole gap above the one below it and half a gap under the top.
    BoundBySides();
    FrontOverlap.Top = FrontOverlap.Bottom = 1;
    TElement* middle = NewChild("M");
    MinMaxObj.Bottom = NewChild("Below");
    InsertElementIntoOpening(middle, 3, 2, imYHeight, false, gaps, false);
    EXPECT_EQ(middle->GetFormula(fiY), "Below.Y+Below.VISINA+3");
    EXPECT_EQ(middle->GetFormula(fiH), "Plafon.y-1.5-(Below.Y+Below.VISINA+3)");
}

TEST_F(Openings, ARejectedFormulaIsSkippedAndTheOthersSet)
{
    BoundBySides();
    FrontOverlap.Left = FrontOverlap.Right = FrontOverlap.Top = FrontOverlap.Bottom = 1;
    TElement* self = NewChild("S");
    // An object bounding itself on the left would follow its own X and width.
    MinMaxObj.Left = self;
    // The width contains the X text, so it is refused along with X, while Y and height depend only
    // on Podnica and Plafon. The result is still true, so true does not mean that every formula
    // was set.
    ASSERT_TRUE(InsertElementIntoOpening(self, 1, 1, imAll, false, {2, 2, 2, 2, 0}, false));
    EXPECT_EQ(self->GetFormula(fiX), "");
    EXPECT_EQ(self->GetFormula(fiS), "");
    EXPECT_EQ(self->GetFormula(fiY), "Podnica.y+Podnica.DEBLJINA+2");
    EXPECT_EQ(self->GetFormula(fiH), "Plafon.y-2-(Podnica.y+Podnica.DEBLJINA+2)");
}

TEST_F(Openings, WithoutBoundsTheInsertFillsTheElement)
{
    EXPECT_FALSE(InsertElementIntoOpening(nullptr, 1, 1, imAll, false, {}, true));
    TElement* part = NewChild("P");
    ASSERT_TRUE(InsertElementIntoOpening(part, 1, 1, imAll, false, {}, true));
    EXPECT_EQ(part->GetFormula(fiX), "2");
    EXPECT_EQ(part->GetFormula(fiS), "SIRINA-2-(2)");
    EXPECT_EQ(part->GetFormula(fiY), "0+2");
    // Unlike the width, which refers to SIRINA, the height comes out here as a plain number.
    EXPECT_EQ(part->GetFormula(fiH), "818");
}

TEST_F(Openings, AHorizontalBoardTakesTheWidthAsItsLength)
{
    BoundBySides();
    FrontOverlap.Left = FrontOverlap.Right = 1;
    Tdaska* shelf = Tdaska::CreateDaska(carcass.get(), 18, 300, 0, 764, 500, 18);
    shelf->SetNaziv("POL");
    shelf->SetSmjer(Horiz);
    // The direction has to be set before this call, since it decides that the width goes into the
    // board's height formula. Gaps of 0 still appear in the text as -0 and +0.
    InsertElementIntoOpening(shelf, 1, 1, imXWidth, true, {0, 0, 0, 0, 0}, false);
    EXPECT_EQ(shelf->GetFormula(fiH), "BD.X-0-(BL.X+BL.DEBLJINA+0)");
    EXPECT_EQ(shelf->GetFormula(fiS), "");
    EXPECT_EQ(shelf->GetFormula(fiKY), "") << "a lying board does not turn";
}

TEST_F(Openings, WidthFormulaAndBoundsForTheDrawerWizard)
{
    BoundBySides();
    FrontOverlap.Left = 1;
    FrontOverlap.Right = 2;
    TOpeningWidth width = GetOpeningWidthFormula("", 1);
    EXPECT_EQ(width.WidthPart, "BD.x+BD.DEBLJINA-BL.x");
    EXPECT_EQ(width.Result, "BD.x+BD.DEBLJINA-BL.x-4");
    // The 10 comes off before the division and the gaps of 4 after it, so each of the two parts
    // loses the full 4: (800 - 10) / 2 - 4 = 391.
    width = GetOpeningWidthFormula("10", 2);
    EXPECT_EQ(width.WidthPart, "((BD.x+BD.DEBLJINA-BL.x-10)/2)");
    EXPECT_EQ(width.Result, "((BD.x+BD.DEBLJINA-BL.x-10)/2)-4");
    const TOpeningBounds bounds = GetOpeningBounds();
    EXPECT_EQ(bounds.LeftText, "BL.DEBLJINA");
    // An overlap of 2 counts half the side's thickness, 18 / 2 = 9, where an overlap of 1 counts
    // all of it.
    EXPECT_EQ(bounds.RightText, "(BD.DEBLJINA/2)");
    EXPECT_EQ(bounds.SideText, "BL.DEBLJINA-(BD.DEBLJINA/2)");
    EXPECT_EQ(bounds.RightValue, 9);
    EXPECT_EQ(bounds.LeftXText, "");
    MinMaxObj = {};
    // A text that brings its own sign keeps it, while the bare 10 above was subtracted. Without
    // bounds the width starts from SIRINA.
    EXPECT_EQ(GetOpeningWidthFormula("+5", 1).Result, "SIRINA-4+5");
}

TEST_F(Openings, EdgeBandsNeedABoardAndAMaterial)
{
    Tdaska* shelf = Board("Podnica");
    // The calls without a board and with -1 only have to return; the name checks below confirm
    // that the board is still readable and that a null board gives an empty name.
    SetBoardEdgeBands(nullptr, 1, true, true, true, true);
    SetBoardEdgeBands(shelf, -1, true, true, true, true);
    SetBoardEdgeBands(shelf, 1, true, false, false, false);
    EXPECT_EQ(GetBoardName(shelf), "Podnica");
    EXPECT_EQ(GetBoardName(nullptr), "");
}

} // namespace
} // namespace kastro::carcasstest
