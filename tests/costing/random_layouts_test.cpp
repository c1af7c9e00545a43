/*
 * Generates 200 random groups, lays them out and passes the results to the layout checker. A
 * group's sheet size, pieces and setup are all drawn from one generator, so adding, removing or
 * moving a draw changes the groups that follow. The sheet count is printed beside a lower bound
 * for comparison only; nothing is asserted about it.
 */
#include "layoutcheck.h"
#include "optimise_fixture.h"
#include "takeoff_fixture.h"

#include "costing/cutpart.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

namespace kastro {
namespace {

using test::TestBoard;
using test::TestMaterial;

// Seeded groups of cabinet-like pieces with every mix of grain, margins, strips and order
// the optimiser meets; each layout must pass the checker.
TEST(RandomLayoutsTest, EverySeededGroupGivesASoundLayout)
{
    const TestMaterial plain("Iverica", false), grained("Hrast", true);
    TestBoard turnable(true);
    struct Sheet {
        float w, h;
    } const sheets[] = {{2800, 2070}, {2070, 2800}, {1830, 3660}, {1220, 2440}};

    // The fixed seed repeats the same groups from run to run. The number engine is fixed by the
    // C++ standard but the distribution is not, so another standard library may produce other
    // groups.
    std::mt19937 random(20261214);
    const auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    int totalSheets = 0, totalBound = 0;
    for (int group = 0; group < 200; ++group) {
        TUtrosak takeOff;
        const bool grain = uniform(0, 1);
        const Sheet sheet = sheets[uniform(0, 3)];
        TpovList& g = takeOff.NewGroup(grain ? &grained : &plain, 18, sheet.w, sheet.h);
        const int pieces = uniform(1, 14);
        for (int i = 0; i < pieces; ++i) {
            // Widths and lengths of cabinet boards, some repeated exactly so that strips form.
            const float w = uniform(0, 3) == 0 ? 564.0f : float(uniform(40, 1300));
            const float h = uniform(0, 3) == 0 ? 720.0f : float(uniform(40, 2200));
            // Only grained groups can get the turnable board, for about one piece in five. For
            // plain groups the && stops before the draw, so they use up one number fewer per
            // piece.
            g.PovAdd(w, h, uniform(1, 6), grain && uniform(0, 4) == 0 ? &turnable : nullptr);
        }
        TOptimizationSetup setup = TOptimizationSetup::Create();
        setup.Obrubx = uniform(0, 20);
        setup.Obruby = uniform(0, 20);
        setup.ObrubW = uniform(0, 20);
        setup.ObrubH = uniform(0, 20);
        setup.HStripCount = uniform(0, 1) ? 3 : 1;
        setup.VStripCount = uniform(0, 1) ? uniform(2, 4) : 0;
        setup.sortType = uniform(0, 1);
        setup.tryNum = uniform(0, 6);

        // A work budget, unlike a clock, ends the search at the same point on a slow and a fast
        // machine, so a failing group can be reproduced.
        const auto co = test::Optimise(g, setup, 1500);
        SCOPED_TRACE(testing::Message() << "group " << group);
        // Faults are added as non-fatal failures, so the remaining groups are still checked; the
        // trace names the group.
        for (const std::string& fault : test::CheckLayout(*co, kCutGap))
            ADD_FAILURE() << fault;
        const int bound = test::SheetLowerBound(*co);
        std::printf("group %3d: %2d sheets, lower bound %2d, %d unplaced\n", group, co->Count(), bound,
                    co->UnplacedCount());
        totalSheets += co->Count();
        totalBound += bound;
    }
    std::printf("all groups: %d sheets, lower bound %d\n", totalSheets, totalBound);
}

} // namespace
} // namespace kastro
