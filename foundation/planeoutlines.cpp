/*
 * Builds point outlines for circles and rectangles from sines and cosines, and turns point lists
 * into a hull or an outline that starts mid-edge. Nothing is kept between calls;
 * StartAtLongestEdge edits the caller's list in place, the others return new values. ConvexHull
 * relies on the sign of Cross2D to decide which points stay.
 */
#include "foundation/planeoutlines.h"

#include <algorithm>
#include <cmath>

namespace kastro {

TPointList MakeCirclePoints(float r)
{
    TPointList points;
    // The 41st point, at a full turn, falls on the first one up to rounding, which closes the
    // outline.
    for (int i = 0; i <= 40; ++i) {
        const double t = i * 2 * M_PI / 40;
        points.push_back({static_cast<float>(r * std::sin(t)), 0, static_cast<float>(r * std::cos(t))});
    }
    return points;
}

TPointList MakeRoundedRectPoints(float sx, float sy, float r)
{
    // The arc centres lie r inside each side: 100 by 60 with r = 10 gives a = 40, b = 20, so the
    // first point is (40, 30) and the first arc ends at (50, 20). The straight sides are just the
    // jumps between arcs.
    const float a = sx / 2 - r, b = sy / 2 - r;
    if (r == 0)
        return {{a, b, 0}, {a, -b, 0}, {-a, -b, 0}, {-a, b, 0}};
    const std::array<Vec3f, 4> centres{{{a, b, 0}, {a, -b, 0}, {-a, -b, 0}, {-a, b, 0}}};
    TPointList points;
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= 10; ++i) {
            const double t = (corner + i / 10.0) * M_PI / 2;
            points.push_back(centres[corner] +
                             Vec3f{static_cast<float>(r * std::sin(t)), static_cast<float>(r * std::cos(t)), 0});
        }
    return points;
}

TPointList MakeRoundedRectPointsPct(float sx, float sy, float pct)
{
    // For 100 by 60, 25 percent gives r = 15; 50 percent or more gives 30, where the arcs on the
    // short sides meet.
    return MakeRoundedRectPoints(sx, sy, std::min(sx, sy) * std::min(pct, 50.0f) / 100);
}

std::array<double, 3> ThreePointNormal(const Vec3f& a, const Vec3f& b, const Vec3f& c)
{
    const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
    const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
    const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    // Points on one line span no plane; the divisor 1 then gives a zero vector instead of
    // not-a-number.
    if (length == 0)
        length = 1;
    return {-nx / length, -ny / length, -nz / length};
}

float Cross2D(const Vec4f& a, const Vec4f& b, const Vec4f& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

std::vector<Vec4f> ConvexHull(std::vector<Vec4f> points)
{
    std::sort(points.begin(), points.end(), [](const Vec4f& p, const Vec4f& q) {
        if (std::fabs(p.x - q.x) >= 1e-8f)
            return p.x < q.x;
        return p.y < q.y;
    });
    std::vector<Vec4f> hull;
    for (const Vec4f& p : points) {
        // A value of 0 or less means the last hull point is no left turn on the way to p. For
        // (0,0), (1,0), (2,0) it is 0, so (1,0) is dropped.
        while (hull.size() >= 2 && Cross2D(hull[hull.size() - 2], hull.back(), p) <= 0)
            hull.pop_back();
        hull.push_back(p);
    }
    // Popping only from t points on keeps the finished lower chain out of reach of the upper pass.
    const size_t t = hull.size() + 1;
    // The last point already ends the lower chain.
    for (auto it = points.rbegin() + (points.empty() ? 0 : 1); it != points.rend(); ++it) {
        while (hull.size() >= t && Cross2D(hull[hull.size() - 2], hull.back(), *it) <= 0)
            hull.pop_back();
        hull.push_back(*it);
    }
    return hull;
}

float AngleToAxis(const Vec3f& v)
{
    const Vec3f n = Normalized(v);
    // Rounding can push n.z slightly past 1, where acos would give not-a-number.
    const float angle = RadToDeg(std::acos(std::clamp(n.z, -1.0f, 1.0f)));
    return v.x < 0 ? -angle : angle;
}

void StartAtLongestEdge(TPointList* list, bool open)
{
    if (!list || list->size() < 2)
        return;
    TPointList& points = *list;
    size_t k = 0;
    float longest = -1;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const float length = Length(points[i + 1] - points[i]);
        if (length > longest) {
            longest = length;
            k = i;
        }
    }
    const Vec3f mid = (points[k] + points[k + 1]) * 0.5f;
    // With A B C D A and the longest edge B-C (k = 1), A is dropped because the list already ends
    // in A, then B moves behind it: C D A B, and with the midpoint M closed as M C D A B M.
    for (size_t moved = 0; moved <= k; ++moved) {
        const Vec3f p = points.front();
        points.erase(points.begin());
        const Vec3f& last = points.empty() ? p : points.back();
        if (points.empty() || p.x != last.x || p.y != last.y || p.z != last.z)
            points.push_back(p);
    }
    points.insert(points.begin(), mid);
    if (!open)
        points.push_back(mid);
}

} // namespace kastro
