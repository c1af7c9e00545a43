// Ten shelves laid out again in a factory standing carcass and recalculated through
// the queue, as every edit of the add-shelves dialog does, with equal, rounded or
// text spacing; and one drawer built with its front and recalculated. No joint
// makers or default hardware are registered. Aim: a relayout within 20 ms.

#include "construction/carcass/carcassbuilder.h"
#include "construction/drawerbuilder.h"
#include "construction/shelfwork.h"
#include "foundation/defaultdata.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/innerbox.h"
#include "model/recalcqueue.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace kastro {
namespace {

std::unique_ptr<TElement> FactoryCarcass()
{
    ProgramDefaults = {};
    SetFactoryDefaults(ProgramDefaults);
    std::unique_ptr<TElement> carcass(CreateCarcass(2, 0));
    RecalcList.WaitFor();
    // The opening between the sides, the bottom and the top, as the user picks it.
    for (int i = 0; i < carcass->ChildDaska().Count(); ++i) {
        Tdaska* board = carcass->ChildDaska().GetDaska(i);
        for (const char* name : {"BL", "BD", "Podnica", "Plafon"})
            if (board->Naziv() == name)
                board->SetSelected(true);
    }
    return carcass;
}

// Range: 0 equal, 1 equal and rounded, 2 a spacing text.
void RebuildTenShelves(benchmark::State& state)
{
    std::unique_ptr<TElement> carcass = FactoryCarcass();
    TDodavanjePoliceWork work;
    work.SetBrojPolica(10);
    work.SetRounded(state.range(0) == 1);
    work.SetJedankiRazmak(state.range(0) != 2);
    work.SetRaspored("50 +20 10% 6cm");
    work.SetParentElement(carcass.get());
    bool thick = false;
    for (auto _ : state) {
        thick = !thick;
        work.SetDebljina(thick ? 19 : 18);  // one relayout and recalculation
    }
    state.SetItemsProcessed(state.iterations());
    work.Remove();
    RecalcList.WaitFor();
}
BENCHMARK(RebuildTenShelves)->DenseRange(0, 2)->UseRealTime()->Unit(benchmark::kMillisecond);

void BuildDrawer(benchmark::State& state)
{
    std::unique_ptr<TElement> carcass = FactoryCarcass();
    TLadicaBuilder builder;
    builder.MasterE = carcass.get();
    MinMaxObj = {};
    builder.Measure();
    builder.RecalcHeights();
    for (auto _ : state) {
        TElement* drawer = builder.BuildDrawer(carcass.get());
        RecalcList.WaitFor();
        drawer->Obrisi(false);
    }
    state.SetItemsProcessed(state.iterations());
    RecalcList.WaitFor();
    MinMaxObj = {};
}
BENCHMARK(BuildDrawer)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kastro
