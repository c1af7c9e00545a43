#pragma once
// Elements seen from above as the adders compare them: the footprint of an element
// turned into the frame of a reference element and replaced by its bounding
// rectangle, and the gaps between an element and the walls of the room.
// Millimetres and degrees.

#include "foundation/vectormath.h"

#include <array>

namespace kastro {

class TElement;

// A rectangle in a reference frame: X from Left to Right, Z from Back (smaller) to
// Front (larger).
struct TPlanRect {
    double Left = 0, Right = 0, Front = 0, Back = 0;
};

// The angle of the element's wall plus its own angle.
double AbsoluteAngle(const TElement& element);

// A reference element's plan frame: points are turned by minus its absolute angle
// about its position, so the reference keeps its own X and Z there.
class TPlanFrame {
public:
    TPlanFrame() = default;
    explicit TPlanFrame(const TElement& reference);
    TPlanFrame(double x, double z, double angle) : X(x), Z(z), Angle(angle) {}
    Vec3f ToFrame(const Vec3f& absolute) const;
    Vec3f ToAbsolute(const Vec3f& local) const;

    double X = 0, Z = 0, Angle = 0;
};

// Corners 0 front-left, 1 front-right, 2 back-left, 3 back-right of the element's
// plan, turned by its absolute angle about its position.
std::array<Vec3f, 4> AbsoluteFootprint(const TElement& element);
// The footprint turned into the frame, its corners rounded to 0.001.
std::array<Vec3f, 4> FootprintCorners(const TPlanFrame& frame, const TElement& element);
TPlanRect BoundingRect(const std::array<Vec3f, 4>& corners);
TPlanRect FootprintIn(const TPlanFrame& frame, const TElement& element);
// Equal within the 0.001 the footprints are rounded to.
bool SamePlanValue(double a, double b);

// The gaps of the element to the room's walls on its left, behind it and on its
// right; zeros without a room.
struct TRoomGaps {
    double Left = 0, Back = 0, Right = 0;
};
TRoomGaps RoomGaps(const TElement& element);
// Whole millimetres (halves to even), negative gaps as 0.
TRoomGaps WholeRoomGaps(const TElement& element);

} // namespace kastro
