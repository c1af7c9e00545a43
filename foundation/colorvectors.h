#pragma once
// Colour integers (red in the low byte, then green, then blue) and colour vectors of
// 0-to-1 fractions.

#include "foundation/vectormath.h"

namespace kastro {

Vec3f ColorToVector(int color);
// Alpha 1.
Vec4f ColorToVector4(int color);
// Each component times 255, rounded (halves away from zero), its low byte placed.
int Vector3ToColor(const Vec3f& v);
int VectorToColor(const Vec4f& v);

} // namespace kastro
