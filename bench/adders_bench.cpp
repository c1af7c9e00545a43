// Each automatic adder over a kitchen of 30 standing carcasses from the carcass
// builder, in three runs of ten (one against the back wall, two free standing), in
// a 7 x 4 m room; the accessories are recalculated through the queue. What an adder
// added is taken out again outside the timing. Aim: 100 ms per adder.

#include "construction/adderservices.h"
#include "construction/carcass/carcassbuilder.h"
#include "construction/plinthadder.h"
#include "construction/upstandadder.h"
#include "construction/worktopadder.h"
#include "foundation/defaultdata.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/recalcqueue.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace kastro {
namespace {

constexpr int kRuns = 3, kPerRun = 10;

std::unique_ptr<TElementHolder> AdderKitchen()
{
    ProgramDefaults = {};
    SetFactoryDefaults(ProgramDefaults);
    AdderServices().ActiveRoom = [] { return TRoomExtent{7000, 4000}; };
    auto holder = std::make_unique<TElementHolder>(nullptr);
    holder->MakeCurrent();
    for (int run = 0; run < kRuns; ++run)
        for (int i = 0; i < kPerRun; ++i) {
            TElement* carcass = CreateCarcassWithSizes(PC, 720, 600, 560, 1);
            carcass->SetXPos(600.0 * i);
            carcass->SetZPos(560.0 + 1300 * run);
            holder->DodajElement(carcass, true);
        }
    RecalcList.WaitFor();
    return holder;
}

void RemoveType(TElementHolder& holder, TTipElementa type)
{
    RecalcList.WaitFor();
    const std::vector<TElement*> elements = holder.Elements();
    for (TElement* e : elements)
        if (e->TipElementa == type) {
            holder.RemoveZadani(e);
            delete e;
        }
}

void RunAdder(benchmark::State& state, TTipElementa added, const std::function<void(TElementHolder&)>& adder,
              const std::function<void(TElementHolder&)>& prepare = {})
{
    const std::unique_ptr<TElementHolder> holder = AdderKitchen();
    if (prepare)
        prepare(*holder);
    for (auto _ : state) {
        adder(*holder);
        RecalcList.WaitFor();
        state.PauseTiming();
        RemoveType(*holder, added);
        state.ResumeTiming();
    }
    AdderServices() = {};
}

void Worktops(benchmark::State& state)
{
    RunAdder(state, RP, [](TElementHolder& h) { TRpAdder(&h).AutoRp(0); });
}
BENCHMARK(Worktops)->UseRealTime()->Unit(benchmark::kMillisecond);

void Plinths(benchmark::State& state)
{
    RunAdder(state, ECokla, [](TElementHolder& h) { TCoklaAdder(&h).AutoCokla(3); });
}
BENCHMARK(Plinths)->UseRealTime()->Unit(benchmark::kMillisecond);

void Upstands(benchmark::State& state)
{
    RunAdder(
        state, EZl, [](TElementHolder& h) { TAlzatinaAdder(&h).AutoAlzatina(); },
        [](TElementHolder& h) { TRpAdder(&h).AutoRp(0); });
}
BENCHMARK(Upstands)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kastro
