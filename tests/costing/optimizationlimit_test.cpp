/*
 * Checks when a layout search has to stop. Arm starts the allowance, CountCell uses it up, and
 * Expired and GroupSpent report the outcome for one search and for the whole group. A stop request
 * is program-wide and outlives the limit object, so the tests that raise it clear it before they
 * end.
 */
#include "costing/optimizationlimit.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

void LayOut(TOptimizationLimit& limit, int cells)
{
    for (int i = 0; i < cells; ++i)
        limit.CountCell();
}

TEST(OptimizationLimitTest, TheBudgetRunsLikeAOneShotTimer)
{
    TOptimizationLimit limit;
    limit.UseWorkBudget(10);
    EXPECT_TRUE(limit.Expired()) << "not armed yet";
    limit.Arm();
    LayOut(limit, 9);
    EXPECT_FALSE(limit.Expired());
    limit.Arm();  // still running: not restarted
    LayOut(limit, 1);
    EXPECT_TRUE(limit.Expired());
    EXPECT_TRUE(limit.Expired()) << "stays fired until armed again";
    limit.Arm();
    LayOut(limit, 9);
    EXPECT_FALSE(limit.Expired());
}

TEST(OptimizationLimitTest, TheGroupGetsTheAllowanceOnceMoreWhateverTheSheetsDo)
{
    TOptimizationLimit limit;
    limit.UseWorkBudget(10);
    limit.StartGroup();
    limit.Arm();
    LayOut(limit, 6);
    EXPECT_FALSE(limit.GroupSpent());
    // Six of the ten cells are used, which leaves four for the group.
    EXPECT_EQ(limit.GroupLeft(), 4);
    limit.Arm();  // a new sheet does not renew the group's allowance
    LayOut(limit, 4);
    EXPECT_TRUE(limit.GroupSpent());
    limit.StartGroup();
    EXPECT_FALSE(limit.GroupSpent());
    RequestOptimizationStop();
    EXPECT_TRUE(limit.GroupSpent());
    ClearOptimizationStop();
}

TEST(OptimizationLimitTest, AStopRequestEndsEverySearchUntilCleared)
{
    TOptimizationLimit limit;
    // A limit of 60 does not run out during the test, so the stop request alone turns Expired
    // true, and clearing it turns it false without another Arm.
    limit.UseTime(60);
    limit.Arm();
    EXPECT_FALSE(limit.Expired());
    RequestOptimizationStop();
    EXPECT_TRUE(OptimizationStopRequested());
    EXPECT_TRUE(limit.Expired());
    ClearOptimizationStop();
    EXPECT_FALSE(limit.Expired());
}

} // namespace
} // namespace kastro
