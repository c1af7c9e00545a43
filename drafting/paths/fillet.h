#pragma once
// Tangent points for rounding the corner of a polyline with a radius.

#include "foundation/vectormath.h"

namespace kastro {

struct TFilletPoints {
    Vec3f TowardNext;      // on the leg from the corner to the next point
    Vec3f TowardPrevious;  // on the leg from the corner to the previous point
};

// The two points at R / tan(half the corner angle) from Corner along each leg of
// Previous-Corner-Next. Where no fillet exists (a leg of zero length, legs
// pointing the same way, a straight corner) both points are the corner itself.
TFilletPoints GetFilletPoints(Vec3f Corner, Vec3f Previous, Vec3f Next, float R);

} // namespace kastro
