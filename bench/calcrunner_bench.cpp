// A typical costing template tree (material filters with sheet, cut-length and part
// counts, edge banding, drilling, milling, grooving, gluing, mounting, painting and
// edge processing, a surface and a weight filter) over the take-off of a seeded
// kitchen of 300 cabinets. The full run lays out every material in the optimiser's
// deterministic mode and reports the optimisations it ran; the measuring alone (the
// same tree without sheet and cut-length counts) has a target of 50 ms.

#include "catalogues/mattexlist.h"
#include "costing/calccounters.h"
#include "costing/calcgroups.h"
#include "costing/calcrunner.h"
#include "costing/calctemplates.h"
#include "costing/takeoff.h"
#include "joints/boardedgeprocessing.h"
#include "joints/edgeprocessinglist.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "joints/raspored.h"
#include "model/basecurve.h"
#include "tests/support/kitchen.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>

namespace kastro {
namespace {

// Set as the optimiser's budget before the timed loop and put back to 0 after it, so that it does
// not carry over to later benchmarks.
constexpr std::int64_t kCellsPerSheet = 3000;

// Carcass chipboard (price category 1), oak fronts and a back panel material.
void FillCostingCatalogue()
{
    Materijali().Clear();
    const struct {
        const char* name;
        TTipmaterijala type;
        int category;
    } materials[] = {{"Iveral bijeli", Iveral, 1}, {"Hrast", Fronte, 2}, {"HDF", Iveral, 3}};
    // The order matters: after Clear the materials stand at 0, 1 and 2, the numbers
    // SeedCostedKitchen stores as texture indexes for carcass boards, doors and "Ledja".
    for (const auto& m : materials) {
        auto* material = new TMatTex("");
        material->Materijal().Naziv = m.name;
        material->Materijal().Tip = m.type;
        material->Materijal().KategorijaCijene = m.category;
        Materijali().Add(material);
    }
}

// Widths from common sizes; shelf-pin holes in the sides, a groove for the back,
// handle cut-outs milled in the doors, a rounded front edge on every shelf.
void SeedCostedKitchen(TElement& kitchen, const Tobrada& rounded, unsigned seed)
{
    // A fixed seed repeats the same kitchen from run to run. The standard leaves the
    // distributions' algorithm to the library, so another standard library may give other widths
    // and other counters.
    std::mt19937 random(seed);
    const double widths[] = {300, 400, 450, 500, 600, 800, 900};
    for (int c = 0; c < kitchen.ElmList().Count(); ++c) {
        TElement& cabinet = *kitchen.ElmList().GetElement(c);
        const double w = widths[std::uniform_int_distribution<int>(0, 6)(random)];
        // Takes the cabinet and its direct children only; boards of elements nested deeper keep
        // what MakeKitchen gave them.
        std::vector<TElement*> parts{&cabinet};
        for (int k = 0; k < cabinet.ElmList().Count(); ++k)
            parts.push_back(cabinet.ElmList().GetElement(k));
        for (TElement* part : parts)
            for (int i = 0; i < part->ChildDaska().Count(); ++i) {
                Tdaska& board = *part->ChildDaska().GetDaska(i);
                const std::string& name = board.Naziv();
                // "Nogica" becomes type 5, boards already of type 1 stay so, and the rest become
                // 0. The next line reads the type set here, so the two must keep this order.
                board.SetTipDaske(name == "Nogica" ? 5 : board.TipDaske() == 1 ? 1 : 0);
                board.StoreTexIndex(board.TipDaske() == 1 ? 1 : name == "Ledja" ? 2 : 0);
                if (name == "Dno" || name.starts_with("Trav") || name == "Polica" || name == "Ojacanje")
                    board.SetFvisina(w - 36);
                if (name == "LBok" || name == "DBok") {
                    TgrupaRupa* pins = ListaRupa(board).NewGrupa(-1, "");
                    pins->SetFi(5);
                    for (int h = 0; h < 8; ++h)
                        pins->NewRupa();
                    ListaRupa(board).NewGrupa(rtPila, "");
                }
                // The draw happens only for doors, because && stops at the name test. Adding or
                // removing doors therefore shifts the random sequence, and with it the widths of
                // the cabinets that follow. About half of the doors get a cut-out.
                if (name == "Vrata" && std::uniform_int_distribution<int>(0, 1)(random) == 0) {
                    testkitchen::AddCutOut(board, 0.1f, 0.2f);
                    // The cut-out just added is the last curve, hence CurveCount() - 1; marking it
                    // for CNC has to follow AddCutOut directly.
                    board.TockeIRupe().Curve(board.TockeIRupe().CurveCount() - 1)->SetDoCNC(true);
                }
                if (name == "Polica")
                    ObradaRuba(board).SetObrada(0, const_cast<Tobrada*>(&rounded));
            }
    }
}

// Fronts are banded all round with 2 mm, shelves on their front edge with 0.4 mm.
void BandTheFronts(TUtrosak& takeOff)
{
    // A front is recognised by list number 1 alone, not by its name, so a change in the order of
    // the take-off's lists would band other pieces. Edges that match neither case keep their
    // values.
    for (int g = 0; g < takeOff.Count(); ++g)
        for (int i = 0; i < takeOff.ListaPovrsina(g)->Count(); ++i) {
            Tpovrsina& piece = *takeOff.ListaPovrsina(g)->Povrsina(i);
            TPodaciPovrsine& d = piece.DaData->Povdata.Bdata;
            const bool front = g == 1, shelf = piece.Ime() == "Polica";
            for (std::size_t e = 0; e < 4; ++e)
                if (front || (shelf && e == 0)) {
                    d.TrIndex[e] = 0;
                    d.TrakaDeb[e] = front ? 2 : 0.4f;
                    d.SifraTrake[e] = front ? "ABS-2" : "ABS-04";
                }
        }
}

// Makes an item on the parent's own child list and appends it there. The returned reference lets
// the caller set fields or nest further, as with the drilling count inside the weight filter under
// the fronts; the caller must not delete it.
template <class Item>
Item& Add(TCalcItem& parent)
{
    auto* item = new Item(&parent.Children());
    parent.Children().Add(item);
    return *item;
}

// The tree; `optimised` adds the sheet and cut-length counts.
void BuildTemplateTree(TcalcGroup& group, bool optimised)
{
    auto& carcass = Add<TcalcFilterMaterial>(group);
    carcass.KMC = {1, 1};
    auto& fronts = Add<TcalcFilterMaterial>(group);
    fronts.TipoviMaterijala = "6";
    // Both filters get the same counts, so their results can be compared: two each without the
    // optimiser, four each with it, which makes four or eight TCalcCuting items in the tree.
    for (TcalcFilterMaterial* filter : {&carcass, &fronts}) {
        Add<TCalcCuting>(*filter).QuantityType = qtPartCount;
        Add<TCalcCuting>(*filter).QuantityType = qtsqureMeter;
        if (optimised) {
            Add<TCalcCuting>(*filter).QuantityType = qtSheetCount;
            Add<TCalcCuting>(*filter).QuantityType = qtCutLength;
        }
    }
    Add<TCalcPainting>(fronts);
    Add<TCalcDrilling>(Add<TcalcFilterTezina>(fronts));
    Add<TCalcEdgeing>(group);
    Add<TCalcEdgeing>(Add<TcalcFilterPovrsina>(group)).EdgeThickness = {1, -1};
    Add<TCalcDrilling>(group).DrillDiameter = {-1, 10};
    Add<TCalcMilling>(group);
    Add<TCalcNutanje>(group);
    Add<TCalcGlueing>(group);
    Add<TCalcMounting>(group);
    // The "3" matches the Id that BM_CostingRun gives the rounded edge; change one and the other
    // has to follow.
    Add<TCalcObradaRuba>(group).ObradaTypes = "3";
}

// Prepares catalogue, kitchen, take-off and template tree once, then times only the runner over
// them. Catalogue, group list and optimiser budget are global, so they are reset at the end for
// the next benchmark.
void BM_CostingRun(benchmark::State& state, bool optimised)
{
    FillCostingCatalogue();
    // Declared before the kitchen and so destroyed after it, because the shelves are handed a
    // pointer to the rounded definition.
    TlistaObrada definitions;
    Tobrada& rounded = *definitions.NewObrada("R2");
    rounded.Id = 3;
    std::unique_ptr<TElement> kitchen = testkitchen::MakeKitchen(int(state.range(0)));
    SeedCostedKitchen(*kitchen, rounded, 20261215);
    TUtrosak takeOff(true);
    takeOff.GenerirajPotroseno(kitchen.get(), true, 1);
    // Banding is written into the take-off's pieces, not the boards, so it can only come once
    // GenerirajPotroseno has made them.
    BandTheFronts(takeOff);

    // Empties the global group list first, so that the tree built below is the only one in it.
    FreeCalcGroupList();
    RegisterCalcItemClasses();
    TcalcGroup& group = *GetCalcGroupList().AddNewGroup();
    BuildTemplateTree(group, optimised);
    SetCalcOptimizationBudget(kCellsPerSheet);

    std::int64_t optimisations = 0;
    double seconds = 0;
    for (auto _ : state) {
        // The optimisation count is a running total, so the difference belongs to this iteration.
        // It and the seconds are overwritten on each pass, and the counters report the last one.
        const std::int64_t before = CalcOptimizationsRun();
        const auto start = std::chrono::steady_clock::now();
        TCalcFirstRunner runner(&takeOff, nullptr);
        runner.Calculate();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        optimisations = CalcOptimizationsRun() - before;
    }
    std::vector<TCalcItem*> templates;
    group.GetCalcTemplates(&templates, &TcalcTemplate::Info);
    double priced = 0;
    for (TCalcItem* t : templates)
        priced += static_cast<TcalcTemplate*>(t)->Komada;
    int pieces = 0, boards = 0;
    for (int g = 0; g < takeOff.Count(); ++g)
        for (int i = 0; i < takeOff.ListaPovrsina(g)->Count(); ++i) {
            ++pieces;
            // A piece stands for Kom equal boards: one with Kom 4 adds 1 to the pieces and 4 to
            // the boards.
            boards += takeOff.ListaPovrsina(g)->Povrsina(i)->Kom;
        }
    state.counters["optimisations"] = double(optimisations);
    state.counters["seconds"] = seconds;
    state.counters["pieces"] = pieces;
    state.counters["boards"] = boards;
    state.counters["material lists"] = takeOff.Count();
    SetCalcOptimizationBudget(0);
    FreeCalcGroupList();
    Materijali().Clear();
}
BENCHMARK_CAPTURE(BM_CostingRun, Measuring, false)->Arg(300)->Unit(benchmark::kMillisecond);
// Fixed at one iteration, so the library does not repeat the long run to reach its minimum time.
BENCHMARK_CAPTURE(BM_CostingRun, WithOptimiser, true)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace kastro
