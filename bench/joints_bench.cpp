// Tokenises a 5,000-line joint macro the way the editor's highlighting walks it; one
// pass over the whole text must stay far below a frame so that typing stays smooth.

#include "joints/macrotokenizer.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace kastro;

namespace {

std::vector<std::string> MacroLines(int count)
{
    static const char* const pattern[] = {
        "[GRUPA1] // holes of the joint",
        "J=0",
        "GB=3",
        "GN=grupa1",
        "GX=OBJ2.MAXX-PARAM1*0.5",
        "GY=IF(OBJ1.Y>100;32;64)",
        "RX1=$1F+0x20+1.5e2",
        "RF1='dowel' { a comment",
        "that ends here } RD1=8",
        "(* one more *) PS1=K1",
        "",
    };
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i)
        lines.emplace_back(pattern[i % std::size(pattern)]);
    return lines;
}

void BM_TokeniseMacro(benchmark::State& state)
{
    TSynKMacroSyn highlighter;
    ConfigureForMacroEditor(highlighter);
    const std::vector<std::string> lines = MacroLines(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int tokens = 0;
        highlighter.ResetRange();
        for (const std::string& line : lines)
            for (highlighter.SetLine(line); !highlighter.GetEol(); highlighter.Next())
                ++tokens;
        benchmark::DoNotOptimize(tokens);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TokeniseMacro)->Arg(1250)->Arg(2500)->Arg(5000)->Complexity()->Unit(benchmark::kMillisecond);

} // namespace
