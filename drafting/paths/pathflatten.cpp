// Flattening of TCPathData: cubics become chains of points about Flatness apart.
// Single precision throughout, like the rest of the drawing geometry: the number
// of points of a curve depends on where its length rounds.

#include "drafting/paths/pathdata.h"

#include <cmath>
#include <functional>

namespace kastro {

namespace {

constexpr float kMinFlatness = 0.05f;
// Caps the samples of one cubic so that a huge curve cannot exhaust memory.
constexpr float kMaxSamples = 1 << 20;

struct Cubic {
    TPointF start, c1, c2, end;
};

// n points at t = 0, 1/(n-1), ... reached by adding the single step n times.
std::vector<TPointF> SampleCubic(const Cubic& k, int n)
{
    std::vector<TPointF> out;
    if (n <= 0)
        return out;
    const float cx = 3 * (k.c1.X - k.start.X), cy = 3 * (k.c1.Y - k.start.Y);
    const float bx = 3 * (k.c2.X - k.c1.X) - cx, by = 3 * (k.c2.Y - k.c1.Y) - cy;
    const float ax = k.end.X - k.start.X - cx - bx, ay = k.end.Y - k.start.Y - cy - by;
    const float step = n > 1 ? 1.0f / float(n - 1) : 0.0f;
    out.reserve(std::size_t(n));
    float t = 0;
    for (int i = 0; i < n; ++i) {
        const float t2 = t * t;
        const float t3 = t2 * t;
        out.push_back({ax * t3 + bx * t2 + cx * t + k.start.X, ay * t3 + by * t2 + cy * t + k.start.Y});
        t += step;
    }
    return out;
}

// The points of a flattened cubic, the start point first; empty when the curve is
// shorter than two tolerance steps and only its ends remain.
std::vector<TPointF> FlattenCubic(const Cubic& k, float flatness)
{
    const float tolerance = flatness > kMinFlatness ? flatness : kMinFlatness;
    const std::vector<TPointF> probe = SampleCubic(k, 6);
    float length = 0;
    for (std::size_t i = 1; i < probe.size(); ++i)
        {
        const float dx = probe[i].X - probe[i - 1].X, dy = probe[i].Y - probe[i - 1].Y;
        length += std::sqrt(dx * dx + dy * dy);
    }
    const float n = std::nearbyint(length / tolerance);  // ties to even
    if (!(n >= 2))
        return {};
    return SampleCubic(k, int(std::fmin(n, kMaxSamples)));
}

// What the walk over a path hands out: figure starts, straight points (cubics
// arrive as their flattened points) and figure closes.
using FlatSink = std::function<void(TPathPointKind kind, TPointF p)>;

// Walks the entries; a short cubic gives its start point too when withShortStart.
void WalkFlattened(const std::vector<TPathPoint>& entries, float flatness, bool withShortStart,
                   const FlatSink& sink)
{
    TPointF current;
    std::size_t i = 0;
    while (i < entries.size()) {
        const TPathPoint& e = entries[i];
        if (e.Kind == TPathPointKind::CurveTo && i + 2 < entries.size()) {
            const Cubic k{current, e.Point, entries[i + 1].Point, entries[i + 2].Point};
            const std::vector<TPointF> points = FlattenCubic(k, flatness);
            if (points.empty()) {
                if (withShortStart)
                    sink(TPathPointKind::LineTo, k.start);
                sink(TPathPointKind::LineTo, k.end);
            }
            for (TPointF p : points)
                sink(TPathPointKind::LineTo, p);
            current = k.end;
            i += 3;
            continue;
        }
        // A curve entry without its two partners is taken as a line.
        sink(e.Kind == TPathPointKind::CurveTo ? TPathPointKind::LineTo : e.Kind, e.Point);
        current = e.Point;
        ++i;
    }
}

} // namespace

void TCPathData::Flatten(float Flatness)
{
    if (FPathData.empty())
        return;
    const std::vector<TPathPoint> entries = std::move(FPathData);
    FPathData.clear();
    WalkFlattened(entries, Flatness, false, [this](TPathPointKind kind, TPointF p) {
        if (kind == TPathPointKind::MoveTo)
            AppendMoveTo(p);
        else if (kind == TPathPointKind::Close)
            Append(TPathPointKind::Close, FStartPoint);
        else
            Append(TPathPointKind::LineTo, p);
    });
    // The control points are gone, so the bounds change too.
    FRecalcBounds = true;
    NotifyChanged(false);
}

TPointF TCPathData::FlattenToPolygon(TPolygon& Polygon, float Flatness) const
{
    Polygon.clear();
    if (FPathData.empty())
        return {};
    constexpr float samePoint = 0.001f;
    const auto add = [&](TPointF p) {
        if (!Polygon.empty() && std::fabs(Polygon.back().X - p.X) <= samePoint &&
            std::fabs(Polygon.back().Y - p.Y) <= samePoint)
            return;
        Polygon.push_back(p);
    };
    TPointF figureStart;
    WalkFlattened(FPathData, Flatness, true, [&](TPathPointKind kind, TPointF p) {
        if (kind == TPathPointKind::MoveTo)
            figureStart = p;
        add(kind == TPathPointKind::Close ? figureStart : p);
    });
    const TRectF b = GetBounds();
    return {std::fabs(b.Width()), std::fabs(b.Height())};
}

void TCPathData::FlattenToAffineVectorArray(TAffineVectorList* aList, float Flatness) const
{
    if (!aList)
        return;
    TPolygon polygon;
    FlattenToPolygon(polygon, Flatness);
    aList->clear();
    aList->reserve(polygon.size());
    for (TPointF p : polygon)
        aList->push_back({p.X, 0, p.Y});
}

TAffineVectorList TCPathData::FlattenToAffineVectorArray(float Flatness) const
{
    TAffineVectorList list;
    FlattenToAffineVectorArray(&list, Flatness);
    return list;
}

} // namespace kastro
