#pragma once
// A 2D path of straight and cubic Bezier segments, built with drawing commands and
// flattened into a polygon or into a list of 3D vectors on the XZ plane.

#include "drafting/paths/affinevectorlist.h"
#include "drafting/paths/planegeometry.h"
#include "foundation/persistent.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace kastro {

enum class TPathPointKind : std::uint8_t { MoveTo, LineTo, CurveTo, Close };

// One path entry. A cubic segment is three consecutive CurveTo entries (first
// control point, second control point, end point) starting at the entry before.
struct TPathPoint {
    TPathPointKind Kind = TPathPointKind::MoveTo;
    TPointF Point;

    TPathPoint() = default;
    TPathPoint(TPathPointKind AKind, TPointF APoint) : Kind(AKind), Point(APoint) {}
};

// Same kind, and X and Y each equal within the default single-precision tolerance.
bool operator==(const TPathPoint& a, const TPathPoint& b);

enum class TCorner : std::uint8_t { TopLeft, TopRight, BottomLeft, BottomRight };

class TCorners {
public:
    constexpr TCorners() = default;
    constexpr TCorners(std::initializer_list<TCorner> corners)
    {
        for (TCorner c : corners)
            bits_ |= Bit(c);
    }
    static constexpr TCorners All()
    {
        return {TCorner::TopLeft, TCorner::TopRight, TCorner::BottomLeft, TCorner::BottomRight};
    }
    constexpr bool Contains(TCorner c) const { return (bits_ & Bit(c)) != 0; }

private:
    static constexpr std::uint8_t Bit(TCorner c) { return std::uint8_t(1u << unsigned(c)); }
    std::uint8_t bits_ = 0;
};

enum class TCornerType : std::uint8_t { ctRound, ctBevel, ctInnerRound, ctInnerLine };

using TPolygon = std::vector<TPointF>;

class TCPathData : public TFileWorker {
public:
    TCPathData() = default;
    const char* ClassName() const override { return "TCPathData"; }
    // Copies the entries of another path and notifies; other sources go to the base.
    void Assign(const TFileWorker& Source) override;

    // Raised with the path as sender after every change.
    void SetOnChanged(TNotifyEvent handler) { FOnChanged = std::move(handler); }

    void MoveTo(TPointF P);
    void MoveToRel(TPointF P);
    void LineTo(TPointF P);
    void LineToRel(TPointF P);
    void HLineTo(float X);
    void HLineToRel(float X);
    void VLineTo(float Y);
    void VLineToRel(float Y);
    void CurveTo(TPointF ControlPoint1, TPointF ControlPoint2, TPointF EndPoint);
    // All three points are relative to the same LastPoint.
    void CurveToRel(TPointF ControlPoint1, TPointF ControlPoint2, TPointF EndPoint);
    // The quadratic curve from LastPoint, as its cubic equivalent.
    void QuadCurveTo(TPointF ControlPoint, TPointF EndPoint);
    // The first control point mirrors the previous segment's second one.
    void SmoothCurveTo(TPointF ControlPoint2, TPointF EndPoint);
    void SmoothCurveToRel(TPointF ControlPoint2, TPointF EndPoint);
    // Back to the start of the current figure.
    void ClosePath();
    // Four cubics, starting and ending on the left edge; not closed.
    void AddEllipse(const TRectF& ARect);
    // Corners in ACorners get ACornerType, the others stay sharp; radii larger
    // than half the side shrink to half the side. Closed.
    void AddRectangle(const TRectF& ARect, float XRadius, float YRadius, TCorners ACorners,
                      TCornerType ACornerType);
    // Angles in degrees, growing from +X towards +Y; Radius holds the X and Y radii.
    // One cubic per quarter turn at most; joined to an existing path by a line.
    void AddArc(TPointF Center, TPointF Radius, float StartAngle, float SweepAngle);
    void AddPath(const TCPathData& APath);
    void Clear();

    int GetCount() const { return int(FPathData.size()); }
    // Throws std::out_of_range for an index outside the path.
    const TPathPoint& GetPoint(int AIndex) const;
    // The point of the last entry; (0, 0) when the path is empty.
    TPointF LastPoint() const;
    // Every entry's point except Close entries', control points included; a zero
    // width or height is widened to 0.001. (0, 0, 0, 0) for an empty path.
    TRectF GetBounds() const;
    bool IsEmpty() const;

    void Scale(float ScaleX, float ScaleY);
    void Scale(TPointF AScale) { Scale(AScale.X, AScale.Y); }
    void Translate(float DX, float DY);
    void Translate(TPointF Delta) { Translate(Delta.X, Delta.Y); }
    void ApplyMatrix(const TMatrix& M);
    // Scales and moves the path so that its bounds are the largest rectangle of
    // their proportions centred in ARect.
    void FitToRect(const TRectF& ARect);

    // True when either path is empty, else when the entries are pairwise equal.
    bool EqualsPath(const TCPathData& Path) const;

    // Replaces every cubic by straight lines whose length is about Flatness
    // (at least 0.05).
    void Flatten(float Flatness);
    // The whole path as one polygon, repeated points dropped; returns the absolute
    // width and height of the bounds, (0, 0) for an empty path.
    TPointF FlattenToPolygon(TPolygon& Polygon, float Flatness) const;
    // The polygon as vectors (X, 0, Y) in aList, which is cleared first; nothing
    // happens without a list.
    void FlattenToAffineVectorArray(TAffineVectorList* aList, float Flatness) const;
    TAffineVectorList FlattenToAffineVectorArray(float Flatness) const;

protected:
    // Marks the bounds stale when asked, then raises OnChanged.
    virtual void NotifyChanged(bool RecalcBounds);

private:
    void Append(TPathPointKind kind, TPointF p) { FPathData.emplace_back(kind, p); }
    void AppendMoveTo(TPointF p);
    void AppendCurve(TPointF c1, TPointF c2, TPointF end);
    void AppendRoundedCorner(TPointF corner, TPointF toStart, TPointF toEnd, bool inCorners,
                             TCornerType type);
    void AppendArcPiece(TPointF center, TPointF radius, double start, double sweep, bool first);
    template <class Transform>
    void TransformPoints(Transform transform);

    TNotifyEvent FOnChanged;
    TPointF FStartPoint;
    std::vector<TPathPoint> FPathData;
    mutable bool FRecalcBounds = true;
    mutable TRectF FBounds;
};

} // namespace kastro
