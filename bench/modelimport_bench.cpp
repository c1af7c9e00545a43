// Reading model files into vertex-buffer meshes: a generated OBJ of 200,000
// triangles (a grid of quads with coordinates and normals), target under 0.5 s; a
// COLLADA document the size of a typical sample model (4,200 triangles from a
// polylist with positions, normals and texture points) and a VRML97 file of 100,000
// triangles, targets under 0.3 s each.
#include "scene/import/daeimporter.h"
#include "scene/import/objfile.h"
#include "scene/import/vrmlfile.h"
#include "render/vboface.h"
#include "render/vboobject.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// These count quads, not points: the grid has one more point than quads each way, 401 x 251 =
// 100,651 points.
constexpr int kGridColumns = 400, kGridRows = 250;  // 100,000 quads

// The grid of quads in millimetres.
std::string WriteGridObj()
{
    const std::string path =
        (std::filesystem::temp_directory_path() / ("kastro_bench_grid_" + std::to_string(::getpid()) + ".obj")).string();
    std::ofstream out(path);
    out << "mtllib none.mtl\ng grid\nusemtl Default\n";
    // Both bounds are inclusive to reach the far edge. Points go out row by row, x fastest, which
    // is the order the id lambda below counts on. The third coordinate varies from 0 to 1.25 in
    // steps of 0.125, so the surface is not flat: at x = 1, y = 1 it is 10 * 0.125 = 1.25.
    for (int y = 0; y <= kGridRows; ++y)
        for (int x = 0; x <= kGridColumns; ++x)
            out << "v " << x * 2.5 << ' ' << y * 2.5 << ' ' << ((x * 7 + y * 3) % 11) * 0.125 << '\n';
    for (int y = 0; y <= kGridRows; ++y)
        for (int x = 0; x <= kGridColumns; ++x)
            out << "vt " << x / double(kGridColumns) << ' ' << y / double(kGridRows) << '\n';
    out << "vn 0 0 1\n";
    // OBJ numbers its points from 1, hence the final + 1: id(0, 0) is 1, id(0, 1) is 402 and
    // id(400, 250) is 100,651, the last point written.
    auto id = [](int x, int y) { return y * (kGridColumns + 1) + x + 1; };
    for (int y = 0; y < kGridRows; ++y)
        for (int x = 0; x < kGridColumns; ++x) {
            out << 'f';
            // The corners go round the quad, so the first face is 1 2 403 402. Position and
            // texture point share one number because both lists were written in the same order;
            // the closing /1 is the single normal.
            for (int corner : {id(x, y), id(x + 1, y), id(x + 1, y + 1), id(x, y + 1)})
                out << ' ' << corner << '/' << corner << "/1";
            out << '\n';
        }
    // The stream closes when it goes out of scope here, so the file is complete before a caller
    // opens it.
    return path;
}

void BM_ReadObj200kTriangles(benchmark::State& state)
{
    const std::string path = WriteGridObj();
    std::size_t triangles = 0;
    // Reader and mesh are made anew in each pass and freed at its end, so their destruction is
    // part of the measured time.
    for (auto _ : state) {
        kastro::TOBJFile reader;
        auto mesh = reader.ReadFile(path);
        // Three indices make a triangle. Only face 0 is counted, as the file has one group with
        // one material; 200,000 is the figure to expect once each quad is split in two.
        triangles = mesh->getFace(0)->Indice().size() / 3;
        benchmark::DoNotOptimize(mesh.get());
    }
    state.counters["triangles"] = double(triangles);
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReadObj200kTriangles)->Unit(benchmark::kMillisecond);

// The extension is passed with its dot. Files of different formats get different names within one
// process, and the process id separates processes.
std::string BenchModelPath(const char* ext)
{
    return (std::filesystem::temp_directory_path() / ("kastro_bench_model_" + std::to_string(::getpid()) + ext)).string();
}

