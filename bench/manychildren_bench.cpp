// Reading and recalculating a project of one element with thousands of child elements,
// in processor time (the background recalculation included). Every child is named
// when it is read and asks for its siblings' names when its formulas run: with 2,000
// children of one name the names "Polica0" .. "Polica1998" are given, and each of
// 1,000 or 10,000 distinct children has a formula that names its elder sibling. Aim: the
// 10,000 within 10 times the 1,000 (the "10000/1000" counter of DistinctChildrenTenfold).

#include "bench/generatedprojects.h"

#include <string>

namespace kastro::manychildren {
namespace {

// The project file: a cabinet 1000 wide whose children are each 1/100 of it wide and
// stand beside their elder sibling.
std::string ProjectText(int children, bool oneName)
{
    return bench::CabinetProjectText(children, [&](int i) {
        const std::string name = oneName ? "Polica" : "E" + std::to_string(i);
        std::string attributes = "ENAME=\"" + name + "\" EVISINA=\"18\" ESIRINA=\"10\" EDUBINA=\"500\" ESF=\"S/100\"";
        if (!oneName && i > 0)
            attributes += " EXF=\"E" + std::to_string(i - 1) + ".S*" + std::to_string(i) + "\"";
        return attributes;
    });
}

double ReadAndRecalculate(int children, bool oneName)
{
    static bench::TGeneratedProjects projects;
    return projects.ReadAndRecalculate("children_" + std::to_string(children) + (oneName ? "_one" : ""),
                                       [&] { return ProjectText(children, oneName); });
}

void SameNamedChildren(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(ReadAndRecalculate(int(state.range(0)), true));
}
BENCHMARK(SameNamedChildren)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond);

void DistinctChildren(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(ReadAndRecalculate(int(state.range(0)), false));
}
BENCHMARK(DistinctChildren)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

// How many times the 1,000 the 10,000 take.
void DistinctChildrenTenfold(benchmark::State& state)
{
    bench::CountRatio(state, 1000, 10000, [](int children) { return ReadAndRecalculate(children, false); });
}
BENCHMARK(DistinctChildrenTenfold)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kastro::manychildren
