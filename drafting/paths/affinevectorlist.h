#pragma once
// The growable list of three-single vectors that flattened figures and curves use.
// The render engine names the same type in render/meshlists.h; both aliases name
// std::vector<Vec3f>, so the lists pass freely between the two layers.

#include "foundation/vectormath.h"

#include <vector>

namespace kastro {

using TAffineVectorList = std::vector<Vec3f>;

// Component-wise minimum and maximum of the list's vectors, widened from what min
// and max hold on entry (so +infinity and -infinity give the list's own extents,
// and an empty list leaves them as they were).
void GrowExtents(const TAffineVectorList& list, Vec3f& min, Vec3f& max);

} // namespace kastro
