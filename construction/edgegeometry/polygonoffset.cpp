#include "construction/edgegeometry/polygonoffset.h"

#include "construction/edgegeometry/clippergrid.h"

#include <algorithm>
#include <cstdlib>

namespace kastro {

namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

constexpr float kPolygonScale = 100000;  // 1e-5 units per grid step
constexpr double kMiterLimit = 2;
constexpr cInt kNearPoint = 20;          // grid steps under which a point repeats the last

ClipperLib::JoinType ToClipper(TJoinType joinType)
{
    switch (joinType) {
    case jtSquare: return ClipperLib::jtSquare;
    case jtRound: return ClipperLib::jtRound;
    case jtMiter: break;
    }
    return ClipperLib::jtMiter;
}

// Each offset level must run the input's way and start where the input starts, so
// that the levels of one side stitch into a surface.
void AlignWithInput(Path& ring, const Path& input)
{
    if (ClipperLib::Orientation(ring) != ClipperLib::Orientation(input))
        ClipperLib::ReversePath(ring);
    const IntPoint start = input.front();
    const auto distance = [&](const IntPoint& p) {
        const double dx = double(p.X - start.X), dy = double(p.Y - start.Y);
        return dx * dx + dy * dy;
    };
    const auto nearest = std::min_element(ring.begin(), ring.end(),
                                          [&](const IntPoint& a, const IntPoint& b) { return distance(a) < distance(b); });
    std::rotate(ring.begin(), nearest, ring.end());
}

// Back from the grid, without points that lie within kNearPoint steps (in X and in
// Y) of the point kept before them; the last point always stays.
TAffineVectorList FromGridThinned(const Path& ring)
{
    TAffineVectorList out;
    out.reserve(ring.size());
    const IntPoint* kept = nullptr;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const IntPoint& p = ring[i];
        const bool last = i + 1 == ring.size();
        if (kept && !last && std::llabs(p.X - kept->X) <= kNearPoint && std::llabs(p.Y - kept->Y) <= kNearPoint)
            continue;
        out.push_back({float(p.X) / kPolygonScale, float(p.Y) / kPolygonScale, 0});
        kept = &p;
    }
    return out;
}

TAffineVectorList Offset(const TAffineVectorList& list, TJoinType joinType, float distance, bool inputWhenNothing)
{
    if (list.size() < 2)
        return list;
    const std::optional<Path> input = ToGrid(list, kPolygonScale);
    if (!input)
        return {};
    Paths solution;
    try {
        // Round joins keep Clipper's default arc tolerance of 0.25 grid steps.
        ClipperLib::ClipperOffset offset(kMiterLimit);
        offset.AddPath(*input, ToClipper(joinType), ClipperLib::etClosedPolygon);
        offset.Execute(solution, double(distance) * kPolygonScale);
    } catch (const ClipperLib::clipperException&) {
        return {};
    }
    const Path* main = MainRing(solution);
    if (!main)
        return inputWhenNothing ? list : TAffineVectorList{};
    Path ring = *main;
    AlignWithInput(ring, *input);
    return FromGridThinned(ring);
}

} // namespace

TAffineVectorList OffsetPolygon(const TAffineVectorList& list, TJoinType joinType, float distance)
{
    return Offset(list, joinType, distance, true);
}

TAffineVectorList OffsetPolygonOrNothing(const TAffineVectorList& list, TJoinType joinType, float distance)
{
    return Offset(list, joinType, distance, false);
}

} // namespace kastro
