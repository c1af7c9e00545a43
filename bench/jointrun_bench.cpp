// The joint run of a kitchen: every cabinet's sides joined to its bottom with dowels,
// to its top rail with cams and to its five shelves with line borings, all searching
// their touches; one iteration runs both joint passes of the whole kitchen and lays
// out every hole group again, as a recalculation does. Aim: below 100 ms for 30
// cabinets, linear in the cabinets.

#include "joints/grupalist.h"
#include "tests/support/hardware.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "joints/jointservices.h"
#include "joints/spoj.h"
#include "catalogues/potrosnidata.h"
#include "model/potrosni.h"
#include "tests/support/kitchen.h"
#include "support/testpaths.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace kastro {
namespace {

const std::string MacroFolder = TestSourcePath("tests/data/joints/");

Tdaska* BoardNamed(TElement& cabinet, const std::string& name)
{
    for (int i = 0; i < cabinet.ChildDaska().Count(); ++i)
        if (Tdaska* board = cabinet.ChildDaska().GetDaska(i); board && board->Naziv() == name)
            return board;
    return nullptr;
}

void JoinCarcass(TElement& cabinet)
{
    const auto join = [&](Tdaska* side, Tdaska* other, const char* macro) {
        Tspoj::CreateAndLoad(&cabinet, side, other, MacroFolder + macro, "");
    };
    for (const char* sideName : {"LBok", "DBok"}) {
        Tdaska* side = BoardNamed(cabinet, sideName);
        join(side, BoardNamed(cabinet, "Dno"), "Tipl.KMK");
        join(side, BoardNamed(cabinet, "Trav1"), "Ekscentar.KMK");
        for (int i = 0; i < cabinet.ChildDaska().Count(); ++i)
            if (Tdaska* shelf = cabinet.ChildDaska().GetDaska(i); shelf->Naziv().starts_with("Polica"))
                join(side, shelf, "Raster.KMK");
    }
}

// Lays out every hole group of the tree again; answers the holes there are.
int RelayoutHoles(TElement& element)
{
    int holes = 0;
    for (int i = 0; i < element.ChildDaska().Count(); ++i)
        if (TGrupaList* groups = FindListaRupa(*element.ChildDaska().GetDaska(i))) {
            groups->PoraviReaspored();
            holes += int(groups->CountBrojRupa());
        }
    for (int i = 0; i < element.ElmList().Count(); ++i)
        holes += RelayoutHoles(*element.ElmList().GetElement(i));
    return holes;
}

void AddPiece(const std::string& code)
{
    TPotDataHandle piece = test::Item();
    piece->data->fnaziv = piece->data->oznakaP = code;
    piece->SetGUID("{" + code + "}");
    test::AddItem(Komadni, piece);
}

void RecalculateKitchenJoints(benchmark::State& state)
{
    RegisterJointServices();
    PotrosniData().ClearAll();
    AddPiece("EKS15");
    AddPiece("NOS5");
    const int cabinets = int(state.range(0));
    const std::unique_ptr<TElement> kitchen = testkitchen::MakeKitchen(cabinets);
    for (int i = 0; i < kitchen->ElmList().Count(); ++i)
        JoinCarcass(*kitchen->ElmList().GetElement(i));
    int holes = 0;
    for (auto _ : state) {
        kitchen->RunPredMacro();
        kitchen->RunPostMacro();
        holes = RelayoutHoles(*kitchen);
    }
    if (holes == 0)
        state.SkipWithError("the macros made no holes");
    state.counters["holes"] = holes;
    state.SetComplexityN(cabinets);
    PotrosniData().ClearAll();
}
BENCHMARK(RecalculateKitchenJoints)->Arg(10)->Arg(20)->Arg(30)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kastro
