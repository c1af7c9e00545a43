/*
 * Finds where the lines and arcs of a shape collection cross and puts provisional points and
 * visible markers there. Intersect brings the segments into the collection's frame, LaterPartners
 * narrows them to pairs whose boxes meet, CrossPair computes the crossings, and Crossed offers
 * each one to both points through AddVirtualPoint. The accepted positions are kept in absolute
 * coordinates for getClosestIntersctionPoint. ClearRun undoes a run and must precede each new one,
 * and free notifications keep dead pointers out of the list of provisional points.
 */
#include "drafting/sketch/shapecollection.h"

#include "render/renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kastro {

namespace {

// Bounds the cross product of two edge vectors, so length counts as well as angle: two 100 mm
// edges pass as parallel up to a sine of 0.08, and edges of 20 and 40 mm yield no crossing even at
// a right angle.
constexpr float kParallelBand = 800;  // square millimetres

float CrossXZ(const Vec3f& u, const Vec3f& v)
{
    return u.x * v.z - u.z * v.x;
}

struct TCrossing {
    TShapePathPoint* P;
    TShapePathPoint* Q;
    Vec3f X;
};

// A point's segment in the collection's frame, with its box widened by its longest
// edge: a crossing within the tolerance band lies less than one edge beyond an end.
// An arc also keeps its circle, which it is crossed with as a whole, and its reach
// (the box the search sorts by) takes in that circle.
struct TSegmentInFrame {
    TShapePathPoint* point;
    TAffineVectorList v;
    Vec3f min{3.4e38f, 0, 3.4e38f}, max{-3.4e38f, 0, -3.4e38f};
    bool line = false;
    TShapeRadiusPoint* arc = nullptr;
    Vec3f centre{};
    float radius = 0;
    Vec3f reachMin{}, reachMax{};
};

// Far enough beyond a circle's box that rounding never drops a crossing the exact
// test would find.
constexpr float kCircleReachSlack = 1.001f;

// The segment must have at least one vertex, or the box stays at its inverted start values;
// Intersect filters out empty ones.
TSegmentInFrame InCollectionFrame(TShapePathPoint* p, TPositonObject& frame)
{
    TSegmentInFrame s{p, {}};
    TRenderingSegment& segment = p->Segment();
    s.v.reserve(segment.Segment().size());
    float reach = 0;
    for (const Vec3f& local : segment.Segment()) {
        // Vertices are stored in the segment's own frame, so they go through absolute coordinates
        // to reach the one frame in which all segments can be compared.
        Vec3f v = frame.AbsoluteToLocal(segment.LocalToAbsolute(local));
        v.y = 0;
        if (!s.v.empty())
            reach = std::max(reach, Length(v - s.v.back()));
        s.v.push_back(v);
        s.min = {std::min(s.min.x, v.x), 0, std::min(s.min.z, v.z)};
        s.max = {std::max(s.max.x, v.x), 0, std::max(s.max.z, v.z)};
    }
    s.min = s.min - Vec3f{reach, 0, reach};
    s.max = s.max + Vec3f{reach, 0, reach};
    s.line = p->PathPointKind() == cLineTo;
    s.reachMin = s.min;
    s.reachMax = s.max;
    if (!s.line && (s.arc = dynamic_cast<TShapeRadiusPoint*>(p))) {
        s.centre = frame.AbsoluteToLocal(s.arc->AbsoluteAffinePosition());
        s.radius = s.arc->DirectRadius();
        const float r = std::fabs(s.radius) * kCircleReachSlack + 1e-3f;
        s.reachMin = {std::min(s.min.x, s.centre.x - r), 0, std::min(s.min.z, s.centre.z - r)};
        s.reachMax = {std::max(s.max.x, s.centre.x + r), 0, std::max(s.max.z, s.centre.z + r)};
    }
    return s;
}

bool BoxesMeet(const TSegmentInFrame& a, const TSegmentInFrame& b)
{
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.z <= b.max.z && b.min.z <= a.max.z;
}

// Rounding allowance (mm) of the test below.
constexpr float kLineMissSlack = 1.0f;

// True when the endless line through a and b passes the box at a distance: every
// crossing with an edge inside the box's reach lies on that line, so there is none.
bool LineMissesBox(const Vec3f& a, const Vec3f& b, const Vec3f& min, const Vec3f& max)
{
    const Vec3f d = b - a;
    // CrossXZ below gives a corner's distance from the line times the length of d, so the
    // allowance is scaled by that length too. If a and b coincide, both are zero and the box is
    // not reported as missed.
    const float slack = kLineMissSlack * Length(d);
    int above = 0, below = 0;
    for (const Vec3f corner : {min, max, Vec3f{min.x, 0, max.z}, Vec3f{max.x, 0, min.z}}) {
        const float side = CrossXZ(d, corner - a);
        above += side > slack;
        below += side < -slack;
    }
    return above == 4 || below == 4;
}

// The line of P (its first two vertices) against every edge of Q's segment.
void LineAgainstPolyline(const TSegmentInFrame& P, const TSegmentInFrame& Q, std::vector<TCrossing>& found)
{
    if (P.v.size() < 2)
        return;
    const Vec3f a = P.v[0], b = P.v[1];
    // One test against the whole box saves walking the edges of a flattened arc that the line
    // cannot reach.
    if (LineMissesBox(a, b, Q.min, Q.max))
        return;
    for (std::size_t i = 0; i + 1 < Q.v.size(); ++i) {
        Vec3f x;
        if (SegmentCrossing(a, b, Q.v[i], Q.v[i + 1], x))
            found.push_back({P.point, Q.point, x});
    }
}

void LineAgainstLine(const TSegmentInFrame& P, const TSegmentInFrame& Q, std::vector<TCrossing>& found)
{
    Vec3f x;
    if (P.v.size() >= 2 && Q.v.size() >= 2 && SegmentCrossing(P.v[0], P.v[1], Q.v[0], Q.v[1], x))
        found.push_back({P.point, Q.point, x});
}

void CircleAgainstCircle(const TSegmentInFrame& P, const TSegmentInFrame& Q, std::vector<TCrossing>& found)
{
    if (!P.arc || !Q.arc)
        return;
    Vec3f x[2];
    const int n = CircleCrossings(P.centre, P.radius, Q.centre, Q.radius, x);
    for (int i = 0; i < n; ++i)
        found.push_back({P.point, Q.point, x[i]});
}

void CrossPair(const TSegmentInFrame& P, const TSegmentInFrame& Q, std::vector<TCrossing>& found)
{
    // Two arcs skip BoxesMeet, because min and max are built from the drawn vertices while the
    // circles are crossed whole. Their reach boxes have already been compared in LaterPartners.
    if (!P.line && !Q.line)
        CircleAgainstCircle(P, Q, found);
    else if (!BoxesMeet(P, Q))
        return;
    else if (P.line && Q.line)
        LineAgainstLine(P, Q, found);
    else if (P.line)
        LineAgainstPolyline(P, Q, found);
    else
        LineAgainstPolyline(Q, P, found);
}

// For each segment, the later ones whose reaches meet its reach, in their order: a
// sweep over the reaches sorted by their left edge.
std::vector<std::vector<std::size_t>> LaterPartners(const std::vector<TSegmentInFrame>& segments)
{
    std::vector<std::size_t> byLeft(segments.size());
    for (std::size_t i = 0; i < byLeft.size(); ++i)
        byLeft[i] = i;
    std::sort(byLeft.begin(), byLeft.end(),
              [&](std::size_t a, std::size_t b) { return segments[a].reachMin.x < segments[b].reachMin.x; });
    std::vector<std::vector<std::size_t>> partners(segments.size());
    for (std::size_t k = 0; k < byLeft.size(); ++k) {
        const TSegmentInFrame& a = segments[byLeft[k]];
        for (std::size_t m = k + 1; m < byLeft.size(); ++m) {
            const TSegmentInFrame& b = segments[byLeft[m]];
            // The list is sorted by left edge, so the entries after b start at least as far right
            // and cannot meet a either.
            if (b.reachMin.x > a.reachMax.x)
                break;
            if (a.reachMin.z <= b.reachMax.z && b.reachMin.z <= a.reachMax.z) {
                // Filing the pair under its lower index makes it turn up just once.
                const auto [i, j] = std::minmax(byLeft[k], byLeft[m]);
                partners[i].push_back(j);
            }
        }
    }
    // The sweep meets partners by left edge; sorting restores the order of a plain double loop
    // over i < j. Three overlapping segments with left edges 5, 3 and 0 give segment 0 the
    // partners {2, 1}, which become {1, 2}.
    for (std::vector<std::size_t>& later : partners)
        std::sort(later.begin(), later.end());
    return partners;
}

} // namespace

