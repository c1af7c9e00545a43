/*
 * Checks where the optimiser's parameters come from: a set built from the settings, the
 * program-wide set, and the set made current for a group. The current set is global state given by
 * address, so a test that changes it puts it back to null.
 */
#include "costing/optimizationsets.h"
#include "foundation/settings.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

TEST(OptimizationSetupTest, TheProgramWideSetComesFromTheSettingsAndStartsAtItsOwnValues)
{
    TKastroSettings settings("Kastro.ini", "/nonexistent/");
    SetOptimizerSettingsDefaults(settings);
    const TOptimizationSetup d = ProgramWideDefaultSetup();
    const TOptimizationSetup fromSettings = TOptimizationSetup::CreateInitialized(settings);
    EXPECT_TRUE(fromSettings.Equals(&d));
    EXPECT_TRUE(fromSettings.Active);

    EXPECT_EQ(d.tryNum, 5);
    EXPECT_EQ(d.sortType, 0);
    EXPECT_EQ(d.Iskoristivost, 95);
    EXPECT_EQ(d.HStripCount, 3);
    EXPECT_EQ(d.VStripCount, 3);
    EXPECT_EQ(d.MaxAllowedTime, 5);
    EXPECT_EQ(d.Obrubx + d.Obruby + d.ObrubW + d.ObrubH, 40);

    settings.OptTryCnt = 2;
    settings.PilaRubH = 7;
    // The set is built after the settings have changed; two differing fields are enough to make
    // Equals false.
    const TOptimizationSetup changed = TOptimizationSetup::CreateInitialized(settings);
    EXPECT_EQ(changed.tryNum, 2);
    EXPECT_EQ(changed.ObrubH, 7);
    EXPECT_FALSE(changed.Equals(&d));
}

TEST(OptimizationSetupTest, ALimitOfZeroOrLessMeansFiveSeconds)
{
    // Zero and -3 give 5 while 1 stays 1, so five is a replacement and not a minimum.
    for (auto [given, used] : {std::pair{0, 5}, {-3, 5}, {1, 1}, {12, 12}}) {
        TOptimizationSetup s;
        s.MaxAllowedTime = given;
        EXPECT_EQ(EffectiveTimeLimit(s), used) << given;
    }
}

TEST(OptimizationSetupTest, TheCurrentSetFallsBackToTheProgramWideOne)
{
    TOptimizationSetup own = TOptimizationSetup::Create();
    own.tryNum = 9;
    SetCurrentSetup(&own);
    EXPECT_EQ(CurrentSetup().tryNum, 9);
    SetCurrentSetup(nullptr);
    // Comparing addresses demands the program-wide object itself, not an equal copy.
    EXPECT_EQ(&CurrentSetup(), &ProgramWideSetup());
}

} // namespace
} // namespace kastro
