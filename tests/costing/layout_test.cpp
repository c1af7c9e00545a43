/*
 * Runs the cutting optimiser on small groups of parts and checks the sheets it produces. A test
 * adds a group of pieces to the take-off, optimises it under a given setup, and then reads part
 * positions, sheet counts, unplaced copies and the messages shown to the user. Most finished
 * layouts also pass through CheckLayout, which tests the general rules, so the expectations here
 * can keep to the special case. The message handler, the current setup and the stop request are
 * global and must be reset after use.
 */
#include "layoutcheck.h"
#include "optimise_fixture.h"
#include "takeoff_fixture.h"

#include "costing/cocut.h"
#include "costing/colines.h"
#include "costing/cutpart.h"
#include "costing/partslist.h"
#include "foundation/useralerts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kastro {
namespace {

using test::AddGroup;
using test::Optimise;
using test::SetupWith;
using test::TestMaterial;

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The handler captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed; a later message would otherwise write into a dead vector.
        SetMessageHandler([this](const std::string& m) { messages.push_back(m); });
    }
    void TearDown() override { SetMessageHandler(nullptr); }

    // The pointers lead into the cells of the sheet, which own their parts, so they are valid only
    // as long as the optimised list lives.
    std::vector<const Tcd*> PartsOf(const TColist& co, int sheet) const
    {
        std::vector<const Tcd*> parts;
        co.Sheet(sheet)->First->GetItemList(parts);
        return parts;
    }

    TUtrosak takeOff;
    TestMaterial plain{"Iverica bijela", false};
    TestMaterial grained{"Hrast", true};
    std::vector<std::string> messages;
};

