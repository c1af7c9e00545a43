// The offset engine as board meshes use it: a 2 mm band around the four edges of a
// board (offset per profile level, then the corners trimmed), and a rounded bevel
// along a whole outline of n points. Reports boards (or outlines) per second.

#include "construction/edgegeometry/bevel.h"
#include "construction/edgegeometry/radiusoperations.h"
#include "construction/edgegeometry/sidelines.h"
#include "construction/edgegeometry/tedge.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace kastro {
namespace {

constexpr float kThickness = 0.018f;

// An oval board outline filling 0.6 x 0.72, clockwise, of n points.
TAffineVectorList Outline(int n)
{
    TAffineVectorList pts;
    for (int i = 0; i < n; ++i) {
        const float a = -2 * kPi * float(i) / float(n);
        pts.push_back({0.3f + 0.3f * std::cos(a), 0.36f + 0.36f * std::sin(a), 0});
    }
    return pts;
}

// The four edge tracks of the board, each with pointsPerEdge points.
void BandedBoard(TKantSideLines& sides, int pointsPerEdge)
{
    const Vec3f c[] = {{0, 0, 0}, {0, 0.72f, 0}, {0.6f, 0.72f, 0}, {0.6f, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        Tedge* side = sides.NewSide();
        TAffineVectorList track;
        for (int k = 0; k < pointsPerEdge; ++k)
            track.push_back(c[i] + (c[(i + 1) % 4] - c[i]) * (float(k) / float(pointsPerEdge - 1)));
        side->SetVecl(track);
        auto band = std::make_unique<TEdgeRadius>();
        band->SetRadius(0.002f);
        band->SetExtraOffset(0);
        side->OwnEdgeOperation(std::move(band));
    }
}

void BM_EdgeBandAroundBoard(benchmark::State& state)
{
    const int pointsPerEdge = static_cast<int>(state.range(0));
    for (auto _ : state) {
        TKantSideLines sides;
        BandedBoard(sides, pointsPerEdge);
        TKantBevel().DoOffset(&sides, -1, kThickness);
        sides.DoEdgeIntersect();
        benchmark::DoNotOptimize(sides.GetFront());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EdgeBandAroundBoard)->Arg(2)->Arg(40);

void BM_BevelAlongOutline(benchmark::State& state)
{
    const TAffineVectorList outline = Outline(static_cast<int>(state.range(0)));
    TEdgeRadius rounding;
    for (auto _ : state) {
        TSideLines sides;
        Tedge* side = sides.NewSide();
        side->SetVecl(outline);
        side->SetEdgeOperation(&rounding);
        TCurveBevel().DoOffset(&sides, -1, kThickness);
        benchmark::DoNotOptimize(side->Offset().data());
        side->SetEdgeOperation(nullptr);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BevelAlongOutline)->Arg(8)->Arg(100)->Arg(1000);

} // namespace
} // namespace kastro
