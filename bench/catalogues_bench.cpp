// The material catalogue at the size of a large installation: 40 group folders of
// 100 materials with 6 price rows each. Targets: the load under 0.3 s, and the
// lookups of all 4,000 materials by key and by UID under 5 ms.

#include "catalogues/matcatalogue.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace kastro {
namespace {

namespace fs = std::filesystem;

constexpr int kBenchGroups = 40, kBenchMaterialsPerGroup = 100, kBenchRows = 6;

std::string BenchUid(int group, int material)
{
    char uid[33];
    std::snprintf(uid, sizeof uid, "%08x0000400080000000%06x", group, material);
    return uid;
}

// The folder layout, written once per run and removed at its end.
struct TBenchCatalogueFolder {
    fs::path dir;
    ~TBenchCatalogueFolder() { fs::remove_all(dir); }
};

const fs::path& BenchCatalogueRoot()
{
    static const TBenchCatalogueFolder root{[] {
        const fs::path dir = fs::temp_directory_path() / ("kastro_bench_matcat_" + std::to_string(::getpid()));
        for (int g = 0; g < kBenchGroups; ++g) {
            fs::create_directories(dir / ("Grupa" + std::to_string(g)));
            std::ofstream out(dir / ("Grupa" + std::to_string(g)) / "MatDat.MXC", std::ios::binary);
            out << "VER=12\r\nMATCOUNT=" << kBenchMaterialsPerGroup << "\r\nORDER=" << g << "\r\n";
            for (int m = 0; m < kBenchMaterialsPerGroup; ++m) {
                out << "<MAT>\r\nNAZIV=Dekor " << g << "-" << m << "\r\nMUID=" << BenchUid(g, m)
                    << "\r\nPICFILE=D" << m << ".jpg\r\nTEXX=2000\r\nTEXY=2000\r\nTEXZ=2000\r\nTIPMAT=0\r\n"
                    << "MV=2800\r\nMS=2070\r\nUSE_MV_MS=-1\r\nGOD=-1\r\nAMB0=0.5\r\nAMB1=0.5\r\nAMB2=0.5\r\n"
                    << "AMB3=1\r\nDIFU0=0.8\r\nDIFU1=0.8\r\nDIFU2=0.8\r\nDIFU3=1\r\nEMPRMA1=-1.000\r\n"
                    << "SHININESS=20\r\nTWOSIDE=-1\r\nFULLNAME=Dekor iverica\r\nPRODUCER=Egger\r\n";
                for (int r = 0; r < kBenchRows; ++r)
                    out << "<DATA>\r\nDEB=" << 10 + 2 * r << "\r\nCIJENA=" << 12.5 + r << "\r\nSIFRA=S" << g << "-"
                        << m << "-" << r << "\r\nSIRINA=2070\r\nDUZINA=2800\r\nAKTIVAN=-1\r\n<ENDDATA>\r\n";
                out << "<ENDMAT>\r\n";
            }
        }
        return dir;
    }()};
    return root.dir;
}

void BM_LoadFolderLayout(benchmark::State& state)
{
    const std::string root = BenchCatalogueRoot().string();
    for (auto _ : state) {
        Tmaterijal catalogue(root);
        benchmark::DoNotOptimize(catalogue.Materijali().Count());
    }
}
BENCHMARK(BM_LoadFolderLayout)->Unit(benchmark::kMillisecond);

void BM_LookupsByKeyAndUid(benchmark::State& state)
{
    Tmaterijal catalogue(BenchCatalogueRoot().string());
    std::vector<std::string> uids;
    for (int g = 0; g < kBenchGroups; ++g)
        for (int m = 0; m < kBenchMaterialsPerGroup; ++m)
            uids.push_back(BenchUid(g, m));
    const TMatTexList& list = catalogue.Materijali();
    for (auto _ : state) {
        int found = 0;
        for (const std::string& uid : uids)
            found += list.GetIdFromName(uid, false) >= 0 && list.GetIdFromUID(uid, false) >= 0;
        if (found != int(uids.size()))
            state.SkipWithError("a material was not found");
    }
}
BENCHMARK(BM_LookupsByKeyAndUid)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kastro
