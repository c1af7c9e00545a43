// The questions the element formulas ask of an object's neighbours ("OVERLAPXL",
// "OVERLAPXR", "OBJ_LEFT" ...), each over an element of 60 boards: on model elements
// (BM_Model...), and on the kernels alone, where every board's eight corners are
// placed, carried into the object's parent frame and boxed as the model does per
// call. The calls per second are the figures to watch (aim: 20,000).

#include "foundation/boardboxes.h"
#include "foundation/treegeometry.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/treegeometry.h"

#include <benchmark/benchmark.h>

using namespace kastro;

namespace {

constexpr int kHelperBoards = 60;

// A tall cabinet: side boards, shelves and fronts spread along it, some turned.
std::vector<TBoardPlacement> CabinetBoards()
{
    std::vector<TBoardPlacement> boards;
    for (int i = 0; i < kHelperBoards; ++i) {
        TBoardPlacement b;
        b.Smjer = static_cast<std::uint8_t>(i % 3);
        b.Visina = 700;
        b.Sirina = 560;
        b.Debljina = 18;
        b.Pos = {static_cast<float>(i * 40), static_cast<float>(i % 10 * 70), 0};
        b.Kut = i % 7 == 0 ? 90.0f : 0.0f;
        boards.push_back(b);
    }
    return boards;
}

// The boards' boxes in the parent frame of an object placed in the element.
std::vector<TNeighbourBox> BoxesInParentFrame(const std::vector<TBoardPlacement>& boards, const TTreeLevel& element)
{
    std::vector<TNeighbourBox> boxes;
    boxes.reserve(boards.size());
    for (const TBoardPlacement& board : boards) {
        TBoxCorners corners;
        if (!BoardLocalCorners(board, corners))
            continue;
        TNeighbourBox box{{999999, 999999, 999999}, {-999999, -999999, -999999}};
        for (Vec3f p : corners) {
            PlaceInParent(p, {board.Pos, board.XKut, board.Kut, board.ZKut});
            PlaceInParent(p, element);
            TakeFromParent(p, element);
            for (int k = 0; k < 3; ++k) {
                box.Min[k] = std::min(box.Min[k], p[k]);
                box.Max[k] = std::max(box.Max[k], p[k]);
            }
        }
        boxes.push_back(box);
    }
    return boxes;
}

const TTreeLevel kElement{{1200, 0, -600}, 0, 30, 0};
const Vec3f kProbe{1210, 350, -280};

template <bool Left>
void BM_FreeSpace(benchmark::State& state)
{
    const auto boards = CabinetBoards();
    for (auto _ : state) {
        float best = Left ? -999999 : 999999;
        const auto boxes = BoxesInParentFrame(boards, kElement);
        benchmark::DoNotOptimize(Left ? FindFreeSpaceLeft(boxes, kProbe, best)
                                      : FindFreeSpaceRight(boxes, kProbe, best));
        benchmark::DoNotOptimize(best);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_FindNearestObject(benchmark::State& state)
{
    const auto boards = CabinetBoards();
    for (auto _ : state) {
        std::vector<TNeighbour> candidates;
        candidates.reserve(boards.size());
        for (const TBoardPlacement& b : boards)
            candidates.push_back({true, 0, b.Smjer, b.Pos.x, b.Pos.y, b.Debljina, b.Sirina, b.Visina});
        for (int side = kSideLeft; side <= kSideTop; ++side)
            benchmark::DoNotOptimize(FindNearestNeighbour(candidates, side, 1210));
    }
    state.SetItemsProcessed(state.iterations() * 4);
}

// The same questions asked of a model element: a cabinet standing turned in the room
// with 60 boards and a child element (the object asking) between them.
struct ModelCabinet {
    ModelCabinet()
    {
        top.Initialize(1200, 0, -600, 720, 2400, 560, 18);
        top.SetKut(1, 30);
        for (const TBoardPlacement& b : CabinetBoards()) {
            Tdaska* board = Tdaska::CreateDaska(&top, b.Pos.x, b.Pos.y, b.Pos.z, b.Visina, b.Sirina, b.Debljina);
            board->SetSmjer(TSmjerDaske(b.Smjer));
            board->SetKut(1, b.Kut);
        }
        object = new TElement(&top);
        object->Initialize(1210, 0, 0, 700, 20, 560, 18);
    }
    TElement top;
    TElement* object;
};

void BM_ModelFreeSpaceLeft(benchmark::State& state)
{
    ModelCabinet cabinet;
    for (auto _ : state)
        benchmark::DoNotOptimize(GetFreeSpaceLeft(cabinet.object));
    state.SetItemsProcessed(state.iterations());
}

void BM_ModelFreeSpaceRight(benchmark::State& state)
{
    ModelCabinet cabinet;
    for (auto _ : state)
        benchmark::DoNotOptimize(GetFreeSpaceRight(cabinet.object));
    state.SetItemsProcessed(state.iterations());
}

void BM_ModelFindNearestObject(benchmark::State& state)
{
    ModelCabinet cabinet;
    for (auto _ : state)
        for (int side = kSideLeft; side <= kSideTop; ++side)
            benchmark::DoNotOptimize(FindNearestObject(cabinet.object, side));
    state.SetItemsProcessed(state.iterations() * 4);
}

} // namespace

BENCHMARK(BM_ModelFreeSpaceLeft);
BENCHMARK(BM_ModelFreeSpaceRight);
BENCHMARK(BM_ModelFindNearestObject);
BENCHMARK(BM_FreeSpace<true>)->Name("BM_FreeSpaceLeft");
BENCHMARK(BM_FreeSpace<false>)->Name("BM_FreeSpaceRight");
BENCHMARK(BM_FindNearestObject);
