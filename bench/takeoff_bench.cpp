// The board and hardware take-off of a seeded kitchen of 300 cabinets (about 6,000
// boards) with merging on, as the costing, the optimiser and the element prices run
// it; reports the groups, pieces and merges. Target: under 0.5 s per take-off.

#include "catalogues/mattexlist.h"
#include "costing/hardwaretakeoff.h"
#include "costing/takeoff.h"
#include "model/potrosni.h"
#include "tests/support/hardware.h"
#include "tests/support/kitchen.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>

namespace kastro {
namespace {

// Carcass chipboard, grained front oak and a back panel material; one edge band.
void FillCatalogues()
{
    Materijali().Clear();
    for (const auto& [name, grain] : {std::pair{"Iveral bijeli", false}, {"Hrast", true}, {"HDF", false}}) {
        auto* material = new TMatTex("");
        material->Materijal().Naziv = name;
        material->Materijal().God = grain;
        Materijali().Add(material);
    }
    PotrosniData().ClearAll();
}

// Cabinet widths drawn from common sizes; carcass boards, doors and backs follow the
// width, fronts take the oak and get banded all round, shelves on their front edge.
void SeedKitchen(TElement& kitchen, const TPotDataRef& band, unsigned seed)
{
    std::mt19937 random(seed);
    const double widths[] = {300, 400, 450, 500, 600, 800, 900};
    const auto bandSides = [&](Tdaska& board, std::initializer_list<int> sides) {
        for (int side : sides) {
            board.Potrosni()->SetTraka(side, band);
            board.Potrosni()->GetTraka(side)->SetStranica(side, true);
        }
    };
    for (int c = 0; c < kitchen.ElmList().Count(); ++c) {
        TElement& cabinet = *kitchen.ElmList().GetElement(c);
        const double w = widths[std::uniform_int_distribution<int>(0, 6)(random)];
        std::vector<TElement*> parts{&cabinet};
        for (int k = 0; k < cabinet.ElmList().Count(); ++k)
            parts.push_back(cabinet.ElmList().GetElement(k));
        for (TElement* part : parts)
            for (int i = 0; i < part->ChildDaska().Count(); ++i) {
                Tdaska& board = *part->ChildDaska().GetDaska(i);
                const std::string& name = board.Naziv();
                board.SetTipDaske(name == "Nogica" ? 5 : board.TipDaske() == 1 ? 1 : 0);
                board.StoreTexIndex(board.TipDaske() == 1 ? 1 : name == "Ledja" ? 2 : 0);
                if (name == "Dno" || name == "Trav1" || name == "Trav2" || name.starts_with("Polica") ||
                    name == "Ojacanje")
                    board.SetFvisina(w - 36);
                if (name == "Ledja")
                    board.SetFsirina(w);
                if (name == "Vrata")
                    board.SetFsirina(w / 2 - 2);
                if (board.TipDaske() == 1)
                    bandSides(board, {0, 1, 2, 3});
                else if (name.starts_with("Polica"))
                    bandSides(board, {2});
            }
    }
}

void BM_KitchenTakeOff(benchmark::State& state)
{
    FillCatalogues();
    TPotDataHandle entry = test::Item(Duzni, "ABS 2 mm", "ABS2");
    entry->data->debljina = 2;
    const TPotDataRef band = test::AddItem(Duzni, std::move(entry));
    std::unique_ptr<TElement> kitchen = testkitchen::MakeKitchen(int(state.range(0)));
    SeedKitchen(*kitchen, band, 20261215);

    int groups = 0, pieces = 0, boards = 0, bands = 0;
    for (auto _ : state) {
        TUtrosak takeOff(true);
        takeOff.GenerirajPotroseno(kitchen.get(), true, 1);
        TPotrosniUtrosak hardware(true);
        hardware.GenerirajPotroseno(kitchen.get());
        groups = takeOff.Count();
        pieces = boards = 0;
        for (int g = 0; g < groups; ++g)
            for (int i = 0; i < takeOff.ListaPovrsina(g)->Count(); ++i) {
                ++pieces;
                boards += takeOff.ListaPovrsina(g)->Povrsina(i)->Kom;
            }
        bands = int(hardware.DuzniList.size());
        benchmark::DoNotOptimize(hardware.GetDuzniDuzina());
    }
    state.counters["groups"] = groups;
    state.counters["pieces"] = pieces;
    state.counters["boards"] = boards;
    state.counters["merges"] = boards - pieces;
    state.counters["band entries"] = bands;
    Materijali().Clear();
    PotrosniData().ClearAll();
}
BENCHMARK(BM_KitchenTakeOff)->Arg(300)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kastro
