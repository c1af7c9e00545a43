/*
 * Converts float points to Clipper's integer grid and picks the largest ring out of an offset's
 * results.
 */
#include "construction/edgegeometry/clippergrid.h"

#include <cmath>

namespace kastro {

using ClipperLib::cInt;
using ClipperLib::Path;
using ClipperLib::Paths;

namespace {
constexpr float kLargest = static_cast<float>(ClipperLib::hiRange);
}

std::optional<Path> ToGrid(const TAffineVectorList& list, float scale)
{
    Path path;
    path.reserve(list.size());
    for (const Vec3f& p : list) {
        const float x = p.x * scale, y = p.y * scale;
        // Also refuses what the grid cannot hold; NaN fails both comparisons.
        if (!(std::fabs(x) <= kLargest && std::fabs(y) <= kLargest))
            return std::nullopt;
        // With scale 2, 1.25 becomes 2.5 and rounds to 2, while 1.75 becomes 3.5 and rounds to 4.
        path.emplace_back(static_cast<cInt>(std::nearbyint(x)), static_cast<cInt>(std::nearbyint(y)));
    }
    return path;
}

const Path* MainRing(const Paths& rings)
{
    const Path* best = nullptr;
    // Starting below zero lets a non-empty ring of zero area still be chosen.
    double bestArea = -1;
    for (const Path& ring : rings) {
        // Area is signed by the ring's direction, so the sign is dropped before sizes are
        // compared.
        const double area = std::fabs(ClipperLib::Area(ring));
        if (!ring.empty() && area > bestArea) {
            best = &ring;
            bestArea = area;
        }
    }
    return best;
}

} // namespace kastro
