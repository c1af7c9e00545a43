#include "render/ui/glpanel12.h"

#include <cmath>

namespace kastro {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Moves (x, z) by `by` along the unit of (dx, dz); nothing when the direction has no length.
void MoveAlong(float& x, float& z, float dx, float dz, float by)
{
    const float length = std::hypot(dx, dz);
    if (by == 0 || length == 0)
        return;
    x += by * dx / length;
    z += by * dz / length;
}

} // namespace

void Tcamera::UpdateCentre()
{
    cx = ex + FcamFar * std::sin(Kutxz * kDegToRad);
    cz = ez + FcamFar * std::cos(Kutxz * kDegToRad);
    cy = Kutyz;
}

// The walk keeps to the horizontal plane. Sideways, a positive step goes to the
// right of the view (view direction crossed with up); forwards, a positive step
// goes away from the centre, as a mouse drawn towards the viewer would. Written
// with the view direction rather than its slope, so that views along an axis move
// like their neighbours.
void Tcamera::Walk(float sideways, float forwards)
{
    MoveAlong(ex, ez, -(cz - ez), cx - ex, sideways);
    MoveAlong(ex, ez, cx - ex, cz - ez, -forwards);
}

void Tcamera::CameraMove(float valuexz, float valueyz)
{
    if (!CanMove || !Enabled)
        return;
    switch (CaMFunc) {
    case Strafe:
        Walk(valuexz, valueyz);
        break;
    case Zoom:
        FcamFar += valueyz;
        break;
    case Rotate:
        Kutxz += valuexz * 20;
        if (Kutxz >= 360)
            Kutxz -= 360;
        Kutyz += valueyz;
        break;
    case UpDn:
        ey += valueyz;
        FOkoY += valueyz;
        Kutyz += valueyz;
        break;
    case None:
        CanMove = false;
        return;
    }
    UpdateCentre();
}

} // namespace kastro
