#include "construction/edgegeometry/edgecontouroffset.h"

#include "construction/edgegeometry/clippergrid.h"

#include <algorithm>

namespace kastro {

namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

constexpr float kContourScale = 100;  // 0.01 units per grid step
constexpr cInt kBoundsMargin = 10;

// 1 when the contour turns clockwise or not at all (signed area without the
// closing term), else -1.
float ContourOrientation(const std::vector<Vec3f>& p)
{
    double s = 0;
    for (std::size_t i = 0; i + 1 < p.size(); ++i)
        s += double(p[i].x) * p[i + 1].y - double(p[i + 1].x) * p[i].y;
    return s / 2 <= 0 ? 1.0f : -1.0f;
}

struct Segment {
    Vec3f start, end;
};

// Where the lines of a and b cross in XY, with the z of a's end; the midpoint of a's
// end and b's start when the lines are parallel.
Vec3f IntersectLines(const Segment& a, const Segment& b)
{
    const double ax = a.end.x - a.start.x, ay = a.end.y - a.start.y;
    const double bx = b.end.x - b.start.x, by = b.end.y - b.start.y;
    const double det = ax * by - ay * bx;
    if (det == 0)
        return {(a.end.x + b.start.x) / 2, (a.end.y + b.start.y) / 2, a.end.z};
    const double t = ((b.start.x - a.start.x) * by - (b.start.y - a.start.y) * bx) / det;
    return {float(a.start.x + t * ax), float(a.start.y + t * ay), a.end.z};
}

// The contour's own corners joined again after every side moved.
std::vector<Vec3f> IntersectOffsetEdges(const std::vector<Vec3f>& P, const std::vector<Todata>& contour, float factor)
{
    const std::size_t n = P.size();
    const float o = ContourOrientation(P);
    std::vector<Segment> segments(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t p = i == 0 ? n - 1 : i - 1;
        const float dist = factor * contour[p].Delta;
        const Vec3f u = Normalized(P[p] - P[i]);
        const Vec3f f = P[p] - u * Dot(P[p], u);
        const float s = Cross(P[p], u).z < 0 ? -1.0f : 1.0f;
        const Vec3f N = Normalized(f) * (o * dist * s);
        segments[i] = {P[p] + N, P[i] + N};
    }
    std::vector<Vec3f> corners(n);
    for (std::size_t i = 0; i < n; ++i)
        corners[i] = IntersectLines(segments[i == 0 ? n - 1 : i - 1], segments[i]);
    return corners;
}

// Unions the offset contour with itself; a factor of 0 or less keeps the hole that
// the contour leaves in an enclosing rectangle. Empty when the union fails.
Paths CleanOffsetPolygon(Path polygon, float factor)
{
    if (!ClipperLib::Orientation(polygon))
        ClipperLib::ReversePath(polygon);
    Paths solution;
    try {
        ClipperLib::Clipper clipper;
        clipper.AddPath(polygon, ClipperLib::ptSubject, true);
        if (factor > 0) {
            if (!clipper.Execute(ClipperLib::ctUnion, solution, ClipperLib::pftPositive, ClipperLib::pftPositive))
                return {};
            return solution;
        }
        const ClipperLib::IntRect b = clipper.GetBounds();
        const Path frame = {{b.left - kBoundsMargin, b.bottom + kBoundsMargin},
                            {b.right + kBoundsMargin, b.bottom + kBoundsMargin},
                            {b.right + kBoundsMargin, b.top - kBoundsMargin},
                            {b.left - kBoundsMargin, b.top - kBoundsMargin}};
        clipper.AddPath(frame, ClipperLib::ptSubject, true);
        if (!clipper.Execute(ClipperLib::ctUnion, solution, ClipperLib::pftNegative, ClipperLib::pftNegative))
            return {};
    } catch (const ClipperLib::clipperException&) {
        return {};
    }
    // The frame is the ring of largest area; what is left are the holes, reversed.
    if (const Path* frameRing = MainRing(solution))
        solution.erase(solution.begin() + (frameRing - solution.data()));
    ClipperLib::ReversePaths(solution);
    return solution;
}

} // namespace

TAffineVectorList OffsetEdgeContour(const std::vector<Todata>& contour, float factor, float dx, float dy)
{
    const std::size_t n = contour.size();
    if (n < 2)
        return {};
    // Moved by half the extent (not to the centre of the box): the side normals are
    // taken relative to the origin.
    float minX = contour[0].cord.x, maxX = minX, minY = contour[0].cord.y, maxY = minY;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        minX = std::min(minX, contour[i].cord.x);
        maxX = std::max(maxX, contour[i].cord.x);
        minY = std::min(minY, contour[i].cord.y);
        maxY = std::max(maxY, contour[i].cord.y);
    }
    const Vec3f half{(maxX - minX) / 2, (maxY - minY) / 2, 0};
    std::vector<Vec3f> P(n);
    for (std::size_t i = 0; i < n; ++i)
        P[i] = contour[i].cord - half;

    const std::optional<Path> grid = ToGrid(IntersectOffsetEdges(P, contour, factor), kContourScale);
    if (!grid)
        return {};
    const Paths solution = CleanOffsetPolygon(*grid, factor);
    const Path* ring = MainRing(solution);
    if (!ring)
        return {};
    TAffineVectorList result;
    result.reserve(ring->size());
    for (const IntPoint& p : *ring)
        result.push_back({float(p.X) / kContourScale + half.x + dx, float(p.Y) / kContourScale + half.y + dy, 0});
    return result;
}

} // namespace kastro
