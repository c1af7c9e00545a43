/*
 * Numbers a board's drillings along short tours, then sorts the array by those numbers. The
 * drillings enter one solver, or one per tool, as pointers into the array, and each solver has the
 * machine origin as its first node. One counter runs on through all the tours, so a tool's
 * drillings stay together. The sort has to come last, because the solvers still point into the
 * array while Index is being filled.
 */
#include "cnc/drilloptimizer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace kastro {

TDrillOptimizer::TDrillOptimizer(PDrillArray aDrillList, TOptimizationType aOptimizationType)
    : fOptimizationType(aOptimizationType), fDrillList(aDrillList)
{
}

TDrillOptimizer::~TDrillOptimizer() = default;

int TDrillOptimizer::DrillCost(const PncDrill& Left, const PncDrill& Right)
{
    // Drillings at (0,0,0) and (3,4,0) lie 5 apart, so the cost is 50.
    const Vec3f d = Left->V - Right->V;
    return static_cast<int>(std::nearbyint(double(Length(d)) * 10.0));
}

void TDrillOptimizer::OptimizeDrilling()
{
    if (!fDrillList)
        return;
    TDrillArray& drills = *fDrillList;
    // The origin of the machine frame starts every tour.
    TncDrill origin;
    // One solver per group, each starting at the origin.
    std::vector<std::unique_ptr<TOPTAlgoritam<PncDrill>>> OptimizationList;
    auto newSolver = [&] {
        auto solver = std::make_unique<TOPTAlgoritam<PncDrill>>();
        solver->SetOnCalcCost(&TDrillOptimizer::DrillCost);
        solver->Add(&origin);
        OptimizationList.push_back(std::move(solver));
        return OptimizationList.back().get();
    };
    if (fOptimizationType == otDontCare) {
        auto* solver = newSolver();
        for (TncDrill& d : drills)
            solver->Add(&d);
    } else {
        // Tools in order of first appearance set the group order: drillings with tools B, A, B
        // give group B, then group A.
        std::vector<const TAbstractCncTool*> tools;
        for (const TncDrill& d : drills)
            if (std::find(tools.begin(), tools.end(), d.T) == tools.end())
                tools.push_back(d.T);
        for (const TAbstractCncTool* tool : tools) {
            auto* solver = newSolver();
            for (TncDrill& d : drills)
                if (d.T == tool)
                    solver->Add(&d);
        }
    }
    int counter = 0;
    for (auto& solver : OptimizationList) {
        solver->Run();
        const std::vector<int>& tour = solver->Rezultat();
        // Position 0 is the origin, a local that is not in the array, so numbering starts at
        // position 1.
        for (std::size_t k = 1; k < tour.size(); ++k)
            solver->Graph().getData(tour[k])->Index = counter++;
    }
    std::stable_sort(drills.begin(), drills.end(),
                     [](const TncDrill& a, const TncDrill& b) { return a.Index < b.Index; });
}

} // namespace kastro
