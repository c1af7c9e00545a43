#include "scene/camera.h"

#include "render/camera.h"

#include <GL/gl.h>

#include <cmath>
#include <numbers>

namespace kastro {

std::uint8_t DefaultCameraType = 1;

namespace CameraUnit {

namespace {

constexpr double kSteepSlope = 1e10;

double Rad(double degrees) { return degrees * std::numbers::pi / 180; }

// The slope dz/dx of the horizontal view line; steep when the line runs along z.
double ViewSlope(double ex, double ez, double cx, double cz)
{
    if (cx == ex)
        return kSteepSlope;
    const double k = (cz - ez) / (cx - ex);
    return std::abs(k) > 1e30 ? kSteepSlope : k;
}

// Which of the two candidate steps along a line the eye takes: the one whose sign
// agrees with the move and with the side of the centre the eye stands on.
bool TakesSecond(double move, bool eyeBeyondCentre) { return move * (eyeBeyondCentre ? 1 : -1) > 0; }

Mat4f AxisRotation(const Vec3f& axis, float degrees) { return Mat4f::Rotation(axis, DegToRad(degrees)); }

Vec3f Transformed(const Vec3f& p, const Mat4f& m) { return (Vec4f{p.x, p.y, p.z, 1} * m).xyz(); }

} // namespace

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
    Kutyz = float(Kutyz + valueyz);
    Kutxz = float(Kutxz + valuexz);
    if (Kutxz >= 360)
        Kutxz -= 360;
    if (CamType == 0) {
        cy = Kutyz;
        cx = float(std::sin(Rad(Kutxz)) * udaljenost + ex);
        cz = float(std::cos(Rad(Kutxz)) * udaljenost + ez);
    } else {
        aa = float(aa - 2 * valuexz);
        aax = float(aax - 10 * valueyz);
    }
}

void Tcamera::CamZoom(double value)
{
    udaljenost = float(udaljenost + value);
    CamRotate(0, 0);
}

void Tcamera::CamUpDn(double valuey)
{
    if (CamType == 0) {
        OkoY = float(OkoY + valuey);
        ey = OkoY;
        Kutyz = float(Kutyz + valuey);
        cy = Kutyz;
    } else {
        ay = float(ay + valuey);
    }
}

void Tcamera::CamStrafe(double xx, double /*yy*/, double zz)
{
    if (CamType != 0) {
        ax = float(ax + xx), a1x = float(a1x + xx);
        az = float(az + zz), a1z = float(a1z + zz);
        return;
    }
    if (ViewSlope(ex, ez, cx, cz) == 0) {
        // A view along x: across is along z, to the right of the view for a positive xx.
        const double ahead = cx > ex ? 1 : -1;
        ez = float(ez + xx * ahead);
        ex = float(ex - zz * ahead);
        CamRotate(0, 0);
        return;
    }
    if (xx != 0) {
        // Across the view: along the horizontal perpendicular of the view line.
        const double k = ViewSlope(ex, ez, cx, cz);
        const double c = 1 / (k * k) + 1;
        const double x1 = ex - std::abs(xx) / std::sqrt(c), x2 = ex + std::abs(xx) / std::sqrt(c);
        const double z1 = ez - (x1 - ex) / k, z2 = ez - (x2 - ex) / k;
        const bool second = TakesSecond(xx, ez > cz);
        ex = float(second ? x2 : x1), ez = float(second ? z2 : z1);
        CamRotate(0, 0);
    }
    if (zz != 0) {
        // Along the view line.
        const double k = ViewSlope(ex, ez, cx, cz);
        const double c = k * k + 1;
        const double x1 = ex - std::abs(zz) / std::sqrt(c), x2 = ex + std::abs(zz) / std::sqrt(c);
        const double z1 = ez + k * (x1 - ex), z2 = ez + k * (x2 - ex);
        const bool second = TakesSecond(zz, ex > cx);
        ex = float(second ? x2 : x1), ez = float(second ? z2 : z1);
        CamRotate(0, 0);
    }
}

void Tcamera::CameraMove(double valuexz, double valueyz)
{
    if (!CanMove)
        return;
    switch (CaMFunc) {
    case Strafe: CamStrafe(valuexz, 0, valueyz); break;
    case Zoom: CamZoom(valueyz / 5); break;
    case rotate: CamRotate(valuexz / 3, valueyz); break;
    case None: CanMove = false; break;
    }
}

Mat4f Tcamera::ViewMatrix() const
{
    const Vec3f up{alin, upy, upz};
    if (CamType == 0)
        return LookAtMatrix({ex, ey, ez}, {cx, cy, cz}, up);
    // Row vectors: the turn about y acts first, then the tilt, then the look-at.
    Mat4f m = LookAtMatrix({ax, ay, az}, {a1x, ay, a1z}, up);
    if (aax != 0)
        m = AxisRotation({1, 0, 0}, aax) * m;
    if (aa != 0)
        m = AxisRotation({0, 1, 0}, aa) * m;
    return m;
}

void Tcamera::Gledaj()
{
    const Mat4f view = ViewMatrix();
    glMultMatrixf(view.data());
    if (CamType != 0) {
        matx = AxisRotation({1, 0, 0}, aax);
        maty = AxisRotation({0, 1, 0}, aa);
    }
}

void Tcamera::BillBoard(float x, float y, float z) const
{
    glTranslatef(x, y, z);
    glRotatef(2 * Kutxz, 0, 1, 0);
    glRotatef(2 * Kutyz, 1, 0, 0);
}

double Tcamera::GetCamPos() const
{
    const double depth = CamType == 0 ? ez : az;
    return depth <= 1 ? 1 : depth;
}

Vec3f Tcamera::RoomTurned(const Vec3f& p) const
{
    return Transformed(Transformed(p, matx), maty);
}

Vec3f Tcamera::CamPosVec() const
{
    return CamType == 0 ? Vec3f{ex, ey, ez} : RoomTurned({ax, ay, az});
}

Vec3f Tcamera::CamDirVec() const
{
    if (CamType == 0)
        return Vec3f{cx, cy, cz} - Vec3f{ex, ey, ez};
    // A direction: the rotations alone, no translation to drop.
    return RoomTurned(Vec3f{a1x, ay, a1z} - Vec3f{ax, ay, az});
}

Vec3f Tcamera::CamTargetVec() const
{
    return CamType == 0 ? Vec3f{cx, cy, cz} : RoomTurned({a1x, ay, a1z});
}

} // namespace CameraUnit
} // namespace kastro
