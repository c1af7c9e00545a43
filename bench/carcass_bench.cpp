// Carcasses of each kind built from the factory defaults and recalculated through the
// queue, and a kitchen of 30 standing carcasses with two doors each. No joint makers
// or default hardware are registered. Aim: 200 carcasses a second.

#include "construction/carcass/carcassbuilder.h"
#include "construction/carcass/doors.h"
#include "foundation/defaultdata.h"
#include "model/element.h"
#include "model/innerbox.h"
#include "model/recalcqueue.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace kastro {
namespace {

void FactoryDefaults()
{
    ProgramDefaults = {};
    SetFactoryDefaults(ProgramDefaults);
    ProgramDefaults.DefVrata.ruckica = true;
}

void BuildAndRecalculate(benchmark::State& state)
{
    FactoryDefaults();
    const int kind = int(state.range(0));
    for (auto _ : state) {
        std::unique_ptr<TElement> carcass(CreateCarcass(kind, 1));
        RecalcList.WaitFor();
        benchmark::DoNotOptimize(carcass.get());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BuildAndRecalculate)->DenseRange(2, 5)->UseRealTime()->Unit(benchmark::kMillisecond);

// The builder alone: the queued recalculation is dropped with the carcass.
void BuildOnly(benchmark::State& state)
{
    FactoryDefaults();
    const int kind = int(state.range(0));
    for (auto _ : state) {
        std::unique_ptr<TElement> carcass(CreateCarcass(kind, 1));
        benchmark::DoNotOptimize(carcass.get());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BuildOnly)->DenseRange(2, 5)->UseRealTime()->Unit(benchmark::kMillisecond);

void KitchenWithDoors(benchmark::State& state)
{
    FactoryDefaults();
    const int cabinets = int(state.range(0));
    for (auto _ : state) {
        std::vector<std::unique_ptr<TElement>> kitchen;
        for (int i = 0; i < cabinets; ++i) {
            kitchen.emplace_back(CreateCarcass(2, i % 2));
            MinMaxObj = {};
            AddElementVrata(kitchen.back().get(), 0, 0, 2, 0, 0);
        }
        RecalcList.WaitFor();
        benchmark::DoNotOptimize(kitchen.data());
    }
    MinMaxObj = {};
    state.SetItemsProcessed(state.iterations() * cabinets);
}
BENCHMARK(KitchenWithDoors)->Arg(30)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kastro
