// The cost of the model's bindings as a script sees it: one bound property read of a
// board (the loop around it timed apart and taken off), and one script reading five
// properties of every board of a 1,000-board element.
#include "model/daska.h"
#include "model/element.h"
#include "scripting/bindings/scriptobjects.h"
#include "scripting/engine/compiler.h"
#include "scripting/engine/machine.h"
#include "scripting/engine/registry.h"
#include "scripting/scriptregistry.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

namespace {

using namespace kastro;

// CPU seconds of the calling thread: the machine is shared with other programs.
double BindingThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Runs a compiled script with E bound; its CPU seconds, or -1 when it failed.
double RunWithElement(script::Registry& registry, const std::shared_ptr<script::Program>& program, TElement& element)
{
    script::Machine machine(registry, program);
    if (!machine.Load())
        return -1;
    machine.SetVariable("E", ModelObjectValue(machine, &element));
    const double start = BindingThreadSeconds();
    const bool ran = machine.Run();
    return ran ? BindingThreadSeconds() - start : -1;
}

void BM_BoundBoardPropertyRead(benchmark::State& state)
{
    auto registry = BuildScriptRegistry();
    TElement element;
    Tdaska::CreateDaska(&element, 0, 0, 0, 600, 300, 18);
    constexpr int kReads = 1000000;
    const std::string head = "var i: Integer; x: Double; d: Tdaska; begin d := E.ChildDaska.Daska[0]; for i := 1 to " +
        std::to_string(kReads) + " do ";
    const script::CompileResult withRead = script::Compile(*registry, head + "x := d.Visina; end.", {});
    const script::CompileResult bare = script::Compile(*registry, head + "x := 1; end.", {});
    if (!withRead.Ok() || !bare.Ok()) {
        state.SkipWithError("the scripts do not compile");
        return;
    }
    for (auto _ : state) {
        const double with = RunWithElement(*registry, withRead.program, element);
        const double without = RunWithElement(*registry, bare.program, element);
        state.SetIterationTime(std::max(0.0, with - without) / kReads);
    }
}
BENCHMARK(BM_BoundBoardPropertyRead)->UseManualTime()->Unit(benchmark::kNanosecond)->Iterations(5);

void BM_FivePropertiesOfAThousandBoards(benchmark::State& state)
{
    auto registry = BuildScriptRegistry();
    TElement element;
    for (int k = 0; k < 1000; ++k)
        Tdaska::CreateDaska(&element, k, 0, 0, 600, 300, 18);
    const script::CompileResult program = script::Compile(*registry,
        "var i: Integer; x: Double; s: string; d: Tdaska;\n"
        "begin\n"
        "  for i := 0 to E.ChildDaska.Count - 1 do begin\n"
        "    d := E.ChildDaska.Daska[i];\n"
        "    x := d.Visina + d.Sirina + d.Debljina + d.XPos;\n"
        "    s := d.Naziv;\n"
        "  end;\n"
        "end.", {});
    if (!program.Ok()) {
        state.SkipWithError("the script does not compile");
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(RunWithElement(*registry, program.program, element));
}
BENCHMARK(BM_FivePropertiesOfAThousandBoards)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
