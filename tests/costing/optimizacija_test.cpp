/*
 * Runs TOptimizacija end to end over small take-offs. A test fills takeOff with groups, calls
 * Prepare and then StartOptimizacija, and reads the result back through the sheet lists, the
 * progress callbacks or the remnant list. The optimiser settings come from the global WConfig,
 * which the fixture builds anew before a test and drops after it, so changes to it are made before
 * Prepare.
 */
#include "optimise_fixture.h"
#include "takeoff_fixture.h"

#include "costing/cocut.h"
#include "costing/cutpart.h"
#include "costing/optimizacija.h"
#include "foundation/settings.h"
#include "foundation/stringlist.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

using test::AddGroup;
using test::TestMaterial;

class OptimizacijaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WConfig = std::make_unique<TKastroSettings>("Kastro.ini", "/nonexistent/");
        SetOptimizerSettingsDefaults(*WConfig);
    }
    void TearDown() override { WConfig.reset(); }

    TUtrosak takeOff;
};

TEST_F(OptimizacijaTest, AMaterialsActiveOwnSetIsCurrentForItAlone)
{
    TestMaterial own("Hrast", true), plain("Iverica", false);
    // The values 1 and 3 differ from the program-wide 5 and 10, so a set that stayed current for
    // the second group would show up there.
    own.own.Active = true;
    own.own.MaxAllowedTime = 1;
    own.own.Obrubx = 3;
    AddGroup(takeOff, own, 2800, 2070, {{500, 400, 2}});
    AddGroup(takeOff, plain, 2800, 2070, {{500, 400, 2}});
    WConfig->OptVrijeme = 5;

    TOptimizacija opt;
    opt.Prepare(takeOff);
    std::vector<int64_t> started;
    opt.MatProgres = [&](int64_t i) { started.push_back(i); };
    opt.StartOptimizacija();

    EXPECT_EQ(started, (std::vector<int64_t>{0, 1}));
    EXPECT_EQ(opt.GetCoList(0)->Setup().MaxAllowedTime, 1);
    EXPECT_EQ(opt.GetCoList(0)->Setup().Obrubx, 3);
    EXPECT_EQ(opt.GetCoList(1)->Setup().MaxAllowedTime, 5);
    EXPECT_EQ(opt.GetCoList(1)->Setup().Obrubx, 10);
    ASSERT_EQ(opt.CoCutList().size(), 2u);
    // The joined list holds the very sheet object of the group, not a copy, so the pointers are
    // compared.
    EXPECT_EQ(opt.CoCutList()[0], opt.GetCoList(0)->Sheet(0));
}

TEST_F(OptimizacijaTest, MirroringInTheSettingsAndOnRequestHappensOnce)
{
    TestMaterial plain("Iverica", false);
    AddGroup(takeOff, plain, 2800, 2070, {{500, 400, 1}});
    WConfig->OptMirrorX = true;
    TOptimizacija opt;
    opt.UseWorkBudget(test::kTestBudget);
    opt.Prepare(takeOff);
    opt.StartOptimizacija();
    // The settings have already mirrored the sheet. A second flip would put the part back at x =
    // 10, whereas one flip leaves a part 500 wide at 2800 - 10 - 500 = 2290.
    opt.DoMirror(0);

    std::vector<const Tcd*> parts;
    opt.CoCutList()[0]->First->GetItemList(parts);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_FLOAT_EQ(parts[0]->x, 2800 - 10 - parts[0]->w);
    EXPECT_FLOAT_EQ(parts[0]->y, 10);
}

TEST_F(OptimizacijaTest, ProgressCountsThePartsLeftAndANullGroupIsIgnored)
{
    TestMaterial plain("Iverica", false);
    AddGroup(takeOff, plain, 2800, 2070, {{500, 400, 3}});
    TOptimizacija opt;
    // The null group must add no entry: the count of 1 below comes from the take-off alone.
    opt.PrepareSingleMat(nullptr);
    opt.Prepare(takeOff);
    ASSERT_EQ(opt.Count(), 1);
    std::vector<int64_t> left;
    opt.OptiProgres = [&](int64_t n) { left.push_back(n); };
    opt.StartOptimizacija();
    ASSERT_FALSE(left.empty());
    EXPECT_EQ(left.back(), 0);
    // With three parts the first report is at most 2, as it comes after a part has been placed.
    EXPECT_LE(left.front(), 2);
}

TEST_F(OptimizacijaTest, RemnantsAreListedWithCodeLengthAndWidth)
{
    TestMaterial plain("Iverica", false);
    TpovList& g = AddGroup(takeOff, plain, 1000, 2000, {{400, 300, 1}});
    g.SifraMaterijala = "IV18";
    // Without margins the remnant is plain arithmetic: 1000 - 400 - 14 for the cut gap = 586.
    WConfig->PilaRubSir = WConfig->PilaRubVis = WConfig->PilaRubW = WConfig->PilaRubH = 0;
    WConfig->OptMinRestW = 500;
    WConfig->OptMinRestH = 500;
    TOptimizacija opt;
    opt.Prepare(takeOff);
    opt.StartOptimizacija();
    StringList rests;
    opt.CollectRestList(rests);
    // Below the part: 400 wide, too narrow; right of it: 586 x 2000.
    ASSERT_EQ(rests.Count(), 1);
    // Length comes before width, both padded to eight characters.
    EXPECT_EQ(rests[0], "IV18; 2000.00;  586.00;1;");
}

} // namespace
} // namespace kastro
