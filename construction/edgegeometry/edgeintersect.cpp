/*
 * Cuts two neighbouring sides back to each other's plane, working in place on their levels.
 * DoIntersect admits a pair only if both can span a plane; Run then takes both planes before it
 * trims anything, so neither cut shifts the other's plane. Trimming works at the start of a level,
 * so the first side is reversed beforehand and reversed again at the end.
 */
#include "construction/edgegeometry/edgeintersect.h"

#include "construction/edgegeometry/tedge.h"

#include <algorithm>

namespace kastro {

namespace {

TedgePoly SpanOf(const Tedge& side)
{
    const TAffineVectorList& first = side.Offset().front();
    const TAffineVectorList& last = side.Offset().back();
    TedgePoly poly;
    poly.polygon = {first[0], first[1], last[1], last[0]};
    const Vec3f n = Normalized(Cross(poly.polygon[1] - poly.polygon[0], poly.polygon[2] - poly.polygon[0]));
    poly.Plane = {n.x, n.y, n.z, -Dot(n, poly.polygon[0])};
    return poly;
}

double SignedDistance(const Vec4f& plane, Vec3f p)
{
    return double(plane.x) * p.x + double(plane.y) * p.y + double(plane.z) * p.z + plane.w;
}

int SideOf(const Vec4f& plane, Vec3f p)
{
    const double d = SignedDistance(plane, p);
    return d < -1e-40 ? -1 : d > 1e-40 ? 1 : 0;
}

// Cuts the level where it first crosses the plane, searching only its first tenth
// (and at least its first segment): the crossing becomes the level's first point.
void TrimLevel(TAffineVectorList& level, const Vec4f& plane)
{
    if (level.size() < 2)
        return;
    // With 25 points the segments starting at 0 to 2 are searched, with 5 points just the first.
    // The size check above keeps the unsigned size - 2 from wrapping.
    const std::size_t lastStart = std::min(level.size() / 10, level.size() - 2);
    for (std::size_t k = 0; k <= lastStart; ++k) {
        const int next = SideOf(plane, level[k + 1]);
        // A segment that ends on the plane is passed over; if the next one is searched and leaves
        // the plane, it is cut at t = 0.
        if (next == 0 || next == SideOf(plane, level[k]))
            continue;
        const Vec3f dir = Normalized(level[k + 1] - level[k]);
        const double along = double(plane.x) * dir.x + double(plane.y) * dir.y + double(plane.z) * dir.z;
        if (along == 0)
            return;
        // At distance -2 with along 0.5, t is 4 units along dir.
        const double t = -SignedDistance(plane, level[k]) / along;
        level[k] = level[k] + dir * float(t);
        level.erase(level.begin(), level.begin() + static_cast<std::ptrdiff_t>(k));
        return;
    }
}

bool CanSpan(const Tedge* side)
{
    return side && side->Offset().size() >= 2 && side->Offset().front().size() >= 2 &&
           side->Offset().back().size() >= 2;
}

} // namespace

void TedgeIntersect::DoIntersect(Tedge* aAE, Tedge* aBE)
{
    if (CanSpan(aAE) && CanSpan(aBE))
        TedgeIntersect(*aAE, *aBE).Run();
}

void TedgeIntersect::Run()
{
    AE.ReverseOffsets();
    APoly = SpanOf(AE);
    BPoly = SpanOf(BE);
    const Vec3f na = APoly.Plane.xyz(), nb = BPoly.Plane.xyz();
    // -0.7 is an angle of about 134 degrees between the normals; a right-angled corner gives 0 and
    // is trimmed.
    if (Dot(na, nb) > -0.7f) {
        for (TAffineVectorList& level : BE.Offset())
            TrimLevel(level, APoly.Plane);
        for (TAffineVectorList& level : AE.Offset())
            TrimLevel(level, BPoly.Plane);
    }
    AE.ReverseOffsets();
}

} // namespace kastro