// s / den is the place of the crossing along CD and t / den along AB, from 0 at the start to 1 at
// the end. For A (0,0), B (100,0), C (50,-50) and D (50,50), den is 10000, s and t are 5000 and
// the crossing is (50,0). The band then allows 800 / 10000 of an edge, here 8 mm, beyond its ends.
// When the result is false, crossing is left untouched.
bool SegmentCrossing(const Vec3f& A, const Vec3f& B, const Vec3f& C, const Vec3f& D, Vec3f& crossing)
{
    const Vec3f d1 = B - A, d2 = D - C, w = A - C;
    const float den = CrossXZ(d1, d2);
    if (den >= -kParallelBand && den <= kParallelBand)
        return false;
    const float s = CrossXZ(d1, w), t = CrossXZ(d2, w);
    // The sign of den tells which way CD passes AB, so the valid range runs either from 0 up to
    // den or from den up to 0.
    if (den > 0) {
        if (s < -kParallelBand || s > den + kParallelBand || t < -kParallelBand || t >= den + kParallelBand)
            return false;
    } else if (s > kParallelBand || s < den - kParallelBand || t > kParallelBand || t <= den - kParallelBand)
        return false;
    crossing = A + d1 * (t / den);
    crossing.y = 0;
    return true;
}

// Returns 2, or returns 0 without writing to out when the circles are apart, nested, concentric or
// just touching. a is the distance from c1 to the line through both crossings, h half the distance
// between them. Radii 5 around (0,0) and (6,0) give a = 3, h = 4 and the points (3,-4) and (3,4).
int CircleCrossings(const Vec3f& c1, float r1, const Vec3f& c2, float r2, Vec3f out[2])
{
    const float dx = c2.x - c1.x, dz = c2.z - c1.z;
    const float d = std::sqrt(dx * dx + dz * dz);
    if (d >= r1 + r2 || d <= std::fabs(r1 - r2) || d == 0)
        return 0;
    const float a = (r1 * r1 - r2 * r2 + d * d) / (2 * d);
    // Near tangency rounding can make a slightly larger than r1; the clamp keeps the root real.
    const float h = std::sqrt(std::max(0.0f, r1 * r1 - a * a));
    const float bx = c1.x + dx * a / d, bz = c1.z + dz * a / d;
    out[0] = {bx + h * dz / d, 0, bz - h * dx / d};
    out[1] = {bx - h * dz / d, 0, bz + h * dx / d};
    return 2;
}

