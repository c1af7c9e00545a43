#pragma once
// Points on Clipper's integer grid, shared by the polygon and contour offsets.
// Only the offset sources include this; Clipper stays out of the public headers.

#include "foundation/vectormath.h"

#include "clipper.hpp"

#include <optional>

namespace kastro {

// The points on the grid: coordinates times scale, rounded half to even. Nothing
// when a coordinate is not a number or lies beyond the grid.
std::optional<ClipperLib::Path> ToGrid(const TAffineVectorList& list, float scale);

// The ring of largest area: the outer boundary when an offset also made holes or
// split the shape; Clipper gives no order among its results. Null when every ring
// is empty.
const ClipperLib::Path* MainRing(const ClipperLib::Paths& rings);

} // namespace kastro
