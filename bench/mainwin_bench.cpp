// The main window over a kitchen of 30 standing carcasses: one drag step of a
// selected cabinet (the moving plane, the move with snapping, the redraw; aim: under
// 16 ms), opening the saved kitchen up to its first frame (aim: under 1 s), and one
// frame and one pick of its 3D view (aim: a pick within 1.5 frames).

#include "construction/carcass/carcassservices.h"
#include "foundation/activewall.h"
#include "foundation/defaultdata.h"
#include "model/element.h"
#include "model/recalcqueue.h"
#include "model/selection.h"
#include "projectfiles/projectservicesregistration.h"
#include "shell/quickelement.h"
#include "shell/ui/form1.h"
#include "shell/ui/form2.h"
#include "shell/ui/opanel.h"
#include "foundation/useralerts.h"

#include "bench/benchapp.h"
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace kastro {
namespace {

struct MainWindowKitchen {
    MainWindowKitchen()
    {
        bench::BenchApp();
        SetFactoryDefaults(ProgramDefaults);
        RegisterProjectFileServices();
        RegisterCarcassConstruction();
        RegisterQuickElementBuilder();
        SetMessageHandler([](const std::string&) {});
        form = std::make_unique<TForm1>();
        form->resize(1280, 800);
        form->show();
        form->NewProjectWindow();
        TElementHolder& holder = *form->ProjectWindow()->Holder();
        ActiveWall = kFreePlacementWall;
        for (int i = 0; i < 30; ++i) {
            TQuickElementRequest request;
            request.CarcassType = 2;
            request.Sizes = {720, 600, 560};
            std::unique_ptr<TElement> cabinet = QuickElementBuilder()->BuildQuickElement(request);
            cabinet->SetXPos(600.0 * (i % 10));
            cabinet->SetZPos(-700.0 * (i / 10));
            holder.DodajElement(cabinet.release(), true);
        }
        RecalcList.WaitFor();
        form->ProjectWindow()->Filename = file;
        form->SaveToFile();
        QApplication::processEvents();
    }
    ~MainWindowKitchen()
    {
        RecalcList.WaitFor();
        form.reset();
        std::filesystem::remove(file);
    }
    const std::string file =
        (std::filesystem::temp_directory_path() / ("kastro_mainwin_bench_" + std::to_string(::getpid()) + ".S3D"))
            .string();
    std::unique_ptr<TForm1> form;
};

void BM_DragStep(benchmark::State& state)
{
    MainWindowKitchen kitchen;
    TForm2& window = *kitchen.form->ProjectWindow();
    TElement* cabinet = window.Holder()->Elements().front();
    window.Holder()->Selekcija()->SelectOne(cabinet, nullptr);
    const int x = window.Scene().Width() / 2, y = window.Scene().Height() / 2;
    window.Panel1MouseDown(Qt::LeftButton, {}, x, y, false);
    // The press decides a move when it finds the selection; a drag step is timed alike.
    MouseMode = MouseMovesObjects;
    int step = 0;
    for (auto _ : state) {
        ++step;
        window.FormMouseMove(Qt::LeftButton, {}, x + step % 40, y + step % 7);
    }
    window.FormMouseUp(Qt::LeftButton, {}, x, y, false);
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenKitchenToFirstFrame(benchmark::State& state)
{
    MainWindowKitchen kitchen;
    const std::string saved = kitchen.file;
    const double cpuBefore = bench::ProcessCpuSeconds();
    for (auto _ : state) {
        kitchen.form->OpenProjectFile(saved);
        RecalcList.WaitFor();
        kitchen.form->ProjectWindow()->Panel1->ReDraw();
    }
    const double cpu = bench::ProcessCpuSeconds() - cpuBefore;
    state.counters["cpu_ms"] = cpu * 1000 / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
BENCHMARK(BM_OpenKitchenToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// One screen frame of the 3D view, the room and every cabinet drawn.
void BM_SceneFrame(benchmark::State& state)
{
    MainWindowKitchen kitchen;
    TForm2& window = *kitchen.form->ProjectWindow();
    for (auto _ : state)
        window.Panel1->ReDraw();
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// One pick in the middle of the view: a pick frame and one pixel read.
void BM_ScenePick(benchmark::State& state)
{
    MainWindowKitchen kitchen;
    TscenaGL& scene = kitchen.form->ProjectWindow()->Scene();
    const int x = scene.Width() / 2, y = scene.Height() / 2;
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.Select(x, y));
}
BENCHMARK(BM_ScenePick)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace kastro
