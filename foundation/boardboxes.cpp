/*
 * Computes axis-aligned boxes of boards. A board's orientation decides which of its sizes lies
 * along which axis; the eight corners from that are turned, moved to the board's position and
 * reduced to their extent. The element's box merges those of its boards and is shifted once at the
 * end.
 */
#include "foundation/boardboxes.h"

#include "foundation/pointhelpers.h"

#include <algorithm>

namespace kastro {

bool BoardLocalCorners(const TBoardPlacement& board, TBoxCorners& corners)
{
    Vec3f size;
    switch (board.Smjer) {
    case kBoardVertBok:
        // Width runs towards negative Z: a side board 18 thick, 720 long and 560 wide spans X 0 to
        // 18, Y 0 to 720 and Z -560 to 0.
        size = {board.Debljina, board.Visina, -board.Sirina};
        break;
    case kBoardVertFront:
        size = {board.Sirina, board.Visina, board.Debljina};
        break;
    case kBoardHoriz:
        size = {board.Visina, board.Debljina, -board.Sirina};
        break;
    default:
        return false;
    }
    // The bits of i pick the far end on each axis, 4 for X, 2 for Y and 1 for Z; i = 5 gives
    // {size.x, 0, size.z}.
    for (int i = 0; i < 8; ++i)
        corners[i] = {i & 4 ? size.x : 0, i & 2 ? size.y : 0, i & 1 ? size.z : 0};
    return true;
}

void GetBoardBoxFromCorners(const TBoardPlacement& board, const TBoxCorners& corners, TPlanBox& box)
{
    // Starts inside out, so the first corner replaces both limits on each axis.
    box = {1e30f, -1e30f, 1e30f, -1e30f, 1e30f, -1e30f};
    for (Vec3f p : corners) {
        // The three turns do not commute; another order would give a different box for a board
        // turned about more than one axis.
        RotateVectorAboutAxis(p, 0, p, board.XKut);
        RotateVectorAboutAxis(p, 1, p, board.Kut);
        RotateVectorAboutAxis(p, 2, p, board.ZKut);
        p = p + board.Pos;
        box.MinX = std::min(box.MinX, p.x);
        box.MaxX = std::max(box.MaxX, p.x);
        box.MinY = std::min(box.MinY, p.y);
        box.MaxY = std::max(box.MaxY, p.y);
        box.MinZ = std::min(box.MinZ, p.z);
        box.MaxZ = std::max(box.MaxZ, p.z);
    }
}

bool GetRotRectDE(const TBoardPlacement& board, TPlanBox& box)
{
    TBoxCorners corners;
    if (!BoardLocalCorners(board, corners))
        return false;
    GetBoardBoxFromCorners(board, corners, box);
    return true;
}

bool RotEBox(const std::vector<TBoardPlacement>& boards, float elementX, float elementZ, TPlanBox& box)
{
    bool any = false;
    for (const TBoardPlacement& board : boards) {
        TPlanBox b;
        if (!GetRotRectDE(board, b))
            continue;
        if (!any) {
            box = b;
            any = true;
            continue;
        }
        box.MinX = std::min(box.MinX, b.MinX);
        box.MaxX = std::max(box.MaxX, b.MaxX);
        box.MinZ = std::min(box.MinZ, b.MinZ);
        box.MaxZ = std::max(box.MaxZ, b.MaxZ);
    }
    if (any) {
        // Added once, after merging: boards at X 0 to 18 and 582 to 600 in an element at X 1000
        // give 1000 to 1600. Without a box to move, the caller's box stays as it was.
        box.MinX += elementX;
        box.MaxX += elementX;
        box.MinZ += elementZ;
        box.MaxZ += elementZ;
    }
    return any;
}

} // namespace kastro
