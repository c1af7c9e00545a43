// Building the meshes of boards with holes: the outline and its holes tessellated on
// both faces, the edges bridged between the faces, normals, texture coordinates and
// the outline lines. Reports boards (meshes) per second.

#include "render/curvemeshing.h"
#include "render/meshtesselator.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace kastro {
namespace {

// A rectangle of width w and height h (metres) with rounded corners, wound clockwise.
TAffineVectorList BoardOutline(float w, float h, float r, float z)
{
    TAffineVectorList pts;
    const Vec3f centres[4] = {{r, r, z}, {r, h - r, z}, {w - r, h - r, z}, {w - r, r, z}};
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= 6; ++i) {
            const float a = 1.5f * kPi - float(c) * kPi / 2 - float(i) * (kPi / 2) / 6;
            pts.push_back(centres[c] + Vec3f{std::cos(a) * r, std::sin(a) * r, 0});
        }
    return pts;
}

// A round hole of 24 points, wound the other way.
TAffineVectorList Hole(float cx, float cy, float radius, float z)
{
    TAffineVectorList pts;
    for (int i = 0; i < 24; ++i) {
        const float a = float(i) * 2 * kPi / 24;
        pts.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a), z});
    }
    return pts;
}

void BuildBoard(TKastroMesh& board, float w, float h, float thickness)
{
    TMaterialProxyMesh& mesh = board.Mesh();
    mesh.Clear();
    board.Lines().Clear();
    for (float z : {0.0f, -thickness}) {
        TKonturaList contours;
        contours.NewKontura()->SetPoints(BoardOutline(w, h, 0.01f, z));
        for (int i = 0; i < 4; ++i)
            contours.NewKontura()->SetPoints(Hole(0.05f + 0.1f * float(i), 0.05f, 0.004f, z));
        TMeshTesselator(contours, mesh).Prepare(true);
    }
    TAffineVectorList front = BoardOutline(w, h, 0.01f, 0), back = BoardOutline(w, h, 0.01f, -thickness);
    SplitSharpCorners(front);
    SplitSharpCorners(back);
    TcurveDataArray curves(2);
    curves[0] = {int(mesh.Points().size()), 0, int(front.size())};
    mesh.Points().insert(mesh.Points().end(), front.begin(), front.end());
    curves[1] = {int(mesh.Points().size()), 0, int(back.size())};
    mesh.Points().insert(mesh.Points().end(), back.begin(), back.end());
    BridgeCurves(mesh, nullptr, curves, false);
    mesh.SetBumpDimension(w * 1000, h * 1000);
    mesh.CalcTexCoord(0, 1, false);
    mesh.CalcNormals(false);
    board.Lines().AddEdge(back, true);
    board.Lines().AddEdgeAndConnectToLast(front, true);
}

void BM_BoardMeshes(benchmark::State& state)
{
    TKastroMesh board;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            BuildBoard(board, 0.6f + 0.001f * float(i % 7), 0.72f, 0.018f);
        benchmark::DoNotOptimize(board.Mesh().Points().data());
    }
    state.counters["meshes/s"] = benchmark::Counter(1000.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BoardMeshes)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kastro
