// The composite drawing commands of TCPathData: ellipse, rounded rectangle, arc.

#include "drafting/paths/pathdata.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kastro {

namespace {

// Distance of a quarter circle's control points from its ends, for radius 1.
constexpr float kQuarterArcHandle = 0.5522847498f;

// The radius used for one side: half the side when the radius does not fit.
float FittedRadius(float radius, float side)
{
    return side < 2 * radius ? radius * (side / (2 * radius)) : radius;
}

} // namespace

void TCPathData::AddEllipse(const TRectF& ARect)
{
    const float l = ARect.Left, t = ARect.Top, r = ARect.Right, b = ARect.Bottom;
    const float cx = (l + r) / 2, cy = (t + b) / 2;
    const float px = kQuarterArcHandle * (ARect.Width() / 2);
    const float py = kQuarterArcHandle * (ARect.Height() / 2);
    AppendMoveTo({l, cy});
    AppendCurve({l, cy - py}, {cx - px, t}, {cx, t});
    AppendCurve({cx + px, t}, {r, cy - py}, {r, cy});
    AppendCurve({r, cy + py}, {cx + px, b}, {cx, b});
    AppendCurve({cx - px, b}, {l, cy + py}, {l, cy});
    NotifyChanged(true);
}

// One corner from corner + toStart (where the pen is) to corner + toEnd.
void TCPathData::AppendRoundedCorner(TPointF corner, TPointF toStart, TPointF toEnd, bool inCorners,
                                     TCornerType type)
{
    const TPointF end = corner + toEnd;
    const TPointF halfStart = toStart * 0.5f, halfEnd = toEnd * 0.5f;
    if (!inCorners) {
        Append(TPathPointKind::LineTo, corner);
        Append(TPathPointKind::LineTo, end);
        return;
    }
    switch (type) {
    case TCornerType::ctBevel:
        Append(TPathPointKind::LineTo, end);
        break;
    case TCornerType::ctInnerRound:
        AppendCurve(corner + toStart + halfEnd, corner + halfStart + toEnd, end);
        break;
    case TCornerType::ctInnerLine:
        Append(TPathPointKind::LineTo, corner + toStart + halfEnd);
        Append(TPathPointKind::LineTo, corner + halfStart + toEnd);
        Append(TPathPointKind::LineTo, end);
        break;
    case TCornerType::ctRound:
        AppendCurve(corner + halfStart, corner + halfEnd, end);
        break;
    }
}

void TCPathData::AddRectangle(const TRectF& ARect, float XRadius, float YRadius, TCorners ACorners,
                              TCornerType ACornerType)
{
    const float l = ARect.Left, t = ARect.Top, r = ARect.Right, b = ARect.Bottom;
    const float x1 = FittedRadius(XRadius, ARect.Width());
    const float y1 = FittedRadius(YRadius, ARect.Height());
    const auto corner = [&](TPointF at, TPointF toStart, TPointF toEnd, TCorner which) {
        AppendRoundedCorner(at, toStart, toEnd, ACorners.Contains(which), ACornerType);
    };
    AppendMoveTo({l, t + y1});
    corner({l, t}, {0, y1}, {x1, 0}, TCorner::TopLeft);
    Append(TPathPointKind::LineTo, {r - x1, t});
    corner({r, t}, {-x1, 0}, {0, y1}, TCorner::TopRight);
    Append(TPathPointKind::LineTo, {r, b - y1});
    corner({r, b}, {0, -y1}, {-x1, 0}, TCorner::BottomRight);
    Append(TPathPointKind::LineTo, {l + x1, b});
    corner({l, b}, {x1, 0}, {0, -y1}, TCorner::BottomLeft);
    Append(TPathPointKind::Close, FStartPoint);
    NotifyChanged(true);
}

// One cubic of at most a quarter turn: start angle a and sweep s in radians.
void TCPathData::AppendArcPiece(TPointF center, TPointF radius, double a, double s, bool first)
{
    const double h = s / 2;
    const double x = 4 * (1 - std::cos(h)) / 3;
    const double y = std::sin(h) - x * std::cos(h) / std::sin(h);
    const double ss = std::sin(a + h), cc = std::cos(a + h);
    // The unit arc lies symmetric about +X; rotate it to a + h and scale it.
    const auto map = [&](double px, double py) {
        return TPointF{float(center.X + radius.X * (px * cc - py * ss)),
                       float(center.Y + radius.Y * (px * ss + py * cc))};
    };
    const double ch = std::cos(h), sh = std::sin(h);
    if (first) {
        if (FPathData.empty())
            AppendMoveTo(map(ch, -sh));
        else
            Append(TPathPointKind::LineTo, map(ch, -sh));
    }
    AppendCurve(map(ch + x, -y), map(ch + x, y), map(ch, sh));
}

void TCPathData::AddArc(TPointF Center, TPointF Radius, float StartAngle, float SweepAngle)
{
    constexpr double turn = 2 * std::numbers::pi, quarter = std::numbers::pi / 2;
    // A piece within this of the sweep's end is the last one.
    constexpr double lastPieceSlack = 0.01;
    double start = StartAngle * (std::numbers::pi / 180);
    start -= turn * std::trunc(start / turn);
    const double sweep = std::clamp(SweepAngle * (std::numbers::pi / 180), -turn, turn);
    if (!(std::fabs(sweep) >= 1e-10))
        return;

    double total = 0;
    bool first = true, last = false;
    while (!last) {
        const double prev = total;
        double local;
        if (sweep > 0) {
            local = quarter;
            total += quarter;
            last = total >= sweep - lastPieceSlack;
        } else {
            local = -quarter;
            total -= quarter;
            last = total <= sweep + lastPieceSlack;
        }
        if (last)
            local = sweep - prev;
        AppendArcPiece(Center, Radius, start, local, first);
        first = false;
        start += local;
    }
    NotifyChanged(true);
}

} // namespace kastro
