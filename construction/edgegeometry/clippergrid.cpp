#include "construction/edgegeometry/clippergrid.h"

#include <cmath>

namespace kastro {

using ClipperLib::cInt;
using ClipperLib::Path;
using ClipperLib::Paths;

std::optional<Path> ToGrid(const TAffineVectorList& list, float scale)
{
    Path path;
    path.reserve(list.size());
    for (const Vec3f& p : list) {
        const float x = p.x * scale, y = p.y * scale;
        if (!std::isfinite(x) || !std::isfinite(y))
            return std::nullopt;
        path.emplace_back(static_cast<cInt>(std::nearbyint(x)), static_cast<cInt>(std::nearbyint(y)));
    }
    return path;
}

const Path* MainRing(const Paths& rings)
{
    const Path* best = nullptr;
    double bestArea = -1;
    for (const Path& ring : rings) {
        const double area = std::fabs(ClipperLib::Area(ring));
        if (!ring.empty() && area > bestArea) {
            best = &ring;
            bestArea = area;
        }
    }
    return best;
}

} // namespace kastro
