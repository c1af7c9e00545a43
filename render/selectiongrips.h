#pragma once
// Where the 21 grip points of a selection box sit on its axis-aligned box.

#include "foundation/vectormath.h"

#include <array>

namespace kastro {

constexpr int kSelectionGripCount = 21;

// Grips 0..7 are the corners (0 = max x, max y, max z; then round the max-x face
// and the same on the min-x face), 8..11 the edge midpoints of the bottom face,
// 12..15 of the top face, 16..19 of the upright edges, 20 the centre.
std::array<Vec3f, kSelectionGripCount> SelectionGripPositions(Vec3f boxMin, Vec3f boxMax);

} // namespace kastro
