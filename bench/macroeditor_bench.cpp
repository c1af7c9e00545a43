// One step of the joint-macro debugger as the editor runs it after lines change: the
// 300-line text is parsed into the macro and every value line is evaluated against
// one connection of a cabinet side touched by three shelves. It must stay well under
// 20 ms so that typing stays smooth.

#include "joints/macrodebugger.h"
#include "joints/makro.h"
#include "joints/spoj.h"

#include "model/daska.h"
#include "model/element.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace kastro;

namespace {

std::vector<std::string> MacroText(int lineCount)
{
    std::vector<std::string> lines{"[VARIJABLE]", "D=32", "E=D*2", "[JOINT]", "AUTOON=1", "CONNECT=1"};
    for (int group = 1; int(lines.size()) < lineCount; ++group) {
        const std::string n = std::to_string(group);
        for (const std::string& line : std::vector<std::string>{"[GRUPA" + n + "]", "J=0", "GB=2", "GN=grupa" + n, "GX=OBJ2.Y+D*" + n, "GY=E/2+" + n, "GS=8",
              "GK=12", "RX1=" + n, "RY1=D", "RX2=OBJ2.Y", "RY2=E", ""})
            lines.push_back(line);
    }
    return lines;
}

Tdaska* Board(TElement& cabinet, TSmjerDaske direction, double x, double y, double v, double s)
{
    Tdaska* board = Tdaska::CreateDaska(&cabinet, x, y, 0, v, s, 18);
    board->SetSmjer(direction);
    return board;
}

void BM_DebuggerStep(benchmark::State& state)
{
    TElement cabinet;
    cabinet.Initialize(0, 0, 0, 720, 600, 560, 18);
    Tdaska* side = Board(cabinet, VertBok, 0, 0, 720, 560);
    for (int i = 0; i < 3; ++i)
        Board(cabinet, Horiz, 18, 100 + 200 * i, 564, 560);
    Tspoj* joint = Tspoj::CreateFromObj(&cabinet, side, nullptr);
    const std::vector<std::string> text = MacroText(300);
    TMakro& makro = joint->Makro1();
    TMacroDebugger debugger([&text] { return text; });
    debugger.SetMakro(&makro);
    debugger.SetActive(true);
    debugger.SetConnectionIndex(2);
    for (auto _ : state) {
        makro.LoadMakro(text);
        debugger.Run();
        benchmark::DoNotOptimize(debugger.GetLIneValue(10));
    }
    if (debugger.ConnectionCount() != 3)
        state.SkipWithError("the joint does not have three connections");
}
BENCHMARK(BM_DebuggerStep)->Unit(benchmark::kMillisecond);

} // namespace

