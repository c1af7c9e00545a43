// The NC model of a heavily machined board: 10,000 drillings over all six faces in
// 20 diameters, 500 saw cuts and 1,000 milling paths of 20 points, fed against a
// tool list of 40 tools, then the tool check and the drill sort. Aim: under 10 ms
// at that size, linear in the number of operations (the argument scales all three).

#include "cnc/nccollector.h"

#include <benchmark/benchmark.h>

namespace kastro {
namespace {

void FillToolList(TCncAlatList& tools)
{
    for (int k = 0; k < 36; ++k) {
        auto* drill = new TCncToolDrill(&tools);
        drill->SetToolNumber(k + 1);
        drill->SetDIAMeter(3 + (k % 18) * 0.5);
        drill->SetToolOrientation(k < 18 ? toZminus : toDontCare);
        tools.Add(drill);
    }
    auto* mill = new TCncToolMill(&tools);
    mill->SetToolNumber(50);
    mill->SetDIAMeter(12);
    tools.Add(mill);
    for (int axis : {0, 1}) {
        auto* saw = new TCncToolSaw(&tools);
        saw->SetToolNumber(60 + axis);
        saw->SetAxis(axis);
        tools.Add(saw);
    }
}

void BM_FeedCheckAndSort(benchmark::State& state)
{
    const int scale = int(state.range(0));
    const int drillings = 10 * scale, cuts = scale / 2, paths = scale;
    TCncAlatList tools;
    FillToolList(tools);
    TAffineVectorList path;
    for (int k = 0; k < 20; ++k)
        path.push_back({float(k * 10), float(k % 2) * 50, -5});
    for (auto _ : state) {
        TNcCollector nc(nullptr, "");
        nc.SetToolList(&tools);
        for (int k = 0; k < drillings; ++k)
            nc.AddDrill(float(k % 600), float(k % 720), 12, 0, 3 + (k % 20) * 0.5, 1, k % 6);
        for (int k = 0; k < cuts; ++k)
            nc.AddPila(Vec3f{float(k), 0, 0}, Vec3f{float(k), 700, 0}, 8, 61, 0, 0);
        for (int k = 0; k < paths; ++k)
            nc.AddMill(path, 50, 0, liDefault, nullptr);
        benchmark::DoNotOptimize(nc.ToolCheck());
        nc.SortDrillByTool();
        benchmark::DoNotOptimize(nc.DrillList().data());
    }
    state.SetComplexityN(scale);
}
BENCHMARK(BM_FeedCheckAndSort)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Complexity()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kastro
