#pragma once
// List types of mesh data: positions, texture points and indices, and the face
// normal that every mesh routine shares.

#include "foundation/vectormath.h"

#include <vector>

namespace kastro {

struct TTexPoint {
    float s = 0, t = 0;
};

using TTexPointList = std::vector<TTexPoint>;
using TIntegerList = std::vector<int>;

// Faces wind clockwise: the normal of (p0, p1, p2) is the unit (p2 - p0) x (p1 - p0),
// the zero vector for a degenerate triangle.
inline Vec3f FaceNormal(Vec3f p0, Vec3f p1, Vec3f p2)
{
    return Normalized(Cross(p2 - p0, p1 - p0));
}

} // namespace kastro
