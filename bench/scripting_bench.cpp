// Script engine speed: the workloads of bench/scripting/ (each also timed as a
// native build by the reference compiler when SCRIPT_BENCH_REFERENCE names the
// folder of those builds, see scripting_reference.sh), one bound host call, and
// an event script compiled and run against a registry of 1,000 declarations.
#include "scripting/engine/compiler.h"
#include "scripting/engine/machine.h"
#include "scripting/engine/registry.h"
#include "support/testpaths.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>

// POSIX leaves this declaration to the program; SecondsOfProgram passes it on so that the native
// builds run in the same environment as the benchmark.
extern char** environ;

namespace {

using namespace kastro::script;

// A file that cannot be opened gives an empty string and no error here, so the outcome is left to
// the compile check in Workload.
std::string ReadWorkload(const std::string& name)
{
    std::ifstream in(std::string(TestSourcePath("bench/scripting/")) + name + ".pas");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Writeln is declared so that the workloads compile, but does nothing: the cost of output stays
// out of the script's time, as /dev/null takes the output of the native builds.
std::unique_ptr<Registry> QuietRegistry()
{
    auto r = std::make_unique<Registry>();
    r->AddRoutine("procedure Writeln(s: string);", [](NativeCall&) {});
    return r;
}

// CPU seconds of the calling thread: the machine is shared, so wall time would
// count the time other programs take.
double ThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The clock starts before the Machine is made, so its set-up counts along with the run; compiling
// does not. A failed run gives -1.
double SecondsOfScript(Registry& registry, const std::shared_ptr<Program>& program)
{
    const double start = ThreadSeconds();
    Machine machine(registry, program);
    if (!machine.Run())
        return -1;
    return ThreadSeconds() - start;
}

// CPU seconds (user and system) of one run of a native program, without a shell.
double SecondsOfProgram(const std::string& path)
{
    pid_t pid;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 1 is the child's standard output; the redirection happens in the child and leaves
    // the benchmark's own output alone.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 1 /* O_WRONLY */, 0);
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    // posix_spawn returns an error number, with 0 for success, and does not search PATH, so path
    // must lead to the program itself.
    const bool started = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!started)
        return -1;
    int status = 0;
    rusage usage{};
    // Reaps the child and fills in the usage of that one process. ThreadSeconds could not serve
    // here, as it sees nothing of another process.
    wait4(pid, &status, 0, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Takes the minimum and not the mean, since other load on the machine tends to add time to a run.
template <class F>
double Fastest(int runs, F f)
{
    double best = 1e9;
    for (int k = 0; k < runs; ++k)
        best = std::min(best, f());
    return best;
}

// The name picks both the .pas file and the native build of the same name. Compiling happens once,
// outside the timing; each iteration gets a fresh Machine, so no variables carry over from the run
// before.
void Workload(benchmark::State& state, const char* name)
{
    auto registry = QuietRegistry();
    const CompileResult compiled = Compile(*registry, ReadWorkload(name), {});
    if (!compiled.Ok()) {
        state.SkipWithError("workload does not compile");
        return;
    }
    for (auto _ : state) {
        Machine machine(*registry, compiled.program);
        if (!machine.Run())
            state.SkipWithError("workload failed");
    }
    const char* reference = std::getenv("SCRIPT_BENCH_REFERENCE");
    if (reference) {
        // The native build's CPU time less a process start's, against the script's.
        const std::string dir = reference;
        // The reference folder must also hold a program called empty, whose time stands for
        // process start. With 1 ms for empty, 21 ms for the native build and 400 ms for the
        // script, native is 20 ms and the ratio 20.
        const double start = Fastest(10, [&] { return SecondsOfProgram(dir + "/empty"); });
        const double native = Fastest(10, [&] { return SecondsOfProgram(dir + "/" + name); }) - start;
        const double script = Fastest(3, [&] { return SecondsOfScript(*registry, compiled.program); });
        state.counters["native_ms"] = native * 1000;
        // A native build as quick as the empty one leaves nothing to divide by; the ratio is then
        // reported as 0.
        state.counters["ratio"] = native > 0 ? script / native : 0;
    }
}

BENCHMARK_CAPTURE(Workload, loops, "loops")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Workload, floats, "floats")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Workload, strings, "strings")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Workload, recursion, "recursion")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Workload, records, "records")->Unit(benchmark::kMillisecond);

