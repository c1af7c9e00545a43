// Every cabinet of a kitchen gets a new height and the recalculation queue works them
// off to idle: formulas of all boards, drawers and handles, with no joints, scripts
// or collision checks registered. Aim: under 100 ms for 30 cabinets, growing linearly.

#include "model/recalcqueue.h"
#include "tests/support/kitchen.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace kastro {
namespace {

// The kitchen's cabinets as the project holds them: each a top element of its own.
// The kitchen must outlive them (its lists still hear of their end).
std::vector<std::unique_ptr<TElement>> TopCabinets(TElement& kitchen)
{
    std::vector<std::unique_ptr<TElement>> cabinets;
    while (kitchen.ElmList().Count() > 0) {
        auto* cabinet = static_cast<TElement*>(kitchen.ElmList().Item(0));
        kitchen.ForgetChild(cabinet);
        kitchen.RemoveChild(cabinet);
        cabinet->SetParent(nullptr);
        cabinets.emplace_back(cabinet);
    }
    return cabinets;
}

void ResizeEveryCabinet(benchmark::State& state)
{
    const std::unique_ptr<TElement> kitchen = testkitchen::MakeKitchen(int(state.range(0)));
    const std::vector<std::unique_ptr<TElement>> cabinets = TopCabinets(*kitchen);
    double height = 720;
    for (auto _ : state) {
        height = height == 720 ? 760 : 720;
        for (const auto& cabinet : cabinets)
            cabinet->SetVisina(height);
        RecalcList.WaitFor();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ResizeEveryCabinet)->Arg(10)->Arg(30)->Arg(60)->Arg(120)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kastro
