// The undo copy of "select all" on a kitchen: duplicating every cabinet's whole tree
// and freeing the copy again. Aim: below 50 ms for 30 cabinets.

#include "tests/support/kitchen.h"

#include <benchmark/benchmark.h>

namespace kastro {
namespace {

void DuplicateAndFreeKitchen(benchmark::State& state)
{
    const std::unique_ptr<TElement> kitchen = testkitchen::MakeKitchen(int(state.range(0)));
    for (auto _ : state) {
        std::unique_ptr<TElement> copy = kitchen->DuplicateElement();
        benchmark::DoNotOptimize(copy.get());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(DuplicateAndFreeKitchen)->Arg(30)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kastro
