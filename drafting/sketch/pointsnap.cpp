/*
 * Finds what the mouse should snap to among the points a shape collection hands out.
 * GetClosestEdge picks the nearest segment and resets the hover flags on the way, then SnapOnLine
 * or SnapOnArc narrows the result to a point and a position. getAbsoluteSnapToPoint works apart
 * from that and lines up X and Z separately.
 */
#include "drafting/sketch/shapecollection.h"

#include <cmath>

namespace kastro {

namespace {

float DistanceXZ(const Vec3f& a, const Vec3f& b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

} // namespace

TFileWorker* TPointSnap::GetClosestEdge(const Vec3f& mousepos, Vec3f& aPointCoord, bool pts, bool midpoint,
                                        TFileWorker* excludeObject)
{
    aPointCoord = mousepos;
    if (!fowner)
        return nullptr;
    std::vector<TShapePathPoint*> FPoints;
    fowner->GetPoints(FPoints, excludeObject);
    TShapePathPoint* nearest = nullptr;
    double best = 3.4e38;
    for (TShapePathPoint* p : FPoints) {
        p->SetIsMOuseOver(false);
        p->Segment().SetIsMOuseOver(false);
        Vec3f closest;
        const double d = p->Segment().MinDistance(mousepos, closest);
        if (d < best) {
            best = d;
            nearest = p;
        }
    }
    // A distance equal to minSnapDistance still snaps. The old hover flags are already cleared by
    // now, so a miss leaves the offered points unmarked.
    if (!nearest || best > minSnapDistance)
        return nullptr;
    nearest->Segment().SetIsMOuseOver(true);
    if (!pts)
        return &nearest->Segment();
    return nearest->PathPointKind() == cArcTo ? SnapOnArc(nearest, mousepos, aPointCoord, midpoint)
                                               : SnapOnLine(nearest, mousepos, aPointCoord, midpoint);
}

TFileWorker* TPointSnap::SnapOnLine(TShapePathPoint* point, const Vec3f& mousepos, Vec3f& aPointCoord, bool midpoint)
{
    TDirectedSegment& segment = point->Segment();
    Vec3f S, E;
    segment.getStartAndEnd(S, E);
    Vec3f M = segment.AbsoluteToLocal(mousepos);
    M.y = 0;
    // Without midpoint, Mid is the start, which makes the tests below a plain choice between the
    // two ends. On a segment from 0 to 100 with midpoint on, a mouse at 60 takes the middle, at 80
    // the end and at 20 the start; with it off, 60 takes the end.
    const Vec3f Mid = midpoint ? (S + E) * 0.5f : S;
    const float toMid = Length(M - Mid), toEnd = Length(M - E), toStart = Length(M - S);
    TShapePathPoint* chosen;
    if (toMid > toEnd) {
        chosen = point;
        aPointCoord = point->AbsoluteAffinePosition();
    } else if (midpoint && toEnd > toMid && toStart > toMid) {
        chosen = point;
        aPointCoord = segment.LocalToAbsolute(Mid);
    } else {
        auto* shape = dynamic_cast<TSimpleShape*>(point->Owner());
        chosen = shape ? shape->GetPreviousPoint(point) : point;
        aPointCoord = chosen->AbsoluteAffinePosition();
    }
    chosen->SetIsMOuseOver(true);
    return chosen;
}

TFileWorker* TPointSnap::SnapOnArc(TShapePathPoint* point, const Vec3f& mousepos, Vec3f& aPointCoord, bool midpoint)
{
    aPointCoord = point->AbsoluteAffinePosition();
    auto* arc = dynamic_cast<TShapeRadiusPoint*>(point);
    if (!midpoint || !arc) {
        point->SetIsMOuseOver(true);
        return point;
    }
    const float r = arc->DirectRadius();
    const Vec3f quadrants[4] = {{r, 0, 0}, {0, 0, r}, {-r, 0, 0}, {0, 0, -r}};
    const Vec3f M = point->AbsoluteToLocal(mousepos);
    // A third of the gap between neighbouring quadrants: for a radius of 30 the gap is about 42.4
    // and the limit 14.1. Farther out, or on a tie, the point's own position stays.
    const float limit = DistanceXZ(quadrants[0], quadrants[1]) / 3;
    int nearest = -1;
    float best = 3.4e38f;
    bool tie = false;
    for (int i = 0; i < 4; ++i) {
        const float d = DistanceXZ(M, quadrants[i]);
        if (d < best) {
            best = d;
            nearest = i;
            tie = false;
        } else if (d == best)
            tie = true;
    }
    if (nearest >= 0 && !tie && best <= limit)
        aPointCoord = point->LocalToAbsolute(quadrants[nearest]);
    point->SetIsMOuseOver(true);
    return point;
}

bool TPointSnap::getAbsoluteSnapToPoint(const Vec3f& Current, Vec3f& SnapPoint, std::array<int, 3>& SnapAxis,
                                        TFileWorker* excludeObject)
{
    SnapPoint = Current;
    SnapAxis = {0, 0, 0};
    if (!fowner)
        return false;
    std::vector<TShapePathPoint*> FPoints;
    fowner->GetPoints(FPoints, excludeObject);
    float best[3] = {3.4e38f, 3.4e38f, 3.4e38f};
    // X and Z may come from different points. With the limit at 0.1, a current position of (5.05,
    // 0, 9) and points at (5, 0, 3) and (20, 0, 9.04) give (5, 0, 9.04) with axes 1, 0, 1; Y is
    // left as it was.
    for (TShapePathPoint* p : FPoints) {
        const Vec3f at = p->AbsoluteAffinePosition();
        for (int axis : {0, 2}) {
            const float d = std::fabs(at[axis] - Current[axis]);
            if (d < best[axis] && d < fAbsoluteSnapdistance) {
                best[axis] = d;
                SnapPoint[axis] = at[axis];
                SnapAxis[std::size_t(axis)] = 1;
            }
        }
    }
    return SnapAxis[0] || SnapAxis[2];
}

} // namespace kastro
