// A kitchen's board meshes: every board banded on all sides and every tenth board
// bevelled with two cut-outs. The build from scratch (all meshes, as when a project
// opens; aim: under 250 ms for 30 cabinets) and the frames per second of drawing it
// through the elements' own pass at 1280 x 720 (aim: at least half the engine's
// 600-box frame rate, bench_render).

#include "model/curveaction.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/rubnetocke.h"
#include "model/tockesystem.h"
#include "render/camera.h"
#include "render/ui/glpanel12.h"
#include "tests/support/boarddrawing.h"
#include "tests/support/kitchen.h"

#include "bench/benchapp.h"
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace kastro {
namespace {

void CollectBoards(TElement& element, std::vector<Tdaska*>& boards)
{
    for (int i = 0; i < element.ChildDaska().Count(); ++i) {
        Tdaska* board = element.ChildDaska().GetDaska(i);
        boards.push_back(board);
        for (int h = 0; h < board->RuckeList().Count(); ++h)
            if (auto* handle = dynamic_cast<Tdaska*>(board->RuckeList().Item(h)))
                boards.push_back(handle);
    }
    for (int i = 0; i < element.ElmList().Count(); ++i)
        CollectBoards(*element.ElmList().GetElement(i), boards);
}

// The kitchen of the aims: bands everywhere, every tenth board bevelled with two
// cut-outs.
struct BenchKitchen {
    explicit BenchKitchen(int cabinets) : kitchen(testkitchen::MakeKitchen(cabinets))
    {
        CollectBoards(*kitchen, boards);
        for (size_t i = 0; i < boards.size(); ++i) {
            Tdaska& board = *boards[i];
            testdrawing::BandAllSides(board, 2, 2);
            board.SetTexIndex(int(i % 3));
            if (i % 10 == 0 && board.TipDaske() != 7) {
                TrubneTocke& outline = *board.TockeIRupe().GetRubne();
                outline.SetMode(RTCurve);
                outline.SetCurveAction(std::make_unique<TBevelAction>(&outline));
                testkitchen::AddCutOut(board, 0.05f, 0.05f);
                testkitchen::AddCutOut(board, 0.05f, 0.15f);
            }
        }
    }
    std::unique_ptr<TElement> kitchen;
    std::vector<Tdaska*> boards;
};

void BM_BuildKitchenMeshes(benchmark::State& state)
{
    BenchKitchen k(int(state.range(0)));
    for (auto _ : state) {
        for (Tdaska* board : k.boards)
            board->BuildGeometry();
    }
    state.counters["boards"] = double(k.boards.size());
}
BENCHMARK(BM_BuildKitchenMeshes)->Arg(30)->Unit(benchmark::kMillisecond);

void BM_KitchenFrame(benchmark::State& state)
{
    bench::BenchApp();
    BenchKitchen k(int(state.range(0)));
    TGLPanel12 panel;
    panel.resize(1280, 720);
    panel.show();
    QApplication::processEvents();

    TGLCamera camera;
    camera.Position().SetDirectVector({9, 3, 9, 1});
    camera.TransformationChanged();
    TbaseRender renderer(&panel);
    renderer.Camera = &camera;
    renderer.ResetCameraTarget();
    renderer.Dummy()->Position().SetDirectVector({9, 0.3f, -0.3f, 1});
    renderer.Dummy()->TransformationChanged();
    renderer.GlobalLight = {0.8f, 0.8f, 0.8f, 1};
    testdrawing::ColourCatalogue catalogue(
        [](int index) { return Vec3f{0.5f + 0.2f * float(index % 3), 0.4f, 0.3f}; });
    SetMaterialCatalogue(&catalogue);
    renderer.ManualRender = [&](TbaseRender& r) { k.kitchen->Redraw(&r); };
    panel.OnDraw = [&](TGLPanel12& p) {
        renderer.FViewPort = {0, 0, p.width(), p.height()};
        renderer.Render();
    };
    panel.ReDraw();  // meshes are built and uploaded at the first frame

    const double cpuBefore = bench::ProcessCpuSeconds();
    for (auto _ : state)
        panel.ReDraw();
    const double cpu = bench::ProcessCpuSeconds() - cpuBefore;
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["cpu_ms"] = cpu * 1000 / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["boards"] = double(k.boards.size());
    SetMaterialCatalogue(nullptr);
}
BENCHMARK(BM_KitchenFrame)->Arg(30)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace kastro