struct Counter {
    long long value = 0;
};

// One bound method call per loop turn; the loop alone is timed apart and taken off.
void BoundHostCall(benchmark::State& state)
{
    auto registry = QuietRegistry();
    registry->AddClass("TCounter", "TObject");
    registry->AddMethod("TCounter", "procedure Bump(by: Integer)");
    // Argument 0 of a bound method is the object and the declared parameters follow from 1. The
    // host pointer comes back untyped, so the cast must name the type handed to MakeObject below.
    registry->BindMethod("TCounter", "Bump", [](NativeCall& c) { static_cast<Counter*>(c.Host(0))->value += c.Int(1); });
    registry->AddVariable("C", "TCounter");
    constexpr int kCalls = 1000000;
    // Both scripts share this loop head, so their difference in time is the call alone.
    const std::string loop = "var i: Integer; begin for i := 1 to " + std::to_string(kCalls) + " do ";
    const CompileResult withCall = Compile(*registry, loop + "C.Bump(1); end.", {});
    const CompileResult without = Compile(*registry, loop + "; end.", {});
    Counter counter;
    for (auto _ : state) {
        Machine call(*registry, withCall.program);
        // C has to be set on each new Machine before Run, as the script calls Bump through it. The
        // counter is owned by this function and outlives the machines.
        call.SetVariable("C", call.MakeObject(registry->FindClass("TCounter"), &counter, nullptr));
        const double start = ThreadSeconds();
        call.Run();
        const double withSeconds = ThreadSeconds() - start;
        const double bareSeconds = SecondsOfScript(*registry, without.program);
        // Noise can make the bare loop the slower one, hence the floor at 0. For example, 0.030 s
        // with calls and 0.010 s without give 0.020 s over 1,000,000 calls, or 20 ns each.
        state.SetIterationTime(std::max(0.0, withSeconds - bareSeconds) / kCalls);
    }
    // Adds up over all iterations: five complete runs give 5,000,000, which shows that the calls
    // really reached the host.
    state.counters["calls"] = static_cast<double>(counter.value);
}
// The count is fixed because each iteration reports mere nanoseconds while taking far longer; left
// to itself, the library would ask for a huge number of them.
BENCHMARK(BoundHostCall)->UseManualTime()->Unit(benchmark::kNanosecond)->Iterations(5);

// 1,000 declarations, then a 100-line event script compiled, loaded and run.
void EventScriptAgainstLargeRegistry(benchmark::State& state)
{
    auto registry = QuietRegistry();
    registry->AddClass("TPart", "TObject");
    for (int k = 0; k < 1000; ++k) {
        const std::string n = std::to_string(k);
        // Spreads the declarations evenly, 250 of each kind. The methods get no body, as the
        // script calls nothing but the Helper routines; those have no object, so their first
        // parameter is argument 0.
        switch (k % 4) {
        case 0: registry->AddRoutine("function Helper" + n + "(a: Integer; const s: string): Integer", [](NativeCall& c) { c.ReturnInt(c.Int(0)); }); break;
        case 1: registry->AddProperty("TPart", "Size" + n, "Double", PropAccess::ReadWrite); break;
        case 2: registry->AddMethod("TPart", "procedure Op" + n + "(x: Double)"); break;
        default: registry->AddType("TRec" + n, "record a, b: Integer; c: string; end"); break;
        }
    }
    std::string script = "var total, i: Integer; s: string;\nbegin\n  total := 0;\n";
    for (int line = 0; line < 96; ++line)
        script += "  total := total + Helper" + std::to_string((line * 4) % 1000) + "(" + std::to_string(line) + ", 'x');\n";
    script += "  s := IntToStr(total);\nend.\n";
    // Compiling belongs inside the loop here, since looking names up among the many declarations
    // is part of what is measured; filling the registry is not.
    for (auto _ : state) {
        const CompileResult compiled = Compile(*registry, script, {});
        Machine machine(*registry, compiled.program);
        if (!machine.Run())
            state.SkipWithError("event script failed");
    }
}
BENCHMARK(EventScriptAgainstLargeRegistry)->Unit(benchmark::kMicrosecond);

} // namespace