// A grid of columns x rows quads in a polylist of three inputs.
std::string WriteGridDae(int columns, int rows)
{
    const std::string path = BenchModelPath(".dae");
    std::ofstream out(path);
    out << R"(<?xml version="1.0"?><COLLADA version="1.4.1"><asset><unit meter="0.01"/><up_axis>Y_UP</up_axis></asset>)"
        << R"(<library_geometries><geometry id="grid"><mesh><source id="p"><float_array>)";
    // The document declares Y_UP, so the varying height is the second coordinate here, where the
    // OBJ and VRML grids put it third.
    for (int y = 0; y <= rows; ++y)
        for (int x = 0; x <= columns; ++x)
            out << x * 2.5 << ' ' << ((x * 7 + y * 3) % 11) * 0.125 << ' ' << y * 2.5 << ' ';
    out << R"(</float_array><technique_common><accessor stride="3"/></technique_common></source><source id="n"><float_array>)";
    // The inclusive bound gives one normal per point: for 70 x 30 quads the last i is 30 * 71 + 70
    // = 2200, making 2,201 = 71 * 31 normals.
    for (int i = 0; i <= rows * (columns + 1) + columns; ++i)
        out << "0 1 0 ";
    out << R"(</float_array><technique_common><accessor stride="3"/></technique_common></source><source id="t"><float_array>)";
    for (int y = 0; y <= rows; ++y)
        for (int x = 0; x <= columns; ++x)
            out << x / double(columns) << ' ' << y / double(rows) << ' ';
    // Positions are reached through the vertices element "v", which points to source "p"; normals
    // and texture points name their sources directly. The three offsets fix the order of the
    // numbers for each corner in the p list.
    out << R"(</float_array><technique_common><accessor stride="2"/></technique_common></source>)"
        << R"(<vertices id="v"><input semantic="POSITION" source="#p"/></vertices><polylist count=")" << columns * rows << R"(">)"
        << R"(<input semantic="VERTEX" source="#v" offset="0"/><input semantic="NORMAL" source="#n" offset="1"/>)"
        << R"(<input semantic="TEXCOORD" source="#t" offset="2"/><vcount>)";
    // One corner count per quad, which must agree with the polylist's count attribute.
    for (int i = 0; i < columns * rows; ++i)
        out << "4 ";
    out << "</vcount><p>";
    // COLLADA indices start at 0, so there is no + 1 as in the OBJ grid: with 70 columns id(0, 1)
    // is 71.
    auto id = [columns](int x, int y) { return y * (columns + 1) + x; };
    // Each corner's index is written three times, once per input offset. The same index serves all
    // three because the sources list their points in the same order.
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            for (int corner : {id(x, y), id(x + 1, y), id(x + 1, y + 1), id(x, y + 1)})
                out << corner << ' ' << corner << ' ' << corner << ' ';
    out << R"(</p></polylist></mesh></geometry></library_geometries><library_visual_scenes><visual_scene id="s">)"
        << R"(<node><instance_geometry url="#grid"/></node></visual_scene></library_visual_scenes></COLLADA>)";
    return path;
}

// A VRML97 grid of columns x rows quads.
std::string WriteGridWrl(int columns, int rows)
{
    const std::string path = BenchModelPath(".wrl");
    std::ofstream out(path);
    out << "#VRML V2.0 utf8\nTransform { children [ Shape { appearance Appearance { material Material { diffuseColor 0.8 0.6 0.4 } }\n"
        << "geometry IndexedFaceSet { coord Coordinate { point [\n";
    // The comma after the last point does no harm, since VRML97 treats commas as whitespace.
    for (int y = 0; y <= rows; ++y)
        for (int x = 0; x <= columns; ++x)
            out << x * 2.5 << ' ' << y * 2.5 << ' ' << ((x * 7 + y * 3) % 11) * 0.125 << ",\n";
    out << "] }\ncoordIndex [\n";
    auto id = [columns](int x, int y) { return y * (columns + 1) + x; };
    // Indices start at 0, and -1 closes each polygon, so every quad takes five numbers.
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            out << id(x, y) << ", " << id(x + 1, y) << ", " << id(x + 1, y + 1) << ", " << id(x, y + 1) << ", -1,\n";
    out << "] } } ] }\n";
    return path;
}

// Works for any reader that is default constructible and whose ReadFile returns a smart pointer to
// a mesh with faces. It takes over the file at path and deletes it after the last pass. The file
// is written while the arguments are evaluated, so before timing starts.
template <class Reader>
void BenchReadModel(benchmark::State& state, const std::string& path)
{
    std::size_t triangles = 0;
    for (auto _ : state) {
        Reader reader;
        auto mesh = reader.ReadFile(path);
        triangles = mesh->getFace(0)->Indice().size() / 3;
        benchmark::DoNotOptimize(mesh.get());
    }
    state.counters["triangles"] = double(triangles);
    std::filesystem::remove(path);
}

void BM_ReadDae4200Triangles(benchmark::State& state)
{
    // 70 x 30 = 2,100 quads, two triangles each.
    BenchReadModel<kastro::TDAEModelImporter>(state, WriteGridDae(70, 30));
}
BENCHMARK(BM_ReadDae4200Triangles)->Unit(benchmark::kMillisecond);

void BM_ReadVrml100kTriangles(benchmark::State& state)
{
    // 250 x 200 = 50,000 quads, two triangles each.
    BenchReadModel<kastro::TVRMLFile>(state, WriteGridWrl(250, 200));
}
BENCHMARK(BM_ReadVrml100kTriangles)->Unit(benchmark::kMillisecond);

} // namespace
