// Toolpath geometry of the G-code generators. The drill tour over 100, 500 and 2,000
// drillings spread over a sheet (aim: 500 under 20 ms; up to 2,000 a group keeps its
// cost matrix), and the clearing paths of a 600 x 400 pocket with a tool of 8 and a
// step-over of 0.5 (50 rings, each an offset on Clipper's grid).

#include "cnc/drilloptimizer.h"
#include "cnc/pocketpaths.h"

#include <benchmark/benchmark.h>

#include <random>

namespace kastro {
namespace {

TDrillArray SheetDrillings(int count)
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> x(0, 2800), y(0, 2070);
    TDrillArray drills(static_cast<std::size_t>(count));
    for (TncDrill& d : drills)
        d.V = {x(rng), y(rng), 12};
    return drills;
}

void BM_OptimizeDrilling(benchmark::State& state)
{
    const TDrillArray sheet = SheetDrillings(int(state.range(0)));
    for (auto _ : state) {
        TDrillArray drills = sheet;
        TDrillOptimizer(&drills, otDontCare).OptimizeDrilling();
        benchmark::DoNotOptimize(drills.data());
    }
}
BENCHMARK(BM_OptimizeDrilling)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_MakeShapePocketPaths(benchmark::State& state)
{
    const TAffineVectorList outline{{0, 0, 0}, {600, 0, 0}, {600, 400, 0}, {0, 400, 0}};
    for (auto _ : state) {
        TAffineVectorList copy = outline;
        TVectorLists paths = MakeShapePocketPaths(copy, true, false, 0.5f, 8);
        benchmark::DoNotOptimize(paths.data());
        FreeVectorLists(paths);
    }
}
BENCHMARK(BM_MakeShapePocketPaths)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kastro
