#include "costing/calcrunner.h"

#include "costing/calccollectors.h"
#include "costing/calccounters.h"
#include "costing/calcgroups.h"
#include "costing/optimizationlimit.h"

namespace kastro {

namespace {

bool stopRequested = false;
int runsUnderWay = 0;

// One costing run. It starts without a stop request and with an empty optimisation
// cache: the cache is keyed by the identity of material lists that callers free after
// a run, so that no run may find an optimisation of another take-off's list at a reused
// address. Its stop reaches the cutting optimiser only while it lasts, so that a cutting
// plan printed later is searched in full.
struct RunScope {
    RunScope()
    {
        SetCalcStop(false);
        FreeCalcOptiStorrage();
        ++runsUnderWay;
    }
    ~RunScope()
    {
        FreeCalcOptiStorrage();
        if (--runsUnderWay == 0)
            ClearOptimizationStop();
    }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;
};

} // namespace

bool CalcStopRequested()
{
    return stopRequested;
}

void SetCalcStop(bool Value)
{
    stopRequested = Value;
    if (!Value)
        ClearOptimizationStop();
    else if (runsUnderWay > 0)
        RequestOptimizationStop();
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
    const RunScope run;
    for (std::size_t i = 0; i < fCalcGroupList->Count(); ++i) {
        BuildCollectors(*fCalcGroupList->getCalcGroup(i));
        if (!CollectAll())
            return;
    }
    ReportUnplacedParts();
}

void TCalcFirstRunner::DoCalculate()
{
    const RunScope run;
    fCurrentGroup = fCalcGroupList->GetActiveGroup();
    if (!fCurrentGroup)
        return;
    BuildCollectors(*fCurrentGroup);
    if (CollectAll())
        ReportUnplacedParts();
}

} // namespace kastro
