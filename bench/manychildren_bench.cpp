// Reading and recalculating a project of one element with thousands of child elements,
// in processor time (the background recalculation included). Every child is named
// when it is read and asks for its siblings' names when its formulas run: with 2,000
// children of one name the names "Polica0" .. "Polica1998" are given, and each of
// 1,000 or 10,000 distinct children has a formula that names its elder sibling. Aim: the
// 10,000 within 10 times the 1,000 (the "10000/1000" counter of DistinctChildrenTenfold).

#include "bench/benchapp.h"
#include "model/holder.h"
#include "model/recalcqueue.h"
#include "projectfiles/projectfile.h"
#include "projectfiles/projectservicesregistration.h"
#include "scene/messagemanager.h"
#include "scene/scene.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace kastro::manychildren {
namespace {

// The project file: a cabinet 1000 wide whose children are each 1/100 of it wide and
// stand beside their elder sibling.
std::string ProjectText(int children, bool oneName)
{
    std::string text = "\xEF\xBB\xBF<!-- Ver=16-->\r\n<PROJECTFILE VER=\"16\">"
                       "<ELEMENT ENAME=\"Visoki\" EVISINA=\"720\" ESIRINA=\"1000\" EDUBINA=\"560\"><ELMLIST>";
    for (int i = 0; i < children; ++i) {
        const std::string name = oneName ? "Polica" : "E" + std::to_string(i);
        text += "<ELM ENAME=\"" + name + "\" EVISINA=\"18\" ESIRINA=\"10\" EDUBINA=\"500\" ESF=\"S/100\"";
        if (!oneName && i > 0)
            text += " EXF=\"E" + std::to_string(i - 1) + ".S*" + std::to_string(i) + "\"";
        text += "/>";
    }
    return text + "</ELMLIST></ELEMENT></PROJECTFILE>";
}

// One file per shape, written once per run and removed at its end.
class TFiles {
public:
    TFiles() { RegisterProjectFileServices(); }
    ~TFiles()
    {
        for (const auto& [key, file] : files_)
            std::filesystem::remove(file);
    }
    const std::string& File(int children, bool oneName)
    {
        std::string& file = files_[{children, oneName}];
        if (file.empty()) {
            file = (std::filesystem::temp_directory_path() /
                    ("kastro_bench_children_" + std::to_string(children) + (oneName ? "_one" : "") + ".S3D"))
                       .string();
            std::ofstream(file, std::ios::binary) << ProjectText(children, oneName);
        }
        return file;
    }
    TscenaGL scene{GetMessageManager()};

private:
    std::map<std::pair<int, bool>, std::string> files_;
};

TFiles& Files()
{
    static TFiles files;
    return files;
}

// Reads the project and waits for its recalculation; the project goes untimed.
double ReadAndRecalculate(int children, bool oneName)
{
    TFiles& files = Files();
    const std::string& file = files.File(children, oneName);
    TElementHolder holder(nullptr);
    holder.MakeCurrent();
    const double start = bench::ProcessCpuSeconds();
    LoadProjectFile(&files.scene, file);
    RecalcList.WaitFor();
    return bench::ProcessCpuSeconds() - start;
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

// Both sizes in the same run: how many times the 1,000 the 10,000 take.
void DistinctChildrenTenfold(benchmark::State& state)
{
    double small = 0, large = 0;
    for (auto _ : state) {
        small += ReadAndRecalculate(1000, false);
        large += ReadAndRecalculate(10000, false);
    }
    state.counters["10000/1000"] = large / small;
}
BENCHMARK(DistinctChildrenTenfold)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kastro::manychildren
