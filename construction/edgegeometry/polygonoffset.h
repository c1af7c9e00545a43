#pragma once
// The offset of a closed polygon by one distance, on Clipper's integer grid.

#include "construction/edgegeometry/edgeoperation.h"

namespace kastro {

// The closed polygon moved by distance (positive outwards), with corners joined as
// joinType asks. The result keeps the input's winding and starts at the point
// nearest the input's first; points within 0.0002 of the one kept before them are
// dropped (the last point always stays). Empty when the offset fails; the input
// itself when the offset leaves no polygon or the input has fewer than two points.
TAffineVectorList OffsetPolygon(const TAffineVectorList& list, TJoinType joinType, float distance);
// The same, but empty where the offset leaves no polygon (an inward offset wider than
// the shape), for callers that must not take the input instead.
TAffineVectorList OffsetPolygonOrNothing(const TAffineVectorList& list, TJoinType joinType, float distance);

} // namespace kastro
