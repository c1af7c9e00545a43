#include "costing/calcrunner.h"

#include "costing/calccollectors.h"
#include "costing/calccounters.h"
#include "costing/calcgroups.h"
#include "costing/optimizationlimit.h"

namespace kastro {

namespace {

bool stopRequested = false;

// The optimisation cache is keyed by the identity of material lists that callers free
// after a run; it is emptied when every run starts and ends, so that no run finds an
// optimisation of another take-off's list at a reused address.
struct FreshOptimisations {
    FreshOptimisations() { FreeCalcOptiStorrage(); }
    ~FreshOptimisations() { FreeCalcOptiStorrage(); }
};

} // namespace

bool CalcStopRequested()
{
    return stopRequested;
}

void SetCalcStop(bool Value)
{
    stopRequested = Value;
    if (Value)
        RequestOptimizationStop();
    else
        ClearOptimizationStop();
}

TCalcBasicRunner::TCalcBasicRunner(TUtrosak* aPotroseni, TPotrosniUtrosak* aPotMatUt)
    : fPotroseni(aPotroseni), fPotMatUt(aPotMatUt), fCalcGroupList(&GetCalcGroupList())
{
}

TCalcBasicRunner::~TCalcBasicRunner() = default;

void TCalcBasicRunner::BuildCollectors(TcalcGroup& group)
{
    fCollectors.clear();
    for (TFileWorker* child : group.Children().List())
        if (auto collector = CreateCollector(*this, nullptr, *static_cast<TCalcItem*>(child)))
            fCollectors.push_back(std::move(collector));
}

bool TCalcBasicRunner::CollectAll()
{
    for (const auto& collector : fCollectors) {
        if (CalcStopRequested())
            return false;
        collector->Collect();
    }
    return !CalcStopRequested();
}

void TCalcBasicRunner::CalcAllGroups()
{
    SetCalcStop(false);
    const FreshOptimisations fresh;
    for (std::size_t i = 0; i < fCalcGroupList->Count(); ++i) {
        BuildCollectors(*fCalcGroupList->getCalcGroup(i));
        if (!CollectAll())
            return;
    }
}

void TCalcFirstRunner::DoCalculate()
{
    SetCalcStop(false);
    const FreshOptimisations fresh;
    fCurrentGroup = fCalcGroupList->GetActiveGroup();
    if (!fCurrentGroup)
        return;
    BuildCollectors(*fCurrentGroup);
    CollectAll();
}

} // namespace kastro
