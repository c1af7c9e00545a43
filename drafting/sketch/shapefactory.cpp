/*
 * Builds sketch shapes inside a TCShapeCollection and offsets existing ones. The Add functions and
 * InsertSquare take absolute points, turn them into the collection's frame at y = 0, register the
 * new shape with the collection and only then give it its geometry. SegmentToPath builds on the
 * same functions, while MakePathCopy goes through NewSketchShape and Kopiraj. Offset edits the
 * given shape in place, with p1 choosing the side, and hands free-form paths to OffsetPathPoints.
 */
#include "drafting/sketch/plane.h"

#include <cmath>

namespace kastro {

namespace {

Vec3f OnPlane(TCShapeCollection& collection, const Vec3f& absolute)
{
    Vec3f local = collection.AbsoluteToLocal(absolute);
    local.y = 0;
    return local;
}

template <class Shape>
Shape* Added(TCShapeCollection& collection)
{
    auto* shape = new Shape(&collection);
    collection.AddShape(shape);
    return shape;
}

// A zero-length vector gives the zero vector instead of a division by zero.
Vec3f UnitXZ(const Vec3f& v)
{
    const float length = std::hypot(v.x, v.z);
    return length > 0 ? Vec3f{v.x / length, 0, v.z / length} : Vec3f{};
}

} // namespace

TShapeCircle* TShapeFactory::AddCircle(TCShapeCollection& aOwner, const Vec3f& p1, float aR)
{
    TShapeCircle* circle = Added<TShapeCircle>(aOwner);
    circle->Initialize(OnPlane(aOwner, p1), aR);
    return circle;
}

TShapeLine* TShapeFactory::AddLine(TCShapeCollection& aOwner, const Vec3f& p1, const Vec3f& p2)
{
    TShapeLine* line = Added<TShapeLine>(aOwner);
    line->Initialize(OnPlane(aOwner, p1), OnPlane(aOwner, p2));
    return line;
}

TShapePath* TShapeFactory::AddPath(TCShapeCollection& aOwner, const Vec3f& p1)
{
    TShapePath* path = Added<TShapePath>(aOwner);
    path->Position().SetVektor(OnPlane(aOwner, p1));
    return path;
}

TShapeSquare* TShapeFactory::AddSquare(TCShapeCollection& aOwner, const Vec3f& p1, float H, float W)
{
    TShapeSquare* square = Added<TShapeSquare>(aOwner);
    square->Initialize(OnPlane(aOwner, p1), H, W);
    return square;
}

TShapeSquare* TShapeFactory::InsertSquare(int Index, TCShapeCollection& aOwner, const Vec3f& p1, float H, float W)
{
    // Past the end the square is appended; an Index equal to Count() still goes to InsertShape.
    if (aOwner.Count() == 0 || Index > aOwner.Count())
        return AddSquare(aOwner, p1, H, W);
    auto* square = new TShapeSquare(&aOwner);
    aOwner.InsertShape(Index, square);
    square->Initialize(OnPlane(aOwner, p1), H, W);
    return square;
}

// Climbs from a segment or a point to the path that holds it. Other objects, null included, come
// back unchanged.
TFileWorker* TShapeFactory::GetPathFrom(TFileWorker* aObject)
{
    if (auto* segment = dynamic_cast<TDirectedSegment*>(aObject))
        if (auto* point = dynamic_cast<TShapePathPoint*>(segment->Owner()))
            return point->Owner();
    if (auto* point = dynamic_cast<TShapePathPoint*>(aObject))
        return point->Owner();
    return aObject;
}

TSimpleShape* TShapeFactory::SegmentToPath(TCShapeCollection& aOwner, TFileWorker* aObject)
{
    auto* segment = dynamic_cast<TDirectedSegment*>(aObject);
    auto* point = segment ? dynamic_cast<TShapePathPoint*>(segment->Owner()) : nullptr;
    if (!point || segment->Segment().empty())
        return nullptr;
    if (point->PathPointKind() == cLineTo) {
        Vec3f a, b;
        // The ends are in the segment's own frame. They pass through absolute coordinates because
        // AddLine converts into aOwner's frame itself.
        segment->getStartAndEnd(a, b);
        return AddLine(aOwner, segment->LocalToAbsolute(a), segment->LocalToAbsolute(b));
    }
    // An arc yields its whole circle, whatever its sweep.
    if (auto* arc = dynamic_cast<TShapeRadiusPoint*>(point); arc && point->PathPointKind() == cArcTo)
        return AddCircle(aOwner, arc->AbsoluteAffinePosition(), arc->DirectRadius());
    return nullptr;
}

TSimpleShape* TShapeFactory::MakePathCopy(TCShapeCollection& aOwner, TSimpleShape* aPath)
{
    // An unknown class name ends here, before anything has been added to aOwner.
    TSimpleShape* copy = NewSketchShape(aPath->ClassName(), &aOwner);
    if (!copy)
        return nullptr;
    aOwner.AddShape(copy);
    copy->Kopiraj(*aPath);
    return copy;
}

// Shifts a chain of points sideways by o in XZ, joining neighbouring edges with a mitre. For
// points (0,0), (10,0), (10,10) and o = 2 the edge offsets are (0,-2) and (2,0), so the middle
// point lands on (12,-2). Fewer than two points are left as they are.
void OffsetPathPoints(std::vector<Vec3f>& points, float o)
{
    const std::size_t n = points.size();
    if (n < 2)
        return;
    std::vector<Vec3f> v(n);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Vec3f d = points[i + 1] - points[i];
        const float length = std::hypot(d.x, d.z);
        v[i] = length > 0 ? Vec3f{d.z / length * o, 0, -d.x / length * o} : Vec3f{};
    }
    // The last point starts no edge, so it takes the offset of the edge that ends in it.
    v[n - 1] = v[n - 2];
    std::vector<Vec3f> moved(points);
    moved[0] = points[0] + v[0];
    moved[n - 1] = points[n - 1] + v[n - 1];
    for (std::size_t i = 1; i + 1 < n; ++i) {
        // f is 1 plus the cosine between the two edge normals: 2 on a straight run, where the
        // doubled offset is halved again, and 1 at a right angle.
        const Vec3f a = UnitXZ(v[i - 1]), b = UnitXZ(v[i]);
        const float f = o == 0 ? 1 : 1 + a.x * b.x + a.z * b.z;
        // Where the path turns back the mitre lies at infinity: the plain offset instead.
        moved[i] = std::fabs(f) < 1e-6f ? points[i] + v[i] : points[i] + (v[i] + v[i - 1]) * (1 / f);
    }
    points = std::move(moved);
}

