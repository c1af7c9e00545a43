// The codes of a project's 500 boards read in one go, as a part list does: each
// board's stored template names its element path, sizes, grain and material code.
// Aim: below 0.1 s.

#include "model/boardprogram.h"
#include "model/codetemplate.h"
#include "tests/support/kitchen.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace kastro {
namespace {

constexpr std::size_t kTemplateBoards = 500;

struct KitchenCodes {
    KitchenCodes() : kitchen(testkitchen::MakeKitchen(30))
    {
        kitchen->CollectDaske(boards);
        if (boards.size() < kTemplateBoards)
            throw std::runtime_error("the kitchen has too few boards");
        boards.resize(kTemplateBoards);
        for (Tdaska* board : boards) {
            board->SetCleanSifra("{%NP%}-%V%x%Š%x%D%-%GD%-%SM%[0]-%TPNE%");
            SetProgram(*board, 0, "%ND%_%VM%x%ŠM%_%SE%");
        }
    }
    std::unique_ptr<TElement> kitchen;
    std::vector<Tdaska*> boards;
};

KitchenCodes& Codes()
{
    static KitchenCodes codes;
    return codes;
}

void BoardCodes(benchmark::State& state)
{
    KitchenCodes& k = Codes();
    for (auto _ : state)
        for (const Tdaska* board : k.boards)
            benchmark::DoNotOptimize(board->GetSifra());
    state.SetItemsProcessed(state.iterations() * std::int64_t(k.boards.size()));
}
BENCHMARK(BoardCodes)->Unit(benchmark::kMillisecond);

void BoardPrograms(benchmark::State& state)
{
    KitchenCodes& k = Codes();
    for (auto _ : state)
        for (const Tdaska* board : k.boards)
            benchmark::DoNotOptimize(BProgram(*board, 0));
    state.SetItemsProcessed(state.iterations() * std::int64_t(k.boards.size()));
}
BENCHMARK(BoardPrograms)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kastro
