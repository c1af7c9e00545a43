#pragma once
// Extents of the point lists that flattened figures and curves use.

#include "foundation/vectormath.h"

#include <vector>

namespace kastro {

// Component-wise minimum and maximum of the list's vectors, widened from what min
// and max hold on entry (so +infinity and -infinity give the list's own extents,
// and an empty list leaves them as they were).
void GrowExtents(const TAffineVectorList& list, Vec3f& min, Vec3f& max);

} // namespace kastro
