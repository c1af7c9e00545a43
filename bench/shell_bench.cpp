/*
 * Times two waits: starting the main routine until its main window is queried, and listing element
 * files in a crowded folder. Each benchmark prepares its own folder under the system temp
 * directory before the timed loop and deletes it afterwards, so neither relies on the other's
 * files.
 */
#include "model/elementlibrary.h"
#include "shell/ui/form1.h"
#include "shell/ui/mainroutine.h"

#include "bench/benchapp.h"
#include "support/testpaths.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

void BM_StartupToShownMainWindow(benchmark::State& state)
{
    kastro::bench::BenchApp();
    const fs::path folder = fs::temp_directory_path() / "kastro_bench_startup";
    // A folder left by an interrupted run has to go first, because fs::copy without an overwrite
    // option fails on files that already exist.
    fs::remove_all(folder);
    fs::copy(TestSourcePath("data"), folder, fs::copy_options::recursive);
    for (auto _ : state) {
        // A named project file skips the start question, which would wait for the user.
        kastro::TMainRoutine routine({{"/tmp/bench.S3D"}, folder.string(), {}, false});
        routine.Start();
        benchmark::DoNotOptimize(routine.MainWindow()->isVisible());
        // Finish runs with the clock stopped, so only start-up is measured.
        state.PauseTiming();
        routine.Finish();
        state.ResumeTiming();
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_StartupToShownMainWindow)->Unit(benchmark::kMillisecond);

void BM_ListLibraryFolder(benchmark::State& state)
{
    const fs::path folder = fs::temp_directory_path() / "kastro_bench_library";
    fs::remove_all(folder);
    fs::create_directories(folder);
    // Odd numbers get ".e3d" and even ones ".E3D", 2,500 of each.
    for (int i = 0; i < 5000; ++i)
        std::ofstream(folder / ("Element " + std::to_string(i) + (i % 2 ? ".e3d" : ".E3D")));
    kastro::TElement_LoadFromDisk library;
    library.Set_BaseFolder(folder.string() + "/");
    for (auto _ : state)
        benchmark::DoNotOptimize(library.FileList("", "*.e3d"));
    fs::remove_all(folder);
}
BENCHMARK(BM_ListLibraryFolder)->Unit(benchmark::kMillisecond);

} // namespace
