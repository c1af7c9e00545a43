// Reading model files: a generated OBJ of 200,000 triangles (a grid of quads with
// coordinates and normals) into a vertex-buffer mesh. Target: under 0.5 s.
#include "scene/import/objfile.h"
#include "render/vboobject.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

constexpr int kColumns = 400, kRows = 250;  // 100,000 quads

// The grid of quads in millimetres.
std::string WriteGridObj()
{
    const std::string path =
        (std::filesystem::temp_directory_path() / ("kastro_bench_grid_" + std::to_string(::getpid()) + ".obj")).string();
    std::ofstream out(path);
    out << "mtllib none.mtl\ng grid\nusemtl Default\n";
    for (int y = 0; y <= kRows; ++y)
        for (int x = 0; x <= kColumns; ++x)
            out << "v " << x * 2.5 << ' ' << y * 2.5 << ' ' << ((x * 7 + y * 3) % 11) * 0.125 << '\n';
    for (int y = 0; y <= kRows; ++y)
        for (int x = 0; x <= kColumns; ++x)
            out << "vt " << x / double(kColumns) << ' ' << y / double(kRows) << '\n';
    out << "vn 0 0 1\n";
    auto id = [](int x, int y) { return y * (kColumns + 1) + x + 1; };
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x) {
            out << 'f';
            for (int corner : {id(x, y), id(x + 1, y), id(x + 1, y + 1), id(x, y + 1)})
                out << ' ' << corner << '/' << corner << "/1";
            out << '\n';
        }
    return path;
}

void BM_ReadObj200kTriangles(benchmark::State& state)
{
    const std::string path = WriteGridObj();
    std::size_t triangles = 0;
    for (auto _ : state) {
        kastro::TOBJFile reader;
        auto mesh = reader.ReadFile(path);
        triangles = mesh->getFace(0)->Indice().size() / 3;
        benchmark::DoNotOptimize(mesh.get());
    }
    state.counters["triangles"] = double(triangles);
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReadObj200kTriangles)->Unit(benchmark::kMillisecond);

} // namespace
