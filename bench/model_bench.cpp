// Rebuilding the output list of a board outline made of curved parts (10 pieces
// each) on a circle. The cost per part should not grow with the number of parts:
// compare the time per part of the 10- and 100-part outlines.

#include "model/daska.h"
#include "model/rubnetocke.h"
#include "model/tockesystem.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace kastro {
namespace {

void RebuildCurvedOutline(benchmark::State& state)
{
    const int parts = int(state.range(0));
    std::unique_ptr<Tdaska> board(Tdaska::CreateDaska(nullptr, 0, 0, 0, 1000, 1000, 18));
    auto curve = std::make_unique<TrubneTocke>(board.get(), &board->TockeIRupe());
    TrubneTocke& c = *curve;
    board->TockeIRupe().AddCurve(std::move(curve));
    for (int i = 0; i < parts; ++i) {
        const float a = 2 * kPi * float(i) / float(parts);
        c.AddNewTocka(-1, {0.5f + 0.4f * std::cos(a), 0.5f + 0.4f * std::sin(a), 0});
    }
    TrubneTocke::StraightenControlPoints(c.MainPointers());
    for (int i = 0; i < parts; ++i)
        c.GetMainTocka(i)->SetAStyle(Rcurve);
    c.SetMode(RTCurve);
    for (auto _ : state) {
        c.BildOutList();
        benchmark::DoNotOptimize(c.VectorList().data());
    }
    state.counters["distinct vectors"] = double(c.VectorList().size());
    state.SetItemsProcessed(state.iterations() * parts);
}
BENCHMARK(RebuildCurvedOutline)->Arg(10)->Arg(100);

} // namespace
} // namespace kastro
