#pragma once
// Offsets of open polylines and the doubling of sharp corner points, in the XY plane.

#include "construction/edgegeometry/edgeoperation.h"

namespace kastro {

// The polyline moved by distance to the right-hand side of its direction of travel;
// an inner point moves along the bisector by distance over the cosine of half the
// turn. A point that repeats its neighbour or a turn straight back takes the normal
// of the segment before it. Fewer than two points come back unchanged.
TAffineVectorList OffsetPolyline(const TAffineVectorList& list, float distance);

// Treats the list as closed and inserts a copy of every point whose neighbours lie
// far apart or where the outline turns sharply, so that a mesh can give each side
// of a corner its own normal.
void DoubleCornerPoints(TAffineVectorList& list);

// Replaces the points by their offset: a list whose last point lies within 0.01 of
// its first is offset as a closed polygon (positive outwards) and closed again by
// repeating its new first point (an offset that leaves no polygon leaves an empty
// list); any other as an open polyline.
void DoCurveOffset(TAffineVectorList& points, float distance, TJoinType joinType = jtMiter);

} // namespace kastro
