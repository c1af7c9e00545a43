#pragma once
// Offsets of closed contours on Clipper's integer grid: a whole polygon by one
// distance, and an edge contour whose every side has its own distance.

#include "construction/edgegeometry/edgeoperation.h"

#include <vector>

namespace kastro {

// The closed polygon moved by distance (positive outwards), with corners joined as
// joinType asks. The result keeps the input's winding and starts at the point
// nearest the input's first; points within 0.0002 of the one kept before them are
// dropped (the last point always stays). Empty when the offset fails; the input
// itself when the offset leaves no polygon or the input has fewer than two points.
TAffineVectorList OffsetPolygon(const TAffineVectorList& list, TJoinType joinType, float distance);

// A vertex of an edge contour: where it is, and how far the side that ends at the
// next vertex moves.
struct Todata {
    Vec3f cord;
    float Delta = 0;
    int s = 0;
};

// The closed contour (its last point may repeat the first) with each side moved by
// factor times the Delta of the vertex it starts at, cleaned by a union on a grid of
// 0.01 units and moved by (dx, dy). A factor of 0 or less keeps only what no
// inverted loop of the offset covers. Only x and y of the result are set; empty
// when the union fails or leaves nothing.
TAffineVectorList OffsetEdgeContour(const std::vector<Todata>& contour, float factor, float dx, float dy);

} // namespace kastro
