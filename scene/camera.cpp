#include "scene/camera.h"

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

} // namespace kastro
