// The drilling that closes every recalculation, over a kitchen of base cabinets:
// four-drill hinge models on every door, rows of eight shelf-pin drills on both
// sides, a joint-made row of holes on each side, every tenth board shaped with two
// cut-outs and the hole check ("DEFPRIRID") on. The first run makes every group; a
// repeat run finds them again. Aim: both under 20 ms for 30 cabinets, linear in the
// number of cabinets.

#include "foundation/defaultdata.h"
#include "joints/drillcalculator.h"
#include "joints/drillinboardchecker.h"
#include "joints/drilllists.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "joints/holes.h"
#include "joints/raspored.h"
#include "tests/support/drillrow.h"
#include "tests/support/kitchen.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace kastro {
namespace {

// A row of holes as a joint macro leaves it, partly off the board.
void AddMacroRow(Tdaska& board)
{
    TgrupaRupa* group = ListaRupa(board).NewGrupa(rtFree, "Spoj");
    group->FCreator = crMacro;
    group->SetPlane(1);
    group->SetByIndex(1, 100);
    for (int i = 1; i < 6; ++i) {
        TBrupa* hole = group->NewRupa();
        hole->FUseParent = UpSelf;
        hole->SetNX(37.0f + 128.0f * float(i));
    }
    group->Update();
}

struct DrilledKitchen {
    explicit DrilledKitchen(int cabinets) : kitchen(testkitchen::MakeKitchen(cabinets))
    {
        RegisterHoleModel();
        ProgramDefaults.DefProjekt.IzbaciRupeIzvanDaske = true;
        std::vector<Tdaska*> boards;
        kitchen->CollectDaske(boards);
        for (std::size_t i = 0; i < boards.size(); ++i) {
            Tdaska& board = *boards[i];
            if (i % 10 == 0 && board.Smjer() != Gore) {
                testkitchen::AddCutOut(board, 0.05f, 0.05f);
                testkitchen::AddCutOut(board, 0.05f, 0.15f);
            }
            if (board.Naziv() == "Vrata")
                testdrills::AddDrillRow(board, board, 0, 4, 32);
            if (board.Naziv() == "LBok" || board.Naziv() == "DBok") {
                testdrills::AddDrillRow(board, board, board.Naziv() == "LBok" ? 1 : 0, 8, 32);
                AddMacroRow(board);
            }
        }
    }

    void DrillAll()
    {
        for (int i = 0; i < kitchen->ElmList().Count(); ++i) {
            TElement& cabinet = *kitchen->ElmList().GetElement(i);
            TDrillCalculator::Drill(cabinet);
            TDrillInBoardChecker::Check(cabinet);
        }
    }

    std::unique_ptr<TElement> kitchen;
};

void BM_DrillFirstRun(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto kitchen = std::make_unique<DrilledKitchen>(int(state.range(0)));
        state.ResumeTiming();
        kitchen->DrillAll();
        state.PauseTiming();
        kitchen.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DrillFirstRun)->Arg(10)->Arg(30)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

void BM_DrillRepeatRun(benchmark::State& state)
{
    DrilledKitchen kitchen(int(state.range(0)));
    kitchen.DrillAll();
    for (auto _ : state)
        kitchen.DrillAll();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DrillRepeatRun)->Arg(10)->Arg(30)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kastro
