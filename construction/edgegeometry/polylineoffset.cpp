#include "construction/edgegeometry/polylineoffset.h"

#include "construction/edgegeometry/polygonoffset.h"

#include <cmath>

namespace kastro {

namespace {

// The right-hand normal of the segment a to b, of length distance; zero when the
// two points coincide in XY.
Vec3f SegmentNormal(Vec3f a, Vec3f b, float distance)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length == 0)
        return {};
    return Vec3f{dy, -dx, 0} * (distance / length);
}

// 1 + c below this is a turn straight back: the bisector does not exist.
constexpr float kStraightBack = 1e-6f;

} // namespace

TAffineVectorList OffsetPolyline(const TAffineVectorList& list, float distance)
{
    const std::size_t n = list.size();
    if (n < 2)
        return list;
    std::vector<Vec3f> N(n);
    for (std::size_t i = 0; i + 1 < n; ++i)
        N[i] = SegmentNormal(list[i], list[i + 1], distance);
    N[n - 1] = N[n - 2];

    TAffineVectorList out(n);
    out[0] = list[0] + N[0];
    out[n - 1] = list[n - 1] + N[n - 1];
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const float c = distance == 0 ? 0 : Dot(Normalized(N[i]), Normalized(N[i - 1]));
        const Vec3f shift = 1 + c < kStraightBack ? N[i - 1] : (N[i] + N[i - 1]) * (1 / (1 + c));
        out[i] = list[i] + shift;
    }
    return out;
}

namespace {

// A corner is doubled unless the outline runs on gently between near neighbours:
// 0.7 + d > |u1 . u2| with d the distance between the neighbours.
bool IsCorner(Vec3f prev, Vec3f cur, Vec3f next)
{
    const Vec3f u1 = Normalized(prev - cur), u2 = Normalized(cur - next);
    return 0.7f + Length(prev - next) > std::fabs(Dot(u1, u2));
}

} // namespace

void DoubleCornerPoints(TAffineVectorList& list)
{
    // Inserted copies never change a neighbour's value, so every point is judged by
    // its neighbours in the list as it came, in one pass.
    const std::size_t n = list.size();
    if (n < 2)
        return;
    TAffineVectorList out;
    out.reserve(2 * n);
    for (std::size_t c = 0; c < n; ++c) {
        if (IsCorner(list[(c + n - 1) % n], list[c], list[(c + 1) % n]))
            out.push_back(list[c]);
        out.push_back(list[c]);
    }
    list.swap(out);
}

void DoCurveOffset(TAffineVectorList& points, float distance, TJoinType joinType)
{
    if (points.size() < 2)
        return;
    constexpr float kClosedWithin = 0.01f;
    if (Length(points.back() - points.front()) > kClosedWithin) {
        points = OffsetPolyline(points, distance);
        return;
    }
    // The last point stands for the first; the ring is closed again after the offset.
    points.pop_back();
    points = OffsetPolygonOrNothing(points, joinType, distance);
    if (!points.empty())
        points.push_back(points.front());
}

} // namespace kastro
