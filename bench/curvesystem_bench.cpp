// The curve-system texts of a kitchen's 600 boards, every tenth with an outline of
// 40 arc points and two cut-outs: writing them all, and reading them all back into
// cleared systems. Aim: below 50 ms each way (a project opens within a second).

#include "foundation/stringlist.h"
#include "model/tockesystem.h"
#include "tests/support/kitchen.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <stdexcept>

namespace kastro {
namespace {

// Both benchmarks share one kitchen, built before the first timed loop: its boards are shaped,
// then their texts stored. Writing serialises the live systems and drops the result. Reading
// clears each system and refills it from its stored text, so the shared boards are changed in
// place and stay so for later runs.
constexpr std::size_t kCurveBoards = 600;

void ShapeRichBoard(Tdaska& board)
{
    TtockeSystem& system = board.TockeIRupe();
    // Points are in board size / 1000, but the cut-out sizes below (60, 40, 20) are passed
    // unscaled.
    const double h = board.Visina() / 1000, w = board.Sirina() / 1000;
    TAffineVectorList ring;
    for (int i = 0; i < 40; ++i) {
        // Point 0 lies at (w, h/2) and point 10 at (w/2, h), so the ellipse touches the board's
        // edges; point 39 stops one step short of repeating the start.
        const double a = 2 * M_PI * i / 40;
        ring.push_back({float(w / 2 + w / 2 * std::cos(a)), float(h / 2 + h / 2 * std::sin(a)), 0});
    }
    system.CreateOutlineFromList(ring);
    TrubneTocke& outline = *system.GetRubne();
    for (int i = 0; i < outline.Count(); ++i)
        outline.GetMainTocka(i)->SetAStyle(Rarc);
    system.DodajKocku({float(w / 3), float(h / 3), 0}, 60, 40);
    system.DodajCircle({float(2 * w / 3), float(2 * h / 3), 0}, 20);
}

struct KitchenBoards {
    KitchenBoards() : kitchen(testkitchen::MakeKitchen(40))
    {
        kitchen->CollectDaske(boards);
        // Without this check, resize would pad the list with null pointers that the loops below
        // dereference.
        if (boards.size() < kCurveBoards)
            throw std::runtime_error("the kitchen has too few boards");
        boards.resize(kCurveBoards);
        for (std::size_t i = 0; i < boards.size(); i += 10)
            ShapeRichBoard(*boards[i]);
        // Runs after the shaping, so the texts include it; texts[i] belongs to boards[i].
        for (Tdaska* board : boards)
            texts.push_back(board->TockeIRupe().GetKastrotString());
    }
    std::unique_ptr<TElement> kitchen;
    std::vector<Tdaska*> boards;
    std::vector<std::string> texts;
};

KitchenBoards& CurveKitchen()
{
    static KitchenBoards kitchen;
    return kitchen;
}

void WriteCurveSystemTexts(benchmark::State& state)
{
    KitchenBoards& k = CurveKitchen();
    for (auto _ : state)
        for (Tdaska* board : k.boards)
            benchmark::DoNotOptimize(board->TockeIRupe().GetKastrotString());
    state.SetItemsProcessed(state.iterations() * std::int64_t(k.boards.size()));
}
BENCHMARK(WriteCurveSystemTexts)->Unit(benchmark::kMillisecond);

void ReadCurveSystemTexts(benchmark::State& state)
{
    KitchenBoards& k = CurveKitchen();
    for (auto _ : state)
        for (std::size_t i = 0; i < k.boards.size(); ++i) {
            TtockeSystem& system = k.boards[i]->TockeIRupe();
            // Clearing is part of the measured time, as is splitting the text.
            system.Clear();
            system.ReadKastroFields(SplitCommaText(k.texts[i]));
        }
    state.SetItemsProcessed(state.iterations() * std::int64_t(k.boards.size()));
}
BENCHMARK(ReadCurveSystemTexts)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kastro
