#pragma once
// The offset of an edge contour whose every side moves by its own distance,
// cleaned up by a union on Clipper's integer grid.

#include "foundation/vectormath.h"

#include <vector>

namespace kastro {

// A vertex of an edge contour: where it is, and how far the side from it to the
// next vertex moves.
struct Todata {
    Vec3f cord;
    float Delta = 0;
    int s = 0;
};

// The closed contour (its last point may repeat the first) with each side moved by
// factor times the Delta of the vertex it starts at, cleaned by a union on a grid of
// 0.01 units and moved by (dx, dy). With a factor of 0 or less the result is the
// hole the offset leaves in an enclosing rectangle, turned to run anticlockwise.
// Only x and y of the result are set; empty when the union fails or leaves nothing.
TAffineVectorList OffsetEdgeContour(const std::vector<Todata>& contour, float factor, float dx, float dy);

} // namespace kastro
