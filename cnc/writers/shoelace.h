#pragma once
// The turning sense of a point list in the XY plane.

#include "foundation/vectormath.h"

#include <vector>

namespace kastro {

// The shoelace sum: x(i)·y(i+1) − x(i+1)·y(i) over consecutive points, plus the
// closing pair when there are more than two points and the last differs from the
// first. Positive for a counter-clockwise list.
double ShoelaceSum(const std::vector<Vec3f>& points);

} // namespace kastro
