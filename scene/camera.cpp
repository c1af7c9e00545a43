#include "scene/camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kastro {

std::uint8_t DefaultCameraType = 1;

Tcamera::Tcamera() : CamType(DefaultCameraType)
{
    DoNulPos();
}

void Tcamera::DoNulPos()
{
    ex = 0, ey = 1.65f, ez = 2.5f;
    alin = 0;
    a1x = 0, a1z = 0;
    ax = 0, ay = 1.65f, az = 2;
    aa = 0, aax = 15;
    upy = 10, upz = 0;
    udaljenost = 5;
    Kutxz = 180.1f;
    Kutyz = -1;
    OkoY = 1.65f;
    CamRotate(0, 0);
}

void Tcamera::CamRotate(double valuexz, double valueyz)
{
    Kutyz = static_cast<float>(Kutyz + valueyz);
    Kutxz = static_cast<float>(Kutxz + valuexz);
    if (Kutxz >= 360)
        Kutxz -= 360;
    if (CamType == 0) {
        const double angle = Kutxz * std::numbers::pi / 180;
        cy = Kutyz;
        cx = static_cast<float>(std::sin(angle) * udaljenost + ex);
        cz = static_cast<float>(std::cos(angle) * udaljenost + ez);
    } else {
        aa = static_cast<float>(aa - 2 * valuexz);
        aax = static_cast<float>(aax - 10 * valueyz);
    }
}

void Tcamera::CamUpDn(double dy)
{
    if (CamType == 0) {
        ey = static_cast<float>(ey + dy);
        cy = static_cast<float>(cy + dy);
        OkoY = ey;
    } else {
        ay = static_cast<float>(ay + dy);
    }
}

void Tcamera::CamStrafe(double x, double y, double z)
{
    // The view's heading in the floor plane, and across it to the right.
    const double angle = (CamType == 0 ? Kutxz : aa) * std::numbers::pi / 180;
    const double aheadX = std::sin(angle), aheadZ = CamType == 0 ? std::cos(angle) : -std::cos(angle);
    const double rightX = -aheadZ, rightZ = aheadX;
    if (CamType == 0) {
        const double dx = rightX * x - aheadX * z, dz = rightZ * x - aheadZ * z;
        ex = static_cast<float>(ex + dx), ez = static_cast<float>(ez + dz);
        cx = static_cast<float>(cx + dx), cz = static_cast<float>(cz + dz);
        CamUpDn(y);
        return;
    }
    a1x = static_cast<float>(a1x + rightX * x);
    a1z = static_cast<float>(a1z + rightZ * x);
    ay = static_cast<float>(ay + y);
    udaljenost = static_cast<float>(std::max(0.5, udaljenost + z * 4));
}

void Tcamera::CameraMove(double valueyz, double valuexz)
{
    if (!CanMove)
        return;
    switch (CaMFunc) {
    case 0: CamStrafe(valuexz, valueyz, 0); break;
    case 1: udaljenost = static_cast<float>(std::max(0.5, udaljenost + valueyz / 5)); break;
    case 2: CamRotate(valuexz / 3, valueyz); break;
    default: break;
    }
}

double Tcamera::GetCamPos() const
{
    return std::max(1.0, double(CamType == 0 ? ez : udaljenost));
}

Vec3f Tcamera::Eye(const Vec3f& roomCentre) const
{
    if (CamType == 0)
        return {ex, ey, ez};
    const double turn = aa * std::numbers::pi / 180, tilt = aax * std::numbers::pi / 180;
    const Vec3f target = Target(roomCentre);
    return {static_cast<float>(target.x + udaljenost * std::sin(-turn) * std::cos(tilt)),
            static_cast<float>(target.y + udaljenost * std::sin(tilt)),
            static_cast<float>(target.z + udaljenost * std::cos(-turn) * std::cos(tilt))};
}

Vec3f Tcamera::Target(const Vec3f& roomCentre) const
{
    if (CamType == 0)
        return {cx, ey + cy / 5, cz};
    return {roomCentre.x + a1x, ay * 0.5f, roomCentre.z + a1z};
}

} // namespace kastro
