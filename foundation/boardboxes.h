#pragma once
// Boxes of boards in their element's coordinates, from a board's orientation, sizes,
// angles and position; millimetres and degrees. The model describes its boards with
// TBoardPlacement; the boxes follow the turn order the scene uses (X, then Y, then Z).

#include "foundation/boardorientation.h"
#include "foundation/plangeometry.h"
#include "foundation/vectormath.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kastro {

struct TBoardPlacement {
    std::uint8_t Smjer = kBoardVertBok;
    float Visina = 0, Sirina = 0, Debljina = 0; // length, width, thickness
    Vec3f Pos;
    float XKut = 0, Kut = 0, ZKut = 0;
};

using TBoxCorners = std::array<Vec3f, 8>;

// The eight unturned corners: side boards span thickness x length x -width, front
// boards width x length x thickness, horizontal boards length x thickness x -width.
// False (no box) for orientation Gore.
bool BoardLocalCorners(const TBoardPlacement& board, TBoxCorners& corners);

// Turns each corner by the board's X, Y and Z angles, adds its position and returns
// the extent.
void GetBoardBoxFromCorners(const TBoardPlacement& board, const TBoxCorners& corners, TPlanBox& box);

// The board's box in its element; false for orientation Gore.
bool GetRotRectDE(const TBoardPlacement& board, TPlanBox& box);

// An element's box from its boards: the first board's box, widened in X and Z (not
// Y) by the other boards' (Gore boards left out), moved by the element's X and Z.
// False when no board has a box.
bool RotEBox(const std::vector<TBoardPlacement>& boards, float elementX, float elementZ, TPlanBox& box);

} // namespace kastro
