#pragma once
// Project files the reading benchmarks make: each written once per run into the
// temporary folder and removed at its end, read with its recalculation awaited.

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

namespace kastro::bench {

class TGeneratedProjects {
public:
    TGeneratedProjects() { RegisterProjectFileServices(); }
    ~TGeneratedProjects()
    {
        for (const auto& [name, file] : files_)
            std::filesystem::remove(file);
    }

    // Processor seconds to read the named project and recalculate it; its text is made
    // by `text` the first time the name is asked for. The project goes untimed.
    template <class MakeText>
    double ReadAndRecalculate(const std::string& name, MakeText text)
    {
        std::string& file = files_[name];
        if (file.empty()) {
            file = (std::filesystem::temp_directory_path() / ("kastro_bench_" + name + ".S3D")).string();
            std::ofstream(file, std::ios::binary) << text();
        }
        TElementHolder holder(nullptr);
        holder.MakeCurrent();
        const double start = ProcessCpuSeconds();
        LoadProjectFile(&scene_, file);
        RecalcList.WaitFor();
        return ProcessCpuSeconds() - start;
    }

private:
    TscenaGL scene_{GetMessageManager()};
    std::map<std::string, std::string> files_;
};

// The text of a project of one cabinet, 1000 wide, 720 high and 560 deep, holding
// `children` child elements; `attributes(i)` gives the attributes of the i-th.
template <class ChildAttributes>
std::string CabinetProjectText(int children, ChildAttributes attributes)
{
    std::string text = "\xEF\xBB\xBF<!-- Ver=16-->\r\n<PROJECTFILE VER=\"16\">"
                       "<ELEMENT ENAME=\"Visoki\" EVISINA=\"720\" ESIRINA=\"1000\" EDUBINA=\"560\"><ELMLIST>";
    for (int i = 0; i < children; ++i)
        text += "<ELM " + attributes(i) + "/>";
    return text + "</ELMLIST></ELEMENT></PROJECTFILE>";
}

// Both sizes in the same run: how many times the small one the large one takes.
template <class Read>
void CountRatio(benchmark::State& state, int small, int large, Read read)
{
    double smallSeconds = 0, largeSeconds = 0;
    for (auto _ : state) {
        smallSeconds += read(small);
        largeSeconds += read(large);
    }
    state.counters[std::to_string(large) + "/" + std::to_string(small)] = largeSeconds / smallSeconds;
}

} // namespace kastro::bench
