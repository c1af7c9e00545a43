// Loading and saving a project of 30 cabinets (a dozen boards each with hole groups,
// hardware, variables and curves) beside pugixml's raw parse and save of the same
// file, in processor time. A load runs through its final formula pass, which queues
// every cabinet's recalculation; the background queue then working through them is
// timed apart (LoadAndRecalculate). Aim: loading within 3 times the raw parse (the
// "load/parse" counter of LoadAgainstRawParse). A raw parse repeated back to back
// keeps its file and nodes in the processor's cache, which a load, building far more,
// cannot: the ...ColdCaches pair starts each run on caches filled with other data, as
// a user's single load does.

#include "foundation/variables.h"
#include "tests/support/hardware.h"
#include "joints/grupalist.h"
#include "joints/holemodel.h"
#include "catalogues/potrosnidata.h"
#include "model/daska.h"
#include "model/element.h"
#include "bench/benchapp.h"
#include "model/holder.h"
#include "model/potrosni.h"
#include "model/recalcqueue.h"
#include "projectfiles/projectfile.h"
#include "projectfiles/projectservicesregistration.h"
#include "scene/messagemanager.h"
#include "scene/scene.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <pugixml.hpp>
#include <sstream>
#include <vector>

namespace kastro {
namespace {

constexpr int Cabinets = 30, BoardsPerCabinet = 12;

TPotDataRef CatalogueEntry(TTipPotrosnog kind, const std::string& guid)
{
    TPotDataHandle entry = test::Item();
    entry->SetGUID(guid);
    entry->data->fnaziv = guid;
    return test::AddItem(kind, std::move(entry));
}

void BuildKitchen(TElementHolder& holder)
{
    const TPotDataRef band = CatalogueEntry(Duzni, "BAND"), hinge = CatalogueEntry(Komadni, "HINGE");
    for (int c = 0; c < Cabinets; ++c) {
        auto* cabinet = new TElement();
        cabinet->Initialize(c * 600.0, 0, 0, 720, 600, 560, 18);
        cabinet->SetNaziv("Element" + std::to_string(c));
        cabinet->Varijable().Add("Dub=560");
        cabinet->Varijable().Add("Pol=Dub-20");
        cabinet->Potrosni()->AddKomadniByOznaka(hinge, 4, 0);
        holder.DodajElement(cabinet, true);
        for (int b = 0; b < BoardsPerCabinet; ++b) {
            Tdaska* board = Tdaska::CreateDaska(cabinet, 18, b * 50.0, 0, 564, 540, 18);
            board->SetNaziv("Daska" + std::to_string(b));
            board->SetFormula(fiS, "Pol");
            board->Potrosni()->SetTraka(0, band);
            ListaRupa(*board).NewGrupa(0, "Rupe");
        }
    }
}

// The project file written once per run, and the parts of a window to load it into.
struct TBenchProject {
    TBenchProject()
    {
        RegisterProjectFileServices();
        TElementHolder holder(nullptr);
        holder.MakeCurrent();
        BuildKitchen(holder);
        SaveProjectFile(&holder, &scene, file);
        RecalcList.WaitFor();
        bytes = std::filesystem::file_size(file);
    }
    // The file and the copies the save benchmarks write beside it.
    ~TBenchProject()
    {
        for (const char* suffix : {"", ".saved", ".raw"})
            std::filesystem::remove(file + suffix);
    }
    TscenaGL scene{GetMessageManager()};
    const std::string file = (std::filesystem::temp_directory_path() / "kastro_bench_project.S3D").string();
    std::uintmax_t bytes = 0;
};

TBenchProject& Project()
{
    static TBenchProject project;
    return project;
}

// Fills the processor's caches with other data: 64 MB written, far more than any
// core's own cache.
void EvictCaches()
{
    static std::vector<char> other(64 << 20);
    for (std::size_t i = 0; i < other.size(); i += 64)
        ++other[i];
    benchmark::DoNotOptimize(other.data());
}

enum class TCaches { AsLeft, Cold };

// Times the load, and the background recalculation it queued only when asked; the
// queue is always emptied before the project goes.
double LoadOnce(TBenchProject& project, bool withRecalculation = false, TCaches caches = TCaches::AsLeft)
{
    TElementHolder holder(nullptr);
    holder.MakeCurrent();
    if (caches == TCaches::Cold)
        EvictCaches();
    const double start = bench::ProcessCpuSeconds();
    LoadProjectFile(&project.scene, project.file);
    if (withRecalculation)
        RecalcList.WaitFor();
    const double seconds = bench::ProcessCpuSeconds() - start;
    RecalcList.WaitFor();
    return seconds;
}

double ParseOnce(TBenchProject& project, TCaches caches = TCaches::AsLeft)
{
    if (caches == TCaches::Cold)
        EvictCaches();
    const double start = bench::ProcessCpuSeconds();
    pugi::xml_document document;
    document.load_file(project.file.c_str());
    benchmark::DoNotOptimize(document.first_child());
    return bench::ProcessCpuSeconds() - start;
}

void LoadProject(benchmark::State& state)
{
    TBenchProject& project = Project();
    for (auto _ : state)
        state.SetIterationTime(LoadOnce(project));
    state.SetBytesProcessed(std::int64_t(state.iterations() * project.bytes));
}
BENCHMARK(LoadProject)->UseManualTime()->Unit(benchmark::kMillisecond);

void LoadAndRecalculate(benchmark::State& state)
{
    TBenchProject& project = Project();
    for (auto _ : state)
        state.SetIterationTime(LoadOnce(project, true));
    state.SetBytesProcessed(std::int64_t(state.iterations() * project.bytes));
}
BENCHMARK(LoadAndRecalculate)->UseManualTime()->Unit(benchmark::kMillisecond);

void RawParse(benchmark::State& state)
{
    TBenchProject& project = Project();
    for (auto _ : state)
        state.SetIterationTime(ParseOnce(project));
    state.SetBytesProcessed(std::int64_t(state.iterations() * project.bytes));
}
BENCHMARK(RawParse)->UseManualTime()->Unit(benchmark::kMillisecond);

void LoadProjectColdCaches(benchmark::State& state)
{
    TBenchProject& project = Project();
    for (auto _ : state)
        state.SetIterationTime(LoadOnce(project, false, TCaches::Cold));
    state.SetBytesProcessed(std::int64_t(state.iterations() * project.bytes));
}
BENCHMARK(LoadProjectColdCaches)->UseManualTime()->Unit(benchmark::kMillisecond);

void RawParseColdCaches(benchmark::State& state)
{
    TBenchProject& project = Project();
    for (auto _ : state)
        state.SetIterationTime(ParseOnce(project, TCaches::Cold));
    state.SetBytesProcessed(std::int64_t(state.iterations() * project.bytes));
}
BENCHMARK(RawParseColdCaches)->UseManualTime()->Unit(benchmark::kMillisecond);

void SaveProject(benchmark::State& state)
{
    TBenchProject& project = Project();
    TElementHolder holder(nullptr);
    holder.MakeCurrent();
    LoadProjectFile(&project.scene, project.file);
    RecalcList.WaitFor();
    const std::string copy = project.file + ".saved";
    for (auto _ : state)
        SaveProjectFile(&holder, &project.scene, copy);
    state.SetBytesProcessed(std::int64_t(state.iterations() * project.bytes));
}
BENCHMARK(SaveProject)->Unit(benchmark::kMillisecond);

void RawSave(benchmark::State& state)
{
    TBenchProject& project = Project();
    pugi::xml_document document;
    document.load_file(project.file.c_str());
    const std::string copy = project.file + ".raw";
    for (auto _ : state)
        document.save_file(copy.c_str(), "  ");
    state.SetBytesProcessed(std::int64_t(state.iterations() * project.bytes));
}
BENCHMARK(RawSave)->Unit(benchmark::kMillisecond);

// Both in the same run: the ratio of loading to pugixml's parse of the same file.
void LoadAgainstRawParse(benchmark::State& state)
{
    TBenchProject& project = Project();
    double load = 0, parse = 0;
    for (auto _ : state) {
        load += LoadOnce(project);
        parse += ParseOnce(project);
    }
    state.counters["load/parse"] = load / parse;
}
BENCHMARK(LoadAgainstRawParse)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kastro
