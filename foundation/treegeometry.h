#pragma once
// Points carried through the levels of the cabinet tree (boards in elements in
// elements in the room), one level at a time; millimetres and degrees. The model walks
// its parents and hands each level's placement to these.

#include "foundation/boardorientation.h"
#include "foundation/vectormath.h"

#include <cstdint>
#include <vector>

namespace kastro {

// Where a level sits in its parent: its position and its angles about X, Y and Z (for
// a top element placed in the room the Y angle includes its wall's angle).
struct TTreeLevel {
    Vec3f Pos;
    float XKut = 0, YKut = 0, ZKut = 0;
};

// From the level's own frame into its parent's: turned about X, then Y, then Z (each
// only when not 0), then moved by the position.
void PlaceInParent(Vec3f& point, const TTreeLevel& level);
// Back from the parent's frame: the position taken off, then turned by minus the X,
// minus the Y and minus the Z angle in this order. It undoes PlaceInParent exactly
// when at most one angle is not 0.
void TakeFromParent(Vec3f& point, const TTreeLevel& level);

// Sides of an object for the nearest-neighbour search.
enum TObjectSide { kSideLeft = 0, kSideRight = 1, kSideBottom = 2, kSideTop = 3 };

// A board or child element of the container searched, in the container's order.
struct TNeighbour {
    bool IsBoard = true;
    std::uint8_t TipDaske = 0;
    std::uint8_t Smjer = kBoardVertBok; // boards: side boards and horizontal boards count
    float XPos = 0, YPos = 0;
    float Debljina = 0;        // boards
    float Sirina = 0, Visina = 0; // child elements
};

// The index of the neighbour nearest to `reference` on that side (boards of kinds 5 to
// 7 and of the wrong orientation left out; on equal distances the first wins), or -1.
int FindNearestNeighbour(const std::vector<TNeighbour>& candidates, int side, float reference);

// A board's box in the searched object's parent frame.
struct TNeighbourBox {
    Vec3f Min, Max;
};

// The free space beside a probe point (the object's centre in its parent frame): the
// largest box maximum X not right of the probe (left), or the smallest box minimum X
// not left of it (right), among boxes whose Y and Z ranges hold the probe (ends
// included). Returns false when no box qualifies; `best` is shared across calls.
bool FindFreeSpaceLeft(const std::vector<TNeighbourBox>& boxes, const Vec3f& probe, float& best);
bool FindFreeSpaceRight(const std::vector<TNeighbourBox>& boxes, const Vec3f& probe, float& best);

} // namespace kastro
