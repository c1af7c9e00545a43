// The CNC writers' board work: turning a heavily drilled board with a detailed
// outline onto the table (swap and mirror included; aim under 1 ms for 1,000 holes
// and a 400-point outline), the CNC preview's 128-pixel thumbnails of a 20-board
// element (aim under 100 ms), and a CNC run over a drilled 30-cabinet kitchen for a
// direct writer (woodWOP, machine 0) and a collector writer (Homag woodWOP through
// the NC model, machine 30), counted per board.

#include "cnc/cncclass.h"
#include "cnc/cncclasslist.h"
#include "cnc/cncimagecreator.h"
#include "cnc/cncrun.h"
#include "cnc/cncstartup.h"
#include "cnc/generalcnc.h"
#include "cnc/writers/directwriters.h"
#include "foundation/folders.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "joints/holes.h"
#include "joints/raspored.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/tockesystem.h"
#include "tests/support/kitchen.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>

namespace kastro {
namespace {

class BenchWriter : public TGeneralCNC {
public:
    using TGeneralCNC::TGeneralCNC;
    void WriteFaceHoles(int) override {}
    void WriteCurveStart(const Vec3f&, TBaseCurve&) override {}
    void WriteCurvePoint(const Vec3f&, TBaseCurve&) override {}
    void TransformHolePoint(int, Vec3f&, float, float, float) override {}
};

// groups x holesPerGroup holes on face 0 and an outline of outlinePoints points (a
// rounded shape inside the board), on a 600 x 800 board.
void DrillAndShape(Tdaska& board, int groups, int holesPerGroup, int outlinePoints)
{
    for (int g = 0; g < groups; ++g) {
        TgrupaRupa* group = ListaRupa(board).NewGrupa(rtFree, "");
        group->SetPXF(std::to_string(20 + g % 10 * 50));
        group->SetPYF(std::to_string(20 + g / 10 * 70));
        for (int h = 1; h < holesPerGroup; ++h)
            group->NewRupa();
        for (int h = 0; h < holesPerGroup; ++h)
            group->GetRupa(h)->SetDirectX(float(h % 5) * 8);
        group->Update();
    }
    TAffineVectorList outline;
    for (int k = 0; k < outlinePoints; ++k) {
        const double t = 2 * std::numbers::pi * k / outlinePoints;
        outline.push_back({float(0.3 + 0.29 * std::cos(t)), float(0.4 + 0.39 * std::sin(t)), 0});
    }
    TrubneTocke& rubne = *board.TockeIRupe().GetRubne();
    rubne.SetStraightPoints(outline);
    rubne.SetDoCNC(true);
}

void BM_PrepareDaskaSwapAndMirror(benchmark::State& state)
{
    std::unique_ptr<Tdaska> board{Tdaska::CreateDaska(nullptr, 0, 0, 0, 800, 600, 18)};
    DrillAndShape(*board, 50, 20, 400);
    std::unique_ptr<BenchWriter> writer;
    for (auto _ : state) {
        // A fresh copy each time: making and freeing it is not the work measured.
        state.PauseTiming();
        writer.reset();
        writer = std::make_unique<BenchWriter>(*board, nullptr);
        state.ResumeTiming();
        writer->PrepareDaska(1, !board->RotiranGod);
        benchmark::DoNotOptimize(writer->IsMirorY);
    }
}
BENCHMARK(BM_PrepareDaskaSwapAndMirror)->Unit(benchmark::kMicrosecond);

void BM_PreviewThumbnails(benchmark::State& state)
{
    InitCncClassList();
    auto* kind = const_cast<TCnCClass*>(GetCncClassList()[0].CncClass);
    kind->Create = [](Tdaska& board, TCncMake* driver) { return std::make_unique<BenchWriter>(board, driver); };
    TElement cabinet;
    cabinet.Initialize(0, 0, 0, 720, 600, 560, 18);
    for (int k = 0; k < 20; ++k) {
        Tdaska* board = Tdaska::CreateDaska(&cabinet, 0, 0, 0, 720, 560, 18);
        board->SetTipDaske(0);
        DrillAndShape(*board, 4, 6, 40);
    }
    TCncImageCreator creator;
    creator.SetElement(&cabinet);
    for (auto _ : state) {
        creator.MakeImages(0, 128);
        benchmark::DoNotOptimize(creator.Images().data());
    }
    state.counters["pictures"] = double(creator.Images().size());
    kind->Create = nullptr;
}
BENCHMARK(BM_PreviewThumbnails)->Unit(benchmark::kMillisecond);

void BM_CncRunKitchen(benchmark::State& state)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kastro_cncrun_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "out");
    SetProgramFolders(folder.string() + "/");
    StartCnc();
    RegisterDirectWriters();
    std::unique_ptr<TElement> kitchen = testkitchen::MakeKitchen(30);
    std::vector<Tdaska*> boards;
    kitchen->CollectDaske(boards);
    // two dowel rows on each face of every board
    for (Tdaska* board : boards)
        for (int face : {0, 1})
            for (int row = 0; row < 2; ++row) {
                TgrupaRupa* group = ListaRupa(*board).NewGrupa(rtFree, "");
                group->SetPlane(face);
                group->SetPXF(std::to_string(30 + 40 * row));
                group->SetPYF("37");
                group->NewRupa();
                group->GetRupa(1)->SetDirectX(32);
                group->Update();
            }
    TCncRunSettings settings;
    settings.MachineIndex = int(state.range(0));
    settings.Folder = (folder / "out").string();
    int runBoards = 0;
    for (auto _ : state) {
        const TCncRunResult result = RunCnc({kitchen.get()}, settings);
        runBoards = result.Boards;
        benchmark::DoNotOptimize(result.Files.data());
    }
    state.counters["boards"] = runBoards;
    state.counters["per board"] = benchmark::Counter(double(state.iterations()) * runBoards,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    FinishCnc();
    SetProgramFolders("");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CncRunKitchen)->Arg(0)->Arg(30)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kastro
