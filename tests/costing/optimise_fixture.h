#pragma once
// Lays out one group in the deterministic mode and keeps what the tests look at.

#include "costing/colist.h"
#include "costing/optimizationsets.h"

#include <memory>

namespace kastro::test {

inline constexpr int64_t kTestBudget = 4000;

inline std::unique_ptr<TColist> Optimise(const TpovList& group, const TOptimizationSetup& setup,
                                         int64_t budget = kTestBudget)
{
    SetCurrentSetup(&setup);
    auto co = std::make_unique<TColist>(&group);
    co->Limit().UseWorkBudget(budget);
    co->CreateList();
    co->DoCo();
    SetCurrentSetup(nullptr);
    return co;
}

} // namespace kastro::test
