#pragma once
// A rectangle with cut corners in the XY plane, as pockets are drawn on a board plane.

#include "foundation/vectormath.h"

#include <array>

namespace kastro {

// The eight corners of a rectangle w across (x) by h along (y) with corners cut
// by k, turned by the angle in degrees (clockwise for a positive angle) and moved
// to the centre.
std::array<Vec3f, 8> CutCornerRectPoints(const Vec3f& centre, float h, float w, float angle, float k);

// Draws those corners in the plane z = 0 as a line loop and, when filled, as a
// triangle fan too.
void DrawCutCornerRect(const Vec3f& centre, bool fill, float h, float w, float angle, float k);

} // namespace kastro
