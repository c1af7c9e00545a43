// The crossing finder over 200 lines and 200 circle arcs on one plane, and the
// rebuild of a dimension's value text. Aims: below 20 ms a run, below 1 ms a text.

#include "drafting/sketch/kotalist.h"
#include "drafting/sketch/plane.h"

#include <benchmark/benchmark.h>

namespace kastro {
namespace {

void CrossingsOf400Segments(benchmark::State& state)
{
    TCShapeCollection collection;
    for (int i = 0; i < 200; ++i) {
        const float x = float(i % 20) * 50, z = float(i / 20) * 50;
        TShapeFactory::AddLine(collection, {x, 0, z}, {x + 120, 0, z + 70});
        TShapeFactory::AddCircle(collection, {x + 25, 0, z + 25}, 40);
    }
    TShapeIntersector intersector(nullptr, &collection);
    for (auto _ : state) {
        intersector.SetActive(true);
        benchmark::DoNotOptimize(intersector.IntersectedPoints().size());
        state.PauseTiming();
        intersector.SetActive(false);
        state.ResumeTiming();
    }
}
BENCHMARK(CrossingsOf400Segments)->Unit(benchmark::kMillisecond);

void DimensionValueText(benchmark::State& state)
{
    TBasePlane plane;
    TShapeLine* line = TShapeFactory::AddLine(plane.ShapeCollection(), {0, 0, 0}, {0.1f, 0, 0});
    TOjectKota* kota = plane.KotaList().AddKota(line->FirstPoint(), line->LastPoint(), 0.02f, "TMeasureKota");
    float x = 100;
    for (auto _ : state) {
        x += 0.01f;
        line->LastPoint()->Position().SetVektor({x, 0, 0});
        kota->Text().SetText(kota->DisplayText());
        benchmark::DoNotOptimize(kota->Text().Outline().Count());
    }
}
BENCHMARK(DimensionValueText)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kastro
