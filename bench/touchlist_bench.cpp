// The touch list of a side board in a cabinet with n shelves, built as a joint run
// builds it once per joint, and the nearest-board query of every shelf that formulas
// with "OVERLAPBOX" make.

#include "joints/daskaplaneswork.h"
#include "joints/touchdistance.h"
#include "model/daska.h"
#include "model/element.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace kastro;

namespace {

// A cabinet 600 wide and 2400 high: two sides, n divider shelves between them.
struct ShelvedCabinet {
    explicit ShelvedCabinet(int shelves)
    {
        element.Initialize(0, 0, 0, 2400, 600, 560, 18);
        left = Tdaska::CreateDaska(&element, 0, 0, 0, 2400, 560, 18);
        Tdaska::CreateDaska(&element, 582, 0, 0, 2400, 560, 18);
        for (int i = 0; i < shelves; ++i) {
            Tdaska* shelf = Tdaska::CreateDaska(&element, 18, 2400.0 * (i + 1) / (shelves + 1), 0, 564, 540, 18);
            shelf->SetSmjer(Horiz);
            shelf->Devider = true;
            list.push_back(shelf);
        }
    }
    TElement element;
    Tdaska* left = nullptr;
    std::vector<Tdaska*> list;
};

void BM_SideTouchList(benchmark::State& state)
{
    ShelvedCabinet cabinet(static_cast<int>(state.range(0)));
    const bool divider = state.range(1) != 0;
    for (auto _ : state) {
        TDaskaPlanesWork work(&cabinet.element);
        work.SetDevider(divider);
        work.BuildTouchList(cabinet.left, 1);
        benchmark::DoNotOptimize(work.TouchArray().size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SideTouchList)->ArgsProduct({{10, 40, 80}, {0, 1}})->Unit(benchmark::kMicrosecond);

void BM_ShelfOverlapBox(benchmark::State& state)
{
    ShelvedCabinet cabinet(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (Tdaska* shelf : cabinet.list)
            benchmark::DoNotOptimize(GetTouchDistance(shelf, shelf, 2));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ShelfOverlapBox)->Arg(10)->Arg(40)->Complexity()->Unit(benchmark::kMicrosecond);

} // namespace
