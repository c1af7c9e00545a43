/*
 * Builds a 2D path as a flat list of entries, transforms it and reports its bounds. Relative and
 * shorthand commands are worked out from LastPoint() and end in the absolute ones, which append
 * entries and then notify. NotifyChanged(true) marks the cached bounds stale before it raises the
 * event, so a handler that asks for GetBounds() gets current values. The cache is filled on
 * demand, which means that even const calls can write to the object.
 */
#include "drafting/paths/pathdata.h"

#include <algorithm>
#include <cmath>

namespace kastro {

bool operator==(const TPathPoint& a, const TPathPoint& b)
{
    return a.Kind == b.Kind && SameSingle(a.Point.X, b.Point.X) && SameSingle(a.Point.Y, b.Point.Y);
}

void TCPathData::Assign(const TFileWorker& Source)
{
    const auto* path = dynamic_cast<const TCPathData*>(&Source);
    if (!path) {
        TFileWorker::Assign(Source);
        return;
    }
    // Assigning a path to itself changes nothing, so no event is raised.
    if (path == this)
        return;
    FPathData = path->FPathData;
    NotifyChanged(true);
}

void TCPathData::NotifyChanged(bool RecalcBounds)
{
    // False leaves an earlier stale mark in place; only GetBounds() clears it.
    if (RecalcBounds)
        FRecalcBounds = true;
    if (FOnChanged)
        FOnChanged(this);
}

void TCPathData::AppendMoveTo(TPointF p)
{
    Append(TPathPointKind::MoveTo, p);
    // Remembered because a later ClosePath() returns to this point.
    FStartPoint = p;
}

void TCPathData::AppendCurve(TPointF c1, TPointF c2, TPointF end)
{
    // Appends all three entries without notifying, so a handler never sees a cubic half built.
    Append(TPathPointKind::CurveTo, c1);
    Append(TPathPointKind::CurveTo, c2);
    Append(TPathPointKind::CurveTo, end);
}

void TCPathData::MoveTo(TPointF P)
{
    AppendMoveTo(P);
    NotifyChanged(true);
}

void TCPathData::MoveToRel(TPointF P) { MoveTo(LastPoint() + P); }

void TCPathData::LineTo(TPointF P)
{
    Append(TPathPointKind::LineTo, P);
    NotifyChanged(true);
}

void TCPathData::LineToRel(TPointF P) { LineTo(LastPoint() + P); }
void TCPathData::HLineTo(float X) { LineTo({X, LastPoint().Y}); }
void TCPathData::HLineToRel(float X) { LineToRel({X, 0}); }
void TCPathData::VLineTo(float Y) { LineTo({LastPoint().X, Y}); }
void TCPathData::VLineToRel(float Y) { LineToRel({0, Y}); }

void TCPathData::CurveTo(TPointF ControlPoint1, TPointF ControlPoint2, TPointF EndPoint)
{
    AppendCurve(ControlPoint1, ControlPoint2, EndPoint);
    NotifyChanged(true);
}

void TCPathData::CurveToRel(TPointF ControlPoint1, TPointF ControlPoint2, TPointF EndPoint)
{
    const TPointF from = LastPoint();
    CurveTo(from + ControlPoint1, from + ControlPoint2, from + EndPoint);
}

void TCPathData::QuadCurveTo(TPointF ControlPoint, TPointF EndPoint)
{
    const TPointF start = LastPoint();
    // Each control point lies two thirds of the way from its end of the curve to the quadratic's
    // control point. From (0, 0) with control (3, 3) and end (6, 0) they are (2, 2) and (4, 2).
    CurveTo(start * (1.0f / 3) + ControlPoint * (2.0f / 3), ControlPoint * (2.0f / 3) + EndPoint * (1.0f / 3),
            EndPoint);
}

void TCPathData::SmoothCurveTo(TPointF ControlPoint2, TPointF EndPoint)
{
    TPointF first = ControlPoint2;
    // With fewer than three entries no cubic can precede, and ControlPoint2 serves as both control
    // points. Otherwise a last point (10, 0) after a control point (8, 3) gives (12, -3).
    if (GetCount() >= 3)
        first = LastPoint() + (LastPoint() - FPathData[FPathData.size() - 2].Point);
    CurveTo(first, ControlPoint2, EndPoint);
}

void TCPathData::SmoothCurveToRel(TPointF ControlPoint2, TPointF EndPoint)
{
    TPointF first = ControlPoint2;
    // Only the offset is taken here, since CurveToRel() adds LastPoint() itself.
    if (GetCount() >= 3)
        first = LastPoint() - FPathData[FPathData.size() - 2].Point;
    CurveToRel(first, ControlPoint2, EndPoint);
}

void TCPathData::ClosePath()
{
    // The entry carries the figure's start, so LastPoint() and relative commands continue from
    // there.
    Append(TPathPointKind::Close, FStartPoint);
    NotifyChanged(true);
}

void TCPathData::AddPath(const TCPathData& APath)
{
    // Copied first: the path may be appended to itself.
    const std::vector<TPathPoint> entries = APath.FPathData;
    FPathData.insert(FPathData.end(), entries.begin(), entries.end());
    NotifyChanged(true);
}

void TCPathData::Clear()
{
    FPathData.clear();
    NotifyChanged(true);
}

const TPathPoint& TCPathData::GetPoint(int AIndex) const
{
    // Negative indexes wrap to huge unsigned values and throw as well.
    return FPathData.at(std::size_t(AIndex));
}

TPointF TCPathData::LastPoint() const
{
    return FPathData.empty() ? TPointF{} : FPathData.back().Point;
}

TRectF TCPathData::GetBounds() const
{
    if (FPathData.empty())
        return {};
    if (!FRecalcBounds)
        return FBounds;
    // Points beyond this range on the far side do not move the start values.
    constexpr float far = 65535;
    // An inverted box, so that the first point within the range sets all four sides.
    TRectF r{far, far, -far, -far};
    for (const TPathPoint& e : FPathData) {
        if (e.Kind == TPathPointKind::Close)
            continue;
        r.Left = std::min(r.Left, e.Point.X);
        r.Top = std::min(r.Top, e.Point.Y);
        r.Right = std::max(r.Right, e.Point.X);
        r.Bottom = std::max(r.Bottom, e.Point.Y);
    }
    constexpr float minSize = 0.001f;
    // A vertical line at X = 5 gets Left 5 and Right 5.001, which keeps the width from being zero.
    if (std::fabs(r.Width()) <= minSize)
        r.Right = r.Left + minSize;
    if (std::fabs(r.Height()) <= minSize)
        r.Bottom = r.Top + minSize;
    FBounds = r;
    FRecalcBounds = false;
    return r;
}

bool TCPathData::IsEmpty() const
{
    if (FPathData.empty())
        return true;
    const TRectF b = GetBounds();
    return b.Width() * b.Height() == 0;
}

template <class Transform>
void TCPathData::TransformPoints(Transform transform)
{
    // An empty path has nothing to move, so its handler is not called.
    if (FPathData.empty())
        return;
    for (TPathPoint& e : FPathData)
        if (e.Kind != TPathPointKind::Close)
            e.Point = transform(e.Point);
    NotifyChanged(true);
}

void TCPathData::Scale(float ScaleX, float ScaleY)
{
    TransformPoints([=](TPointF p) { return TPointF{p.X * ScaleX, p.Y * ScaleY}; });
}

void TCPathData::Translate(float DX, float DY)
{
    TransformPoints([=](TPointF p) { return TPointF{p.X + DX, p.Y + DY}; });
}

void TCPathData::ApplyMatrix(const TMatrix& M)
{
    TransformPoints([&](TPointF p) { return p * M; });
}

void TCPathData::FitToRect(const TRectF& ARect)
{
    if (FPathData.empty())
        return;
    // Taken by value before the moves below, each of which marks the cached bounds stale.
    const TRectF bounds = GetBounds();
    float ratio = 0;
    const TRectF fitted = FitInto(bounds, ARect, ratio);
    // The ratio is used as a divisor below, so one near zero leaves the path untouched.
    if (std::fabs(ratio) <= 1e-4f)
        return;
    // Scale() works about (0, 0), so the path's corner goes there first; otherwise scaling would
    // shift the path as well. Each of the three steps raises its own event.
    Translate(-bounds.Left, -bounds.Top);
    Scale(1 / ratio, 1 / ratio);
    Translate(fitted.Left, fitted.Top);
}

bool TCPathData::EqualsPath(const TCPathData& Path) const
{
    if (IsEmpty() || Path.IsEmpty())
        return true;
    // Paths with different entry counts differ; entries are compared with the tolerant operator==
    // above.
    return FPathData == Path.FPathData;
}

} // namespace kastro
