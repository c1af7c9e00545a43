#pragma once
// The point lists of edge geometry: three single floats per point. Offsets work in
// the XY plane; z carries the depth of a profile level.

#include "foundation/vectormath.h"

#include <vector>

namespace kastro {

using TAffineVectorList = std::vector<Vec3f>;

} // namespace kastro
