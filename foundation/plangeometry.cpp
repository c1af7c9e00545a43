/*
 * Works out where turned boxes and rectangles lie in the plan and whether they meet. Corner sets
 * are built unturned and passed through TurnAbout, then reduced to extents or tested against each
 * other. ElementsOverlapInPlan chains the steps: heights first, then plan corners for both
 * elements, then PlanRectsOverlap. The parameter order needs care, because several functions take
 * Z before X and depth before width.
 */
#include "foundation/plangeometry.h"

#include "foundation/pointhelpers.h"

#include <algorithm>
#include <cmath>

namespace kastro {

namespace {

// A plan point turned about the vertical through the pivot.
Vec3f TurnAbout(const Vec3f& p, float pivotX, float pivotZ, float angle)
{
    // Moves the pivot to the origin, turns, and moves back. The result has Y = 0 whatever p.y was,
    // so heights must be carried separately.
    Vec3f out = p;
    RotateVectorAboutAxis({p.x - pivotX, 0, p.z - pivotZ}, 1, out, angle);
    return {out.x + pivotX, 0, out.z + pivotZ};
}

bool RangesOverlap(float aMin, float aMax, float bMin, float bMax)
{
    return (bMin >= aMin && bMin < aMax) || (bMax > aMin && bMax <= aMax) || (aMin <= bMin && bMax <= aMax) ||
           (bMin <= aMin && aMax <= bMax);
}

bool RangeIntersect(float& out, float aMin, float aMax, float bMin, float bMax)
{
    if (RangesOverlap(aMin, aMax, bMin, bMax)) {
        // This is the distance between the two minima, not the depth of the overlap: [0, 10] and
        // [4, 20] give 4.
        out = std::fabs(aMin - bMin);
        return true;
    }
    out = 9999;
    return false;
}

float Round3(float v)
{
    // The scaling is done in double, so the product with 1000 does not lose digits before
    // rounding. Halves go to even under the default rounding mode: 0.0625 becomes 0.062.
    return static_cast<float>(std::nearbyint(static_cast<double>(v) * 1000) / 1000);
}

// Y of (p - c) x (q - c) in the plan (the only component that is not zero).
double PlanCross(const Vec3f& p, const Vec3f& q, const Vec3f& c)
{
    return static_cast<double>(p.z - c.z) * (q.x - c.x) - static_cast<double>(p.x - c.x) * (q.z - c.z);
}

// The corners in perimeter order: first, second, fourth, third.
std::array<Vec3f, 4> Perimeter(const TPlanCorners& c)
{
    // Corners are stored row by row, so walking them in index order would cross the rectangle
    // diagonally. Swapping the last two makes each neighbouring pair an edge.
    return {c[0], c[1], c[3], c[2]};
}

bool CornerInside(const Vec3f& c, const std::array<Vec3f, 4>& p)
{
    // The edge from the last corner to the first gives the reference sign for the other three.
    // Comparing signs by product lets the corners run in either direction.
    const double n = PlanCross(p[3], p[0], c);
    for (int k = 0; k < 3; ++k)
        if (n * PlanCross(p[k], p[k + 1], c) < 0)
            return false;
    return true;
}

bool BoundsOverlap(const std::array<Vec3f, 4>& a, const std::array<Vec3f, 4>& b, float Vec3f::*axis)
{
    auto extent = [axis](const std::array<Vec3f, 4>& p, float& centre, float& half) {
        float lo = p[0].*axis, hi = lo;
        for (const Vec3f& v : p) {
            lo = std::min(lo, v.*axis);
            hi = std::max(hi, v.*axis);
        }
        centre = (lo + hi) / 2;
        half = (hi - lo) / 2;
    };
    float ca, ha, cb, hb;
    extent(a, ca, ha);
    extent(b, cb, hb);
    // Two ranges overlap when their centres are closer than the sum of their half lengths. The
    // 0.001 keeps boxes standing side by side apart: [0, 10] and [10, 20] give 10 < 9.999, which
    // is false.
    return std::fabs(cb - ca) < ha + hb - 0.001f;
}

} // namespace

void GetPlacedBoxCorners(TPlanBox& box, float angle, float depth, float height, float width, float z, float y,
                         float x)
{
    const Vec3f corners[] = {{x, 0, z}, {x + width, 0, z}, {x, 0, z - depth}, {x + width, 0, z - depth}};
    // The extents start inverted so that the first corner replaces them all.
    box.MinX = box.MinZ = 1e30f;
    box.MaxX = box.MaxZ = -1e30f;
    for (const Vec3f& corner : corners) {
        // The first corner is the pivot and stays put. At the origin with width 2, depth 1 and 90
        // degrees, the corners become (0, 0), (0, -2), (-1, 0), (-1, -2), so X runs from -1 to 0
        // and Z from -2 to 0.
        const Vec3f p = TurnAbout(corner, x, z, angle);
        box.MinX = std::min(box.MinX, p.x);
        box.MaxX = std::max(box.MaxX, p.x);
        box.MinZ = std::min(box.MinZ, p.z);
        box.MaxZ = std::max(box.MaxZ, p.z);
    }
    box.MinY = y;
    box.MaxY = y + height;
}

void GetRotatedBoxCorners(const Vec3f& position, const Vec3f& size, TPlanBox& box, float angle)
{
    GetPlacedBoxCorners(box, angle, size.z, size.y, size.x, position.z, position.y, position.x);
}

void GetPlanCorners(TPlanCorners& corners, float pivotZ, float pivotX, float angle, float depth, float width,
                    float cornerZ, float cornerX)
{
    const float x = cornerX, z = cornerZ;
    corners = {Vec3f{x, 0, z}, Vec3f{x + width, 0, z}, Vec3f{x, 0, z - depth}, Vec3f{x + width, 0, z - depth}};
    for (Vec3f& corner : corners)
        corner = TurnAbout(corner, pivotX, pivotZ, angle);
}

void RotatePlanCorners(TPlanCorners& corners, float pivotZ, float pivotX, float angle)
{
    // The second corner stays where it was. GetBoxFloorRect and BoxesOverlapInDepth do not measure
    // it, but PlanRectsOverlap reads all four corners, so it needs a set from GetPlanCorners.
    for (int i : {0, 2, 3})
        corners[i] = TurnAbout(corners[i], pivotX, pivotZ, angle);
}

void RoundPoint(Vec3f& point)
{
    point = {Round3(point.x), Round3(point.y), Round3(point.z)};
}

void RoundBoxCorners(TPlanCorners& corners)
{
    for (Vec3f& corner : corners)
        RoundPoint(corner);
}

void GetBoxFloorRect(const TPlanCorners& corners, TPlanCorners& rect)
{
    Vec3f first = corners[0];
    first.x = std::clamp(first.x, -99999.0f, 99999.0f);
    first.z = std::clamp(first.z, -99999.0f, 99999.0f);
    const Vec3f points[] = {first, corners[2], corners[3]};
    float minX = first.x, maxX = first.x, minZ = first.z, maxZ = first.z;
    for (const Vec3f& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    }
    // The extents are complete before this write, so both arguments may be the same array. The
    // copy also passes the second corner through unchanged.
    rect = corners;
    rect[0] = {minX, 0, maxZ};
    rect[2] = {minX, 0, minZ};
    rect[3] = {maxX, 0, minZ};
}

bool BoxesOverlapInDepth(const TPlanCorners& a, const TPlanCorners& b)
{
    // Turning can put the fourth corner on either side of the first in Z, hence the sorting.
    const float aLo = std::min(a[3].z, a[0].z), aHi = std::max(a[3].z, a[0].z);
    const float bLo = std::min(b[3].z, b[0].z), bHi = std::max(b[3].z, b[0].z);
    return aLo <= bHi && bLo <= aHi;
}

bool XIntersect(float& out, const TPlanBox& a, const TPlanBox& b)
{
    return RangeIntersect(out, a.MinX, a.MaxX, b.MinX, b.MaxX);
}

bool ZIntersect(float& out, const TPlanBox& a, const TPlanBox& b)
{
    return RangeIntersect(out, a.MinZ, a.MaxZ, b.MinZ, b.MaxZ);
}

bool YIntersect(float& out, float yo, float ho, float ye, float he)
{
    // The upper ends are compared strictly, so an object resting exactly on an element does not
    // overlap it: yo = 80 on ye = 0, he = 80 fails 80 > 80.
    const bool overlap = (yo >= ye && ye + he > yo) || (yo <= ye && yo + ho > ye) ||
                         (yo <= ye && ye + he < yo + ho) || (yo >= ye && ye + he > yo + ho);
    if (!overlap) {
        out = 9999;
        return false;
    }
    out = std::fabs(yo - (ye + ho)) > std::fabs(yo - ye) ? ye : ye + ho;
    return true;
}

bool PlanRectsOverlap(const TPlanCorners& a, const TPlanCorners& b)
{
    const auto pa = Perimeter(a), pb = Perimeter(b);
    // Rejects distant pairs cheaply before the corner tests.
    if (!BoundsOverlap(pa, pb, &Vec3f::x) || !BoundsOverlap(pa, pb, &Vec3f::z))
        return false;
    // Both directions are needed: when one rectangle lies wholly within the other, only the inner
    // one has corners inside.
    for (const Vec3f& c : pa)
        if (CornerInside(c, pb))
            return true;
    for (const Vec3f& c : pb)
        if (CornerInside(c, pa))
            return true;
    return false;
}

bool ElementsOverlapInPlan(const TPlanPlacement& a, const TPlanPlacement& b)
{
    float height = 0;
    // Only the yes or no counts here; the height that comes back is not used.
    if (!YIntersect(height, a.Y, a.Visina, b.Y, b.Visina))
        return false;
    TPlanCorners ca, cb;
    GetPlanCorners(ca, a.Z, a.X, a.Angle, a.Dubina, a.Sirina, a.Z, a.X);
    GetPlanCorners(cb, b.Z, b.X, b.Angle, b.Dubina, b.Sirina, b.Z, b.X);
    return PlanRectsOverlap(ca, cb);
}

bool ClipBoxToLimits(float& x, float& y, float& z, const TClipLimits& l)
{
    const float x0 = l.BoxXMin, x1 = l.BoxXMax, z0 = l.BoxZMin, z1 = l.BoxZMax;
    const float oldX = x, oldY = y, oldZ = z;
    // Brings the box's minimum to 0, the room's lower limit, keeping the distance from the box's
    // minimum to the position. A box from -30 to 70 with x = 0 gets x = 30.
    if (x0 < l.RoomXMin)
        x = x0 < x ? x - x0 : 0;
    if (z0 < l.RoomZMin)
        z = z0 < z ? z - z0 : 0;
    if (y < 0)
        y = 0;
    // Puts the box's far side on the wall and adds the same distance again. With a wall at 1000, a
    // box from 900 to 1100 and x = 950, the result is 1000 - 200 + 50 = 850.
    if (x1 > l.RoomXMax)
        x = l.RoomXMax - (x1 - x0) + (x0 < x ? x - x0 : 0);
    if (z1 > l.RoomZMax)
        z = l.RoomZMax - (z1 - z0) + (z0 < z ? z - z0 : 0);
    return x != oldX || y != oldY || z != oldZ;
}

} // namespace kastro
