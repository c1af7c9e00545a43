// The materials window's listing without the window: filling the list of one group of
// 500 materials under a thickness filter, and a search over 5,000 materials in ten groups.

#include "catalogues/matcatalogue.h"
#include "catalogues/materiallisting.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using namespace kastro;

// Groups of materials named "Dekor <n>" with rows of 18 and 25 mm (every third also 36)
// and codes "K<n>-<thickness>".
struct BenchCatalogue {
    // The counter n runs on across the groups, so names and codes stay unique in the whole
    // catalogue: with 500 per group, group 1 starts at "Dekor 500".
    explicit BenchCatalogue(int groups, int perGroup)
    {
        std::filesystem::create_directories(root);
        catalogue = std::make_unique<Tmaterijal>(root.string() + "/");
        int n = 0;
        for (int g = 0; g < groups; ++g) {
            const int group = catalogue->NovaGrupa("Grupa" + std::to_string(g));
            for (int i = 0; i < perGroup; ++i, ++n) {
                TMatTex* entry = catalogue->NoviMaterijal(group, "d" + std::to_string(n) + ".jpg", Iveral, "");
                entry->Materijal().Naziv = "Dekor " + std::to_string(n);
                for (float t : {18.0f, 25.0f, 36.0f}) {
                    // A remainder other than 0 skips the 36 mm row, so materials 0, 3, 6 and so on
                    // have three rows and the others two. In a group of 500 that gives 167
                    // materials with a 36 mm row.
                    if (t == 36.0f && n % 3)
                        continue;
                    TCjDimData* row = entry->Materijal().CijeneIDimenzije().AddNewCjDimData();
                    row->debljina = t;
                    // The cast drops the decimals that std::to_string would print for a float,
                    // giving "K0-18" and not "K0-18.000000".
                    row->sifra = "K" + std::to_string(n) + "-" + std::to_string(int(t));
                }
            }
        }
    }
    ~BenchCatalogue()
    {
        // The catalogue is destroyed while its folder still exists; only then is the folder
        // removed.
        catalogue.reset();
        std::filesystem::remove_all(root);
    }
    // The default initialiser runs before the constructor body, which needs the path at once. The
    // process id keeps two simultaneous runs out of each other's folder.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("bench-matlist-" + std::to_string(getpid()));
    std::unique_ptr<Tmaterijal> catalogue;
};

void BM_FillGroupList500(benchmark::State& state)
{
    BenchCatalogue bench(1, 500);
    const Tmatdata& group = *bench.catalogue->GetFolderMat(0);
    for (auto _ : state) {
        auto thicknesses = GroupThicknessTexts(group);
        auto listed = ListedGroupMaterials(group, 36);
        benchmark::DoNotOptimize(thicknesses);
        benchmark::DoNotOptimize(listed);
    }
}
BENCHMARK(BM_FillGroupList500)->Unit(benchmark::kMillisecond);

void BM_Search5000(benchmark::State& state)
{
    BenchCatalogue bench(10, 500);
    std::vector<const Tmatdata*> groups;
    // The group pointers are gathered before the timed loop, so only the search is measured.
    for (int g = 0; g < bench.catalogue->GroupCount(); ++g)
        groups.push_back(bench.catalogue->GetFolderMat(g));
    for (auto _ : state) {
        auto hits = SearchMaterials(groups, "k4999-3");
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_Search5000)->Unit(benchmark::kMillisecond);

} // namespace
