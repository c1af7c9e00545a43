// The element editor's picking on a cabinet of 300 boards: a hover pick draws only
// the move handles, a press pick every board with its pick name. Hover runs on every
// mouse move, so it should cost well under a fifth of a press.

#include "editor/ui/editelement.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/selection.h"
#include "render/ui/glpanel12.h"

#include <benchmark/benchmark.h>

#include "bench/benchapp.h"

#include <memory>
#include <string>

namespace kastro {
namespace {

// An editor open on 300 shelves stacked in a 3 m column, one child element selected
// so that its move handles are drawn.
class EditorBenchView {
public:
    EditorBenchView()
    {
        bench::BenchApp();
        element.Initialize(0, 0, 0, 3000, 600, 560, 18);
        for (int i = 0; i < 300; ++i) {
            Tdaska* board = Tdaska::CreateDaska(&element, 0, i * 10, 0, 560, 600, 8);
            board->SetSmjer(Horiz);
            board->SetNaziv("P" + std::to_string(i));
        }
        child = new TElement(&element);
        child->Initialize(0, 1500, 0, 100, 100, 100, 18);
        editor = std::make_unique<Teditelement>();
        editor->OpenOn(&element, true);
        editor->resize(1000, 700);
        editor->show();
        QApplication::processEvents();
        editor->Selection().SelectOne(child, nullptr);
        editor->Redraw();
        x = editor->Panel()->width() / 2;
        y = editor->Panel()->height() / 2;
    }

    TElement element;
    TElement* child = nullptr;
    std::unique_ptr<Teditelement> editor;
    int x = 0, y = 0;
};

void PickLoop(benchmark::State& state, bool press)
{
    EditorBenchView view;
    int name = -1;
    view.editor->Pick(view.x, view.y, press, name);
    for (auto _ : state)
        benchmark::DoNotOptimize(view.editor->Pick(view.x, view.y, press, name));
    state.counters["boards"] = 300;
}

void BM_EditorHoverPick(benchmark::State& state) { PickLoop(state, false); }
void BM_EditorPressPick(benchmark::State& state) { PickLoop(state, true); }

BENCHMARK(BM_EditorHoverPick)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EditorPressPick)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace kastro
