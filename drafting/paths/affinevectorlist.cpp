/*
 * Widens a caller's running box by one list, so several lists can be folded into one box.
 */
#include "drafting/paths/affinevectorlist.h"

#include <algorithm>

namespace kastro {

void GrowExtents(const TAffineVectorList& list, Vec3f& min, Vec3f& max)
{
    for (const Vec3f& v : list)
        for (int i = 0; i < 3; ++i) {
            min[i] = std::min(min[i], v[i]);
            max[i] = std::max(max[i], v[i]);
        }
}

} // namespace kastro