TShapeIntersector::TShapeIntersector(TFileWorker* aOwner, TCShapeCollection* aShapeCollection)
    : TrenderingObject(aOwner), fShapeCollection(aShapeCollection)
{
}

TShapeIntersector::~TShapeIntersector()
{
    // The provisional points still hold this object for their notifications, so they must be
    // released before it goes.
    ClearRun();
}

void TShapeIntersector::SetActive(bool value)
{
    fActive = value;
    ClearRun();
    // The update below runs on switching off as well, so that the shapes are refreshed after their
    // provisional points have gone.
    if (value)
        Intersect();
    if (fShapeCollection)
        fShapeCollection->Update();
}

void TShapeIntersector::ClearRun()
{
    fListOfIntersectedPoints.clear();
    for (TCircleFlatObject* marker : fShowList) {
        RemoveChild(marker);
        delete marker;
    }
    fShowList.clear();
    // The list is moved out before any point is deleted, so that FreeNotify, which erases from
    // fVirtualPoints, cannot alter it during the walk.
    const std::vector<TShapePathPoint*> points = std::move(fVirtualPoints);
    fVirtualPoints.clear();
    for (TShapePathPoint* p : points) {
        p->RemoveNotification(this);
        // A point that has lost its virtual flag since the run, as TShapePath::DeletePoint does to
        // neighbours of a deleted point, has become a lasting part of its shape and stays.
        if (p->isVirtual())
            delete p;
    }
}

