#pragma once
// Closed inner milling paths of some machines stop short of their start point, so
// that the tool does not cut the loose piece free at the last moment.

#include "foundation/vectormath.h"

namespace kastro {

// Cuts the last s millimetres, measured along the path, off a closed path: the path
// then ends s before its first point. A path not longer than s is left as it is.
void StopPathBefore(TAffineVectorList& path, float s);

} // namespace kastro