void TShapeFactory::Offset(TCShapeCollection&, TSimpleShape* aShape, const Vec3f& p1, float distance)
{
    if (auto* line = dynamic_cast<TShapeLine*>(aShape)) {
        if (line->PointCount() < 2)
            return;
        const Vec3f first = line->FirstPoint()->Position().Vektor();
        const Vec3f d = UnitXZ(first - line->Points()[1]->Position().Vektor());
        Vec3f n{-d.z, 0, d.x};
        const Vec3f side = line->AbsoluteToLocal(p1) - first;
        // n is flipped when p1 lies on the other side of the line, or exactly on it.
        if (side.x * n.x + side.z * n.z <= 0)
            n = n * -1;
        // n was worked out in the line's own frame, while the position is in the parent's, hence
        // the turn by the matrix. The line's points stay as they are.
        line->Position().SetVektor(line->Position().Vektor() + TransformDirection(n * distance, line->Matrix()));
        return;
    }
    // Square and circle derive from TShapePath, so they must be tested before the general path
    // case below.
    if (auto* square = dynamic_cast<TShapeSquare*>(aShape)) {
        // Opposite sides each move by the distance: width 100 offset outward by 5 becomes 110.
        const float e = square->IsPointInside(p1) ? -2 * distance : 2 * distance;
        square->SetW(square->W() + e);
        square->SetH(square->H() + e);
        return;
    }
    if (auto* circle = dynamic_cast<TShapeCircle*>(aShape)) {
        const Vec3f at = circle->AbsoluteToLocal(p1);
        const float r = circle->Radius();
        // The absolute value keeps the radius from turning negative: radius 10 offset inward by 15
        // gives 5.
        circle->SetRadius(std::hypot(at.x, at.z) >= r ? r + distance : std::fabs(r - distance));
        return;
    }
    auto* path = dynamic_cast<TShapePath*>(aShape);
    if (!path)
        return;
    std::vector<Vec3f> points;
    for (TShapePathPoint* p : path->Points())
        points.push_back(p->Position().Vektor());
    OffsetPathPoints(points, path->IsPointInside(p1) ? -distance : distance);
    for (std::size_t i = 0; i < points.size(); ++i)
        path->Points()[i]->Position().SetVektor(points[i]);
    path->UpdatePaths();
}

} // namespace kastro
