// One drag step of a cabinet in a free project of 300 kitchen cabinets (20 boards, a
// drawer and handles each) standing in a grid: the hold, the room bounds, the test of
// its boards against every other cabinet's and the corner snap search.
// Aim: below 5 ms a step.

#include "drafting/walls/moveandsnap.h"
#include "drafting/walls/wallservices.h"
#include "foundation/settings.h"
#include "model/holder.h"
#include "model/selection.h"
#include "model/walllist.h"
#include "tests/support/kitchen.h"

#include <benchmark/benchmark.h>

namespace kastro {
namespace {

void DragStepAmongCabinets(benchmark::State& state)
{
    WConfig = std::make_unique<TKastroSettings>("unused.ini", "./");
    RegisterWallServices();
    const int count = int(state.range(0)), perRow = 20;
    auto holder = std::make_unique<TElementHolder>(nullptr);
    holder->MakeCurrent();
    holder->Slaganje = 1;
    holder->ListaZidova().SetSirinaSobe(perRow * 700.0f + 1000);
    holder->ListaZidova().SetDubinaSobe(float(count / perRow + 1) * 800);
    holder->BeginUpdate();
    for (int i = 0; i < count; ++i) {
        TElement* cab = testkitchen::AddCabinet(nullptr, i);
        cab->SetXPos(500 + 700.0 * (i % perRow));
        cab->SetZPos(700 + 800.0 * (i / perRow));
        holder->DodajElement(cab, true);
    }
    holder->EndUpdate();
    TElement* dragged = holder->Elements()[std::size_t(count / 2 + perRow / 2)];
    holder->Selekcija()->AddToList(dragged, nullptr);
    IMoveAndSnap& tool = *holder->MoveAndSnap();
    tool.StartMove();
    Vec3f mouse{};
    const std::vector<TKastroObject*> objects{dragged};
    tool.Move(objects, mouse, 0, {60, 0, 60});
    float step = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tool.Move(objects, mouse, 0, {step, 0, step}));
        step = -step;
    }
    tool.EndMove();
    holder.reset();
    WConfig.reset();
}
BENCHMARK(DragStepAmongCabinets)->Arg(300)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kastro
