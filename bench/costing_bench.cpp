// Lays out seeded kitchen carcass pieces on 2800 x 2070 sheets with the program-wide
// default set in the deterministic mode, and reports the sheets used beside the half
// sheets among them and the area lower bound (Σ part area / trimmed sheet area); and
// 500 of them with the set's own time limit, which the whole group must keep.

#include "costing/cocut.h"
#include "costing/colist.h"
#include "costing/cutpart.h"
#include "costing/optimizationsets.h"
#include "costing/takeoff.h"
#include "catalogues/mattex.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>

namespace {

using namespace kastro;

constexpr int64_t kCellsPerSheet = 20000;

class Carcass : public TMatTex {
public:
    Carcass() : TMatTex("") { Materijal().Naziv = "Iverica bijela 18"; }
};

// Boards of base and wall cabinets of common widths until `parts` boards are listed.
void AddKitchen(TpovList& group, int parts, unsigned seed)
{
    std::mt19937 random(seed);
    const float widths[] = {300, 400, 450, 500, 600, 800, 900, 1000, 1200};
    int listed = 0;
    const auto add = [&](float w, float h, int n) {
        n = std::min(n, parts - listed);
        if (n > 0)
            group.PovAdd(w, h, n);
        listed += n;
    };
    while (listed < parts) {
        const float w = widths[std::uniform_int_distribution<int>(0, 8)(random)];
        const bool wall = std::uniform_int_distribution<int>(0, 2)(random) == 0;
        const float depth = wall ? 320 : 560, height = wall ? 720 : 720;
        add(depth, height, 2);                 // sides
        add(w - 36, depth, wall ? 2 : 1);      // bottom (and top of a wall cabinet)
        if (!wall)
            add(w - 36, 100, 2);               // rails
        add(w - 37, depth - 20, std::uniform_int_distribution<int>(0, 2)(random));  // shelves
    }
}

// budget: cells per sheet in the deterministic mode; 0 keeps the set's own time limit.
void BM_KitchenLayout(benchmark::State& state, int64_t budget)
{
    const Carcass material;
    TUtrosak takeOff;
    TpovList& group = takeOff.NewGroup(&material, 18, 2800, 2070);
    AddKitchen(group, int(state.range(0)), 20261214);
    const TOptimizationSetup setup = ProgramWideDefaultSetup();
    SetCurrentSetup(&setup);

    int sheets = 0, unplaced = 0;
    double halves = 0, area = 0, seconds = 0;
    for (auto _ : state) {
        TColist co(&group);
        if (budget > 0)
            co.Limit().UseWorkBudget(budget);
        const auto start = std::chrono::steady_clock::now();
        co.CreateList();
        co.DoCo();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        sheets = co.Count();
        unplaced = co.UnplacedCount();
        halves = 0;
        area = 0;
        for (int s = 0; s < sheets; ++s) {
            const TCoCut& sheet = *co.Sheet(s);
            halves += sheet.First->GetPlocaCijelaILIPola() < 1 ? 1 : 0;
            std::vector<const Tcd*> parts;
            sheet.First->GetItemList(parts);
            for (const Tcd* p : parts)
                area += double(p->w) * p->h;
        }
    }
    SetCurrentSetup(nullptr);
    const double trimmed = (2800.0 - setup.Obrubx - setup.ObrubW) * (2070.0 - setup.Obruby - setup.ObrubH);
    state.counters["sheets"] = sheets;
    state.counters["half_sheets"] = halves;
    state.counters["lower_bound"] = std::ceil(area / trimmed);
    state.counters["unplaced"] = unplaced;
    if (budget == 0)
        state.counters["within_time_limit"] = seconds <= EffectiveTimeLimit(setup) ? 1 : 0;
}
BENCHMARK_CAPTURE(BM_KitchenLayout, budget, kCellsPerSheet)
    ->Arg(500)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_KitchenLayout, time_limit, 0)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