void TShapeIntersector::Intersect()
{
    ClearRun();
    if (!fShapeCollection)
        return;
    std::vector<TShapePathPoint*> points;
    fShapeCollection->GetPoints(points, nullptr);
    // Only lines and arcs with vertices can be crossed; a cMoveTo point merely starts an outline.
    std::erase_if(points, [](TShapePathPoint* p) {
        return (p->PathPointKind() != cLineTo && p->PathPointKind() != cArcTo) || p->Segment().Segment().empty();
    });
    // All crossings are found, in the collection's frame, before any provisional
    // point changes a segment.
    TCShapeCollection& frame = *fShapeCollection;
    std::vector<TSegmentInFrame> segments;
    segments.reserve(points.size());
    for (TShapePathPoint* p : points)
        segments.push_back(InCollectionFrame(p, frame));
    std::vector<TCrossing> found;
    const std::vector<std::vector<std::size_t>> partners = LaterPartners(segments);
    for (std::size_t i = 0; i < segments.size(); ++i)
        for (const std::size_t j : partners[i])
            CrossPair(segments[i], segments[j], found);
    // The markers and getClosestIntersctionPoint work with absolute positions.
    for (TCrossing& c : found)
        c.X = frame.LocalToAbsolute(c.X);
    // The outlines are rebuilt once, after all points are in.
    for (int i = 0; i < fShapeCollection->Count(); ++i)
        fShapeCollection->getShape(i)->UpdatesDeferred = true;
    for (const TCrossing& c : found)
        Crossed(c.P, c.Q, c.X);
    // The flags must be down before Update, since UpdatePaths returns at once while they are set.
    for (int i = 0; i < fShapeCollection->Count(); ++i)
        fShapeCollection->getShape(i)->UpdatesDeferred = false;
    fShapeCollection->Update();
    for (const Vec3f& x : fListOfIntersectedPoints) {
        auto* marker = new TCircleFlatObject(this);
        marker->SetRadius(1.0f);
        marker->Color = {1.0f, 0.6f, 0.2f, 1.0f};
        AddChild(marker);
        marker->SetAbsoluteAffinePosition(x);
        fShowList.push_back(marker);
    }
}

// AddVirtualPoint may return null for either point. The position is listed once if at least one of
// them takes it, so a crossing gets one marker and not two.
void TShapeIntersector::Crossed(TShapePathPoint* P, TShapePathPoint* Q, const Vec3f& X)
{
    bool listed = false;
    if (TShapePathPoint* p = P->AddVirtualPoint(X)) {
        fListOfIntersectedPoints.push_back(X);
        listed = true;
        Remember(p);
    }
    if (TShapePathPoint* q = Q->AddVirtualPoint(X)) {
        if (!listed)
            fListOfIntersectedPoints.push_back(X);
        Remember(q);
    }
}

void TShapeIntersector::Remember(TShapePathPoint* point)
{
    fVirtualPoints.push_back(point);
    // If the point is freed elsewhere, FreeNotify takes it off the list, and ClearRun does not
    // delete it a second time.
    point->AddNotification(this);
}

void TShapeIntersector::FreeNotify(TCFreeNotification* object)
{
    std::erase(fVirtualPoints, object);
    TrenderingObject::FreeNotify(object);
}

// Without crossings MousePos itself comes back; among equally near ones the first listed wins.
Vec3f TShapeIntersector::getClosestIntersctionPoint(const Vec3f& MousePos) const
{
    Vec3f best = MousePos;
    float bestDistance = 3.4e38f;
    for (const Vec3f& x : fListOfIntersectedPoints)
        if (const float d = Length(x - MousePos); d < bestDistance) {
            best = x;
            bestDistance = d;
        }
    return best;
}

void TShapeIntersector::Render(TbaseRender* rci)
{
    if (!rci || !RenderChildren)
        return;
    for (TCircleFlatObject* marker : fShowList)
        marker->Render(rci);
}

} // namespace kastro
