/*
 * Works out where elements stand in plan and how far they are from the room's walls. A TPlanFrame
 * turns points about its reference element's position, and the footprint functions build on it:
 * absolute corners first, then corners in a chosen frame, then their bounding rectangle. The room
 * gaps start from the absolute corners and need the ActiveRoom service; without a room they come
 * back as default values.
 */
#include "construction/adderplan.h"

#include "construction/adderservices.h"
#include "construction/carcass/carcasswords.h"
#include "foundation/plangeometry.h"
#include "foundation/pointhelpers.h"
#include "model/element.h"
#include "model/treegeometry.h"

#include <algorithm>
#include <cmath>

namespace kastro {

namespace {

// Turns only x and z; the height is taken from the input point unchanged.
Vec3f TurnAbout(const Vec3f& point, double pivotX, double pivotZ, double angle)
{
    Vec3f turned;
    RotateVectorAboutAxis({float(point.x - pivotX), 0, float(point.z - pivotZ)}, 1, turned, angle);
    return {float(turned.x + pivotX), point.y, float(turned.z + pivotZ)};
}

} // namespace

double AbsoluteAngle(const TElement& element)
{
    return GetKutZida(element) + element.Kut();
}

TPlanFrame::TPlanFrame(const TElement& reference)
    : X(reference.XPos()), Z(reference.ZPos()), Angle(AbsoluteAngle(reference))
{
}

// The frame is turned but not shifted: the reference's own position is the pivot and keeps its
// coordinates.
Vec3f TPlanFrame::ToFrame(const Vec3f& absolute) const
{
    return TurnAbout(absolute, X, Z, -Angle);
}

Vec3f TPlanFrame::ToAbsolute(const Vec3f& local) const
{
    return TurnAbout(local, X, Z, Angle);
}

// Corner 3 lies diagonally opposite corner 0, which RoomGaps relies on. Depth runs towards smaller
// z: an unturned element at x 100, z 500, 600 wide and 300 deep, has corner 3 at 700, 200.
std::array<Vec3f, 4> AbsoluteFootprint(const TElement& element)
{
    const float x = float(element.XPos()), z = float(element.ZPos());
    const float w = float(element.Sirina()), d = float(element.Dubina());
    const TPlanFrame own(element);
    return {own.ToAbsolute({x, 0, z}), own.ToAbsolute({x + w, 0, z}), own.ToAbsolute({x, 0, z - d}),
            own.ToAbsolute({x + w, 0, z - d})};
}

std::array<Vec3f, 4> FootprintCorners(const TPlanFrame& frame, const TElement& element)
{
    std::array<Vec3f, 4> corners = AbsoluteFootprint(element);
    for (Vec3f& corner : corners) {
        corner = frame.ToFrame(corner);
        RoundPoint(corner);
    }
    return corners;
}

TPlanRect BoundingRect(const std::array<Vec3f, 4>& corners)
{
    TPlanRect rect{corners[0].x, corners[0].x, corners[0].z, corners[0].z};
    for (const Vec3f& c : corners) {
        rect.Left = std::min(rect.Left, double(c.x));
        rect.Right = std::max(rect.Right, double(c.x));
        rect.Front = std::max(rect.Front, double(c.z));
        rect.Back = std::min(rect.Back, double(c.z));
    }
    return rect;
}

TPlanRect FootprintIn(const TPlanFrame& frame, const TElement& element)
{
    return BoundingRect(FootprintCorners(frame, element));
}

bool SamePlanValue(double a, double b)
{
    // 10 and 10.001 count as equal, 10 and 10.002 do not.
    return std::fabs(a - b) < 0.0015;
}

TRoomGaps RoomGaps(const TElement& element)
{
    const auto& activeRoom = AdderServices().ActiveRoom;
    const std::optional<TRoomExtent> room = activeRoom ? activeRoom() : std::nullopt;
    if (!room)
        return {};
    const std::array<Vec3f, 4> f = AbsoluteFootprint(element);
    const double x0 = f[0].x, z0 = f[0].z, x3 = f[3].x, z3 = f[3].z;
    const double length = room->Length, width = room->Width;
    // The diagonal from corner 0 to corner 3 tells which way the element faces. Unturned, x grows
    // and z falls: in a room 4000 long, corners 100, 500 and 700, 200 give left 100, back 200,
    // right 3300.
    if (x0 >= x3 && z0 <= z3)
        return {length - x0, width - z3, x3};
    if (x0 >= x3 && z0 >= z3)
        return {width - z0, x3, z3};
    if (x0 <= x3 && z0 >= z3)
        return {x0, z3, length - x3};
    return {z0, length - x3, width - z3};
}

TRoomGaps WholeRoomGaps(const TElement& element)
{
    const TRoomGaps raw = RoomGaps(element);
    // Halves go to the even number, so 2.5 gives 2, and a negative gap becomes 0.
    const auto whole = [](double gap) { return std::max(0.0, RoundHalfEven(gap)); };
    return {whole(raw.Left), whole(raw.Back), whole(raw.Right)};
}

} // namespace kastro
