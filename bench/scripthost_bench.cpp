// The script host's costs per event: building the program's registry (once per run of
// the program) and a 100-line event script run on an element through the runner, each
// run with a fresh host that compiles, binds and runs it.
#include "foundation/stringlist.h"
#include "model/element.h"
#include "scripting/scriptenginecustom.h"
#include "scripting/scriptregistry.h"
#include "scripting/scriptrunner.h"
#include "scripting/ui/scriptguiimports.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace kastro;

void BM_BuildScriptRegistry(benchmark::State& state)
{
    RegisterScriptGuiImports();
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildScriptRegistry());
}
BENCHMARK(BM_BuildScriptRegistry)->Unit(benchmark::kMillisecond);

// An event script as users write them: a few routines and a main block of assignments,
// branches and loops over the element's name, 100 lines in all.
std::string EventScript()
{
    std::string text = "var s: string;\n    n, i: Integer;\n    x: Double;\n"
                       "function Sirina(a: Integer): Integer;\nbegin\n  Result := a * 2 + 1;\nend;\n"
                       "begin\n  s := E.Naziv;\n  n := 0;\n  x := 0;\n";
    int lines = 11;
    for (int k = 0; lines < 98; ++k, lines += 3)
        text += "  if Length(s) > " + std::to_string(k % 7) + " then n := n + Sirina(" + std::to_string(k) +
                ") else x := x + 0.5;\n  for i := 1 to 3 do\n    n := n + i;\n";
    return text + "  s := s + IntToStr(n);\nend.\n";
}

void BM_EventScriptThroughRunner(benchmark::State& state)
{
    RegisterScriptGuiImports();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kastro_bench_scripthost";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "dogadaj.kps").string();
    std::ofstream(path) << EventScript();
    TElement element;
    element.SetNaziv("Donji element 600");
    // Timing a script that fails to compile would say nothing.
    struct : IScriptMemo {
        void Clear() override { last.clear(); }
        void Add(const std::string& line) override { last = line; }
        std::string last;
    } memo;
    TSriptEngineCustom check;
    check.SetMemo(&memo);
    check.CuElement = &element;
    StringList lines;
    lines.SetText(EventScript());
    check.RunScript(&lines, TRunType::CompileAndRun, path);
    if (memo.last != "Succesfully executed")
        state.SkipWithError(memo.last.c_str());
    for (auto _ : state)
        TScriptRunner::RunScript1(&element, path);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_EventScriptThroughRunner)->Unit(benchmark::kMicrosecond);

} // namespace
