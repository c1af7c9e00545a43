// The questions the element formulas ask of an object's neighbours ("OVERLAPXL",
// "OVERLAPXR", "OBJ_LEFT" ...), each over an element of 60 boards: every board's
// eight corners are placed, carried into the object's parent frame and boxed, as the
// model does per call. The calls per second are the figures to watch (aim: 20,000).

#include "foundation/boardboxes.h"
#include "foundation/treegeometry.h"

#include <benchmark/benchmark.h>

using namespace kastro;

namespace {

constexpr int kBoards = 60;

// A tall cabinet: side boards, shelves and fronts spread along it, some turned.
std::vector<TBoardPlacement> CabinetBoards()
{
    std::vector<TBoardPlacement> boards;
    for (int i = 0; i < kBoards; ++i) {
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

} // namespace

BENCHMARK(BM_FreeSpace<true>)->Name("BM_FreeSpaceLeft");
BENCHMARK(BM_FreeSpace<false>)->Name("BM_FreeSpaceRight");
BENCHMARK(BM_FindNearestObject);
