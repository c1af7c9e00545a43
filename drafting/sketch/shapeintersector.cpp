#include "drafting/sketch/shapecollection.h"

#include "render/renderer.h"

#include <algorithm>
#include <cmath>

namespace kastro {

namespace {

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

// The segment's vertices in the frame of another object, through absolute coordinates.
TAffineVectorList InFrameOf(TRenderingSegment& segment, TPositonObject& frame)
{
    TAffineVectorList out;
    out.reserve(segment.Segment().size());
    for (const Vec3f& v : segment.Segment())
        out.push_back(frame.AbsoluteToLocal(segment.LocalToAbsolute(v)));
    return out;
}

// The line of P (its first two vertices) against every edge of Q's segment.
void LineAgainstPolyline(TShapePathPoint* P, TShapePathPoint* Q, std::vector<TCrossing>& found)
{
    TRenderingSegment& line = P->Segment();
    if (line.Segment().size() < 2)
        return;
    const TAffineVectorList other = InFrameOf(Q->Segment(), line);
    const Vec3f a = line.Segment()[0], b = line.Segment()[1];
    for (std::size_t i = 0; i + 1 < other.size(); ++i) {
        Vec3f x;
        if (SegmentCrossing(a, b, other[i], other[i + 1], x))
            found.push_back({P, Q, line.LocalToAbsolute(x)});
    }
}

void LineAgainstLine(TShapePathPoint* P, TShapePathPoint* Q, std::vector<TCrossing>& found)
{
    TRenderingSegment& line = P->Segment();
    const TAffineVectorList other = InFrameOf(Q->Segment(), line);
    Vec3f x;
    if (line.Segment().size() >= 2 && other.size() >= 2 &&
        SegmentCrossing(line.Segment()[0], line.Segment()[1], other[0], other[1], x))
        found.push_back({P, Q, line.LocalToAbsolute(x)});
}

void CircleAgainstCircle(TShapePathPoint* P, TShapePathPoint* Q, std::vector<TCrossing>& found)
{
    auto* a = dynamic_cast<TShapeRadiusPoint*>(P);
    auto* b = dynamic_cast<TShapeRadiusPoint*>(Q);
    if (!a || !b)
        return;
    const Vec3f c1 = b->AbsoluteToLocal(a->AbsoluteAffinePosition());
    Vec3f x[2];
    const int n = CircleCrossings(c1, a->DirectRadius(), {}, b->DirectRadius(), x);
    for (int i = 0; i < n; ++i)
        found.push_back({P, Q, b->LocalToAbsolute(x[i])});
}

} // namespace

bool SegmentCrossing(const Vec3f& A, const Vec3f& B, const Vec3f& C, const Vec3f& D, Vec3f& crossing)
{
    const Vec3f d1 = B - A, d2 = D - C, w = A - C;
    const float den = CrossXZ(d1, d2);
    if (den >= -kParallelBand && den <= kParallelBand)
        return false;
    const float s = CrossXZ(d1, w), t = CrossXZ(d2, w);
    if (den > 0) {
        if (s < -kParallelBand || s > den + kParallelBand || t < -kParallelBand || t >= den + kParallelBand)
            return false;
    } else if (s > kParallelBand || s < den - kParallelBand || t > kParallelBand || t <= den - kParallelBand)
        return false;
    crossing = A + d1 * (t / den);
    crossing.y = 0;
    return true;
}

int CircleCrossings(const Vec3f& c1, float r1, const Vec3f& c2, float r2, Vec3f out[2])
{
    const float dx = c2.x - c1.x, dz = c2.z - c1.z;
    const float d = std::sqrt(dx * dx + dz * dz);
    if (d >= r1 + r2 || d <= std::fabs(r1 - r2) || d == 0)
        return 0;
    const float a = (r1 * r1 - r2 * r2 + d * d) / (2 * d);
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
    ClearRun();
}

void TShapeIntersector::SetActive(bool value)
{
    fActive = value;
    ClearRun();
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
    const std::vector<TShapePathPoint*> points = std::move(fVirtualPoints);
    fVirtualPoints.clear();
    for (TShapePathPoint* p : points) {
        p->RemoveNotification(this);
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
    std::erase_if(points, [](TShapePathPoint* p) {
        return (p->PathPointKind() != cLineTo && p->PathPointKind() != cArcTo) || p->Segment().Segment().empty();
    });
    // All crossings are found before any provisional point changes a segment.
    std::vector<TCrossing> found;
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t j = i + 1; j < points.size(); ++j) {
            TShapePathPoint* P = points[i];
            TShapePathPoint* Q = points[j];
            const bool lineP = P->PathPointKind() == cLineTo, lineQ = Q->PathPointKind() == cLineTo;
            if (lineP && lineQ)
                LineAgainstLine(P, Q, found);
            else if (lineP)
                LineAgainstPolyline(P, Q, found);
            else if (lineQ)
                LineAgainstPolyline(Q, P, found);
            else
                CircleAgainstCircle(P, Q, found);
        }
    for (const TCrossing& c : found)
        Crossed(c.P, c.Q, c.X);
    for (const Vec3f& x : fListOfIntersectedPoints) {
        auto* marker = new TCircleFlatObject(this);
        marker->SetRadius(1.0f);
        marker->Color = {1.0f, 0.6f, 0.2f, 1.0f};
        AddChild(marker);
        marker->SetAbsoluteAffinePosition(x);
        fShowList.push_back(marker);
    }
}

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
    point->AddNotification(this);
}

void TShapeIntersector::FreeNotify(TCFreeNotification* object)
{
    std::erase(fVirtualPoints, object);
    TrenderingObject::FreeNotify(object);
}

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