TEST_F(LayoutTest, APartAsLargeAsTheTrimmedSheetIsPlacedOneMillimetreMoreIsNot)
{
    struct Case {
        float w, h;
        int sheets;
        int unplaced;
    } const cases[] = {{2780, 2050, 1, 0}, {2781, 2051, 0, 1}, {2781, 2050, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        TpovList& g = AddGroup(takeOff, grained, 2800, 2070, {{c.w, c.h, 1}});
        const auto co = Optimise(g, SetupWith(10, 3));
        EXPECT_EQ(co->Count(), c.sheets);
        EXPECT_EQ(co->UnplacedCount(), c.unplaced);
        if (c.sheets) {
            const Tcd& p = *PartsOf(*co, 0).front();
            EXPECT_FLOAT_EQ(p.x, 10);
            EXPECT_FLOAT_EQ(p.y, 10);
        }
        EXPECT_TRUE(test::CheckLayout(*co, kCutGap).empty());
    }
    // A part that is merely too large is counted as unplaced and raises no message, unlike a part
    // whose size is unusable.
    EXPECT_TRUE(messages.empty());
}

TEST_F(LayoutTest, APartTurnsToFitOnlyWithoutGrainOrOnABoardThatIgnoresIt)
{
    test::TestBoard ignoresGrain(true);
    struct Case {
        const TestMaterial* material;
        Tdaska* board;
        bool placedTurned;
    } const cases[] = {{&plain, nullptr, true}, {&grained, nullptr, false}, {&grained, &ignoresGrain, true}};
    for (const Case& c : cases) {
        // The part is 1500 wide on a sheet of 1000, so it fits only when turned. A turned part
        // reports its size as placed: w is 600 and h is 1500.
        TpovList& g = AddGroup(takeOff, *c.material, 1000, 2000, {{1500, 600, 1}}, c.board);
        const auto co = Optimise(g, SetupWith(0, 3));
        ASSERT_EQ(co->Count(), c.placedTurned ? 1 : 0);
        if (c.placedTurned) {
            const Tcd& p = *PartsOf(*co, 0).front();
            EXPECT_TRUE(p.fRot);
            EXPECT_FLOAT_EQ(p.w, 600);
            EXPECT_FLOAT_EQ(p.h, 1500);
        }
        EXPECT_TRUE(test::CheckLayout(*co, kCutGap).empty());
    }
}

TEST_F(LayoutTest, AFreeBandAcrossHalfTheSheetCountsAsHalfASheet)
{
    struct Case {
        const char* name;
        float w, h;
        float count;
    } const cases[] = {
        {"free band as wide as the sheet, half its height", 1000, 986, 0.5f},
        {"the same band 0.02 narrower", 999.98f, 986, 1.0f},
        {"free band as tall as the sheet, half its width", 486, 2000, 0.5f},
        {"too little left either way", 1000, 1200, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TpovList& g = AddGroup(takeOff, grained, 1000, 2000, {{c.w, c.h, 1}});
        const auto co = Optimise(g, SetupWith(0, 3));
        ASSERT_EQ(co->Count(), 1);
        EXPECT_EQ(co->Sheet(0)->First->GetPlocaCijelaILIPola(), c.count);
    }
}

TEST_F(LayoutTest, CutLinesSharedByNeighbouringCellsCountOnce)
{
    TpovList& g = AddGroup(takeOff, grained, 1000, 2000, {{400, 300, 1}});
    const auto co = Optimise(g, SetupWith(0, 3));
    ASSERT_EQ(co->Count(), 1);
    // The root's sides 7 mm outside the sheet (2 x (1014 + 2014)), the full-height cut
    // right of the part (2014) and the cut below it up to that line (414).
    EXPECT_NEAR(co->Sheet(0)->CoLines->GetCuTLength(), 6056 + 2014 + 414, 0.01);
}

TEST_F(LayoutTest, MaxWidthEndsAtTheLastPartOfTheTopRowOrAtTheFreeCell)
{
    TListaDasaka none;
    TColist owner(nullptr);
    // The cell is put together by hand, without dividing it, so that each state can be set on its
    // own. Empty, it reports its own left edge, 10; with a part, the part's right edge, 10 + 400 =
    // 410; with a free cell to the right, where that cell begins, 424.
    TCoCut cell(&owner, &none, 10, 10, 1000, 800);
    EXPECT_FLOAT_EQ(cell.MaxWidth(), 10);
    cell.item = std::make_unique<Tcd>();
    cell.item->x = 10;
    cell.item->w = 400;
    EXPECT_FLOAT_EQ(cell.MaxWidth(), 410);
    cell.right = std::make_unique<TCoCut>(&owner, &none, 424, 10, 586, 800);
    EXPECT_FLOAT_EQ(cell.MaxWidth(), 424);
}

TEST_F(LayoutTest, TheLastSheetPrefersTheLayoutThatLeavesTheWidestBandFree)
{
    TpovList& g = AddGroup(takeOff, grained, 2800, 2070,
                           {{700, 1000, 1}, {600, 900, 2}, {500, 1000, 1}, {300, 500, 3}, {800, 400, 1}});
    const auto co = Optimise(g, SetupWith(10, 1));
    ASSERT_EQ(co->Count(), 1);
    EXPECT_TRUE(test::CheckLayout(*co, kCutGap).empty());

    // No start of the list gives a narrower top row than the one kept.
    const TCoCut& sheet = *co->Sheet(0);
    TColist probe(&g);
    probe.CreateList();
    for (int n = 0; n < probe.tl().Count(); ++n) {
        // The trial layouts run outside Optimise, so the setup they depend on has to be made
        // current here.
        SetCurrentSetup(&co->Setup());
        // Each trial works on its own copy of the parts, because dividing takes the placed ones
        // out of the list. The number n selects which part the layout starts from.
        auto copy = sheet.First->CopySelf(probe.tl().Copy(), n);
        copy->Devide();
        // Only trials that placed every part count. One with parts left over could have a narrower
        // top row simply because it holds less.
        if (copy->tl->Empty()) {
            EXPECT_GE(copy->MaxWidth(), sheet.First->MaxWidth()) << "start " << n;
        }
    }
    // The current setup points into co, which ends with this test, so the pointer must not remain
    // set.
    SetCurrentSetup(nullptr);
}

TEST_F(LayoutTest, OneBudgetGivesIdenticalLayouts)
{
    TpovList& g = AddGroup(takeOff, plain, 2800, 2070,
                           {{564, 720, 6}, {600, 300, 9}, {1200, 580, 4}, {282, 720, 5}, {900, 900, 3}, {450, 110, 12}});
    // Both runs use the same default budget. Positions are compared for exact equality, without
    // tolerance, so even a rounding difference between the runs would show.
    const auto first = Optimise(g, SetupWith(10, 3));
    const auto second = Optimise(g, SetupWith(10, 3));
    ASSERT_EQ(first->Count(), second->Count());
    for (int s = 0; s < first->Count(); ++s) {
        const auto a = PartsOf(*first, s), b = PartsOf(*second, s);
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i]->rb, b[i]->rb);
            EXPECT_EQ(a[i]->x, b[i]->x);
            EXPECT_EQ(a[i]->y, b[i]->y);
            EXPECT_EQ(a[i]->fRot, b[i]->fRot);
        }
    }
}

