// Reading and recalculating a project of one element whose child elements each take
// their width from the next one (ESF="E<i+1>.S+1"), in processor time (the background
// recalculation included). Each formula is evaluated once per recalculation and a
// chain on a list of its own, so the 10,000 take about 10 times the 1,000 (the
// "10000/1000" counter of ChainTenfold, aim: under 10), 99,999 (with their element the
// most a file may hold) end without a stack overflow, and a ring of 5,000 (the last
// naming the first) is logged once and ends within a second.

#include "bench/generatedprojects.h"
#include "foundation/log.h"

#include <string>

namespace kastro::formulachains {
namespace {

std::string ProjectText(int children, bool ring)
{
    return bench::CabinetProjectText(children, [&](int i) {
        std::string attributes = "ENAME=\"E" + std::to_string(i) + "\" EVISINA=\"18\" ESIRINA=\"10\" EDUBINA=\"500\"";
        const int next = i + 1 < children ? i + 1 : ring ? 0 : -1;
        if (next >= 0)
            attributes += " ESF=\"E" + std::to_string(next) + ".S+1\"";
        return attributes;
    });
}

double ReadAndRecalculate(int children, bool ring)
{
    static bench::TGeneratedProjects projects;
    return projects.ReadAndRecalculate("chain_" + std::to_string(children) + (ring ? "_ring" : ""),
                                       [&] { return ProjectText(children, ring); });
}

void Chain(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(ReadAndRecalculate(int(state.range(0)), false));
}
BENCHMARK(Chain)->Arg(1000)->Arg(10000)->Arg(99999)->UseManualTime()->Unit(benchmark::kMillisecond);

// How many times the 1,000 the 10,000 take.
void ChainTenfold(benchmark::State& state)
{
    bench::CountRatio(state, 1000, 10000, [](int children) { return ReadAndRecalculate(children, false); });
}
BENCHMARK(ChainTenfold)->Iterations(3)->Unit(benchmark::kMillisecond);

// The ring's warnings per read: one line naming the ring.
void Ring(benchmark::State& state)
{
    int warnings = 0;
    for (auto _ : state) {
        const int before = LogSession::Instance().Count(LogLevel::Warning);
        state.SetIterationTime(ReadAndRecalculate(int(state.range(0)), true));
        warnings += LogSession::Instance().Count(LogLevel::Warning) - before;
    }
    state.counters["warnings"] = benchmark::Counter(warnings, benchmark::Counter::kAvgIterations);
}
BENCHMARK(Ring)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kastro::formulachains
