// The report tables: every table of a project print of a 40-cabinet kitchen (no
// pictures, no costing or cutting run), target under 50 ms; and sorting a table of
// 10,000 rows on three keys, target under 10 ms.

#include "catalogues/mattexlist.h"
#include "model/daska.h"
#include "model/holder.h"
#include "reports/operationcollectors.h"
#include "reports/cuttingcollectors.h"
#include "reports/projectcollectors.h"
#include "tests/support/kitchen.h"

#include <benchmark/benchmark.h>

#include <random>

namespace kastro {
namespace {

// The test kitchen's boards are of the free board type, which no take-off cuts, so
// only its fronts would reach PARTS (3 per cabinet). Here each board gets the type a
// workshop gives it: 21 cut parts per cabinet, legs and handles left out.
void MakeWorkshopBoard(Tdaska& board)
{
    constexpr int Korpus = 0, Polica = 2, Cokla = 3, Nogica = 5, Ledja = 8, Proizvoljni = 14;
    if (board.TipDaske() != Proizvoljni)
        return;
    // Repeated names are numbered ("Polica1"...).
    const std::string& name = board.Naziv();
    board.SetTipDaske(std::uint8_t(name.starts_with("Polica")   ? Polica
                                   : name.starts_with("CKL")    ? Cokla
                                   : name.starts_with("Nogica") ? Nogica
                                   : name.starts_with("Ledja")  ? Ledja
                                                                : Korpus));
}

void BM_ProjectTablesOfAKitchen(benchmark::State& state)
{
    Materijali().Clear();
    auto* chipboard = new TMatTex("");
    chipboard->Materijal().Naziv = "Iveral bijeli";
    Materijali().Add(chipboard);
    TElementHolder project(nullptr);
    for (int c = 0; c < state.range(0); ++c) {
        std::unique_ptr<TElement> kitchen = testkitchen::MakeKitchen(1);
        std::vector<Tdaska*> boards;
        kitchen->CollectDaske(boards);
        for (Tdaska* board : boards) {
            board->StoreTexIndex(0);
            MakeWorkshopBoard(*board);
        }
        project.DodajElement(kitchen.release());
    }
    int rows = 0;
    for (auto _ : state) {
        TPrintSourceList list;
        TProjectCollector collector(&list, false);
        collector.SetProject(&project);
        collector.Collect(0, -1);
        rows = list.FindSource("PARTS")->frDataSet()->RecordCount();
        ProgramCalcOperacijaCollector().reset();
        ProgramOptimizacijaCollector().reset();
    }
    state.counters["parts"] = rows;  // 21 per cabinet
    Materijali().Clear();
}
BENCHMARK(BM_ProjectTablesOfAKitchen)->Arg(40)->Unit(benchmark::kMillisecond);

void BM_SortTableOnThreeKeys(benchmark::State& state)
{
    std::mt19937 random(7);
    TfrxMyDataSet table;
    table.AddField("NAME", mftString);
    table.AddField("CAT", mftString);
    table.AddField("CODE", mftNumber);
    const char* names[] = {"Bok", "dno", "Polica", "Vrata", "ledja", "Trav"};
    for (int r = 0; r < state.range(0); ++r) {
        const int row = table.AddNewRow();
        SetRowCells(table, row,
                    {QString(names[random() % 6]) + QString::number(random() % 20), QString::number(random() % 50),
                     double(random() % 1000) / 3});
    }
    table.SetIndexFieldNames("NAME,CAT,CODE");
    for (auto _ : state)
        table.MySort();
}
BENCHMARK(BM_SortTableOnThreeKeys)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kastro