TEST_F(LayoutTest, AnEmptyGroupGivesNoSheetsAndNoMessage)
{
    TpovList& g = AddGroup(takeOff, plain, 2800, 2070, {});
    EXPECT_EQ(Optimise(g, SetupWith(10, 3))->Count(), 0);
    // Trimming 10 from each side of a 10 x 10 sheet leaves less than nothing, yet with no parts to
    // place that is no reason for a message.
    TpovList& tiny = AddGroup(takeOff, plain, 10, 10, {});
    EXPECT_EQ(Optimise(tiny, SetupWith(10, 3))->Count(), 0);
    EXPECT_TRUE(messages.empty());
}

TEST_F(LayoutTest, PiecesWithoutUsableSizeAreRefusedByName)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN has a case of its own because each ordered comparison with it is false, so a plain test
    // for a width of 0 or less would let it through.
    TpovList& g = AddGroup(takeOff, plain, 2800, 2070, {{500, 400, 2}, {0, 300, 1}, {-20, 300, 1}, {nan, 300, 1}});
    g.Povrsina(1)->DaData->Povdata.Bdata.Ime = "Bok lijevi";
    g.Povrsina(1)->DaData->Povdata.Bdata.ImeE = "Donji 60";
    const auto co = Optimise(g, SetupWith(10, 3));
    EXPECT_EQ(co->Count(), 1);
    EXPECT_EQ(PartsOf(*co, 0).size(), 2u);
    EXPECT_EQ(co->UnplacedCount(), 3);
    ASSERT_EQ(messages.size(), 3u);
    // Messages number the pieces from 1 in list order, so index 1 appears as piece 2, followed by
    // the board's and the element's names.
    EXPECT_NE(messages[0].find("piece 2 (Bok lijevi / Donji 60)"), std::string::npos) << messages[0];
    EXPECT_NE(messages[2].find("piece 4"), std::string::npos);
    EXPECT_TRUE(test::CheckLayout(*co, kCutGap).empty());
}

TEST_F(LayoutTest, ASheetSmallerThanItsMarginsIsRefusedByMaterial)
{
    // A width of 15 less two margins of 10 is negative. The sheet is refused once for the whole
    // group, with a single message, while both copies still count as unplaced.
    TpovList& g = AddGroup(takeOff, plain, 15, 2070, {{5, 5, 2}});
    const auto co = Optimise(g, SetupWith(10, 3));
    EXPECT_EQ(co->Count(), 0);
    EXPECT_EQ(co->UnplacedCount(), 2);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Iverica bijela"), std::string::npos) << messages[0];
}

TEST_F(LayoutTest, ALastSheetOfAThousandSmallPartsEndsWithinItsBudget)
{
    TpovList& g = AddGroup(takeOff, plain, 2800, 2070, {{50, 40, 600}, {70, 30, 400}});
    // The budget counts cells laid out, not time, so the limit checked below does not depend on
    // the speed of the machine.
    constexpr int64_t budget = 3000;
    const auto co = Optimise(g, SetupWith(10, 3), budget);
    EXPECT_EQ(co->Count(), 1);
    EXPECT_EQ(co->UnplacedCount(), 0);
    // Once the budget is spent only the layout under way finishes, one cell per part at most.
    EXPECT_LE(co->Limit().CellsLaidOut(), budget + 1000);
    EXPECT_TRUE(test::CheckLayout(*co, kCutGap).empty());
}

TEST_F(LayoutTest, AStopRequestEndsTheSearchButNotTheLayout)
{
    TpovList& g = AddGroup(takeOff, plain, 2800, 2070, {{564, 720, 16}, {600, 300, 19}, {450, 110, 12}});
    // The request is made before the search starts, and the budget is far too large to end it, so
    // the stop alone has to. The first layout must still be completed with all parts.
    RequestOptimizationStop();
    const auto co = Optimise(g, SetupWith(10, 3), 1000000);
    // The request is global and would cut short the searches of later tests, so it is cleared
    // before anything is checked.
    ClearOptimizationStop();
    EXPECT_EQ(co->UnplacedCount(), 0);
    // The group has 16 + 19 + 12 = 47 parts. One cell per part and one more per sheet is enough
    // for a single layout, which leaves no room for a second attempt.
    EXPECT_LE(co->Limit().CellsLaidOut(), 47 + co->Count());
    EXPECT_TRUE(test::CheckLayout(*co, kCutGap).empty());
}

} // namespace
} // namespace kastro
