/*
 * Small calculations on points and angles, without state. Lengths are in scene units except the
 * distance given to InterpolatePoint, and RotateVectorAboutAxis fixes the turning sense that the
 * plan geometry builds on.
 */
#include "foundation/pointhelpers.h"

#include <cmath>

namespace kastro {

float PointDistance(Vec3f a, Vec3f b)
{
    return Length(b - a);
}

Vec3f InterpolatePoint(Vec3f a, Vec3f b, double distanceMm)
{
    const Vec3f direction = b - a;
    float length = Length(direction);
    if (length == 0)
        length = 1;
    // Millimetres become metres here. From (0,0,0) toward (2,0,0), 500 gives 0.5 / 2 = 0.25 of the
    // way, x = 0.5. The distance is not limited, so it can pass b or, when negative, run
    // backwards.
    return a + direction * static_cast<float>(distanceMm / 1000.0 / length);
}

float GetDirectionAngle(const Vec3f& a, const Vec3f& b, int plane, int mode)
{
    const Vec3f d = b - a;
    double first = plane == 0 ? d.z : d.y;
    double second = plane == 2 ? d.z : d.x;
    // Rounding turns tiny differences into exact zeros, so the tests against 0 below catch nearly
    // axis-parallel directions.
    first = std::round(first * 1000) / 1000;
    second = std::round(second * 1000) / 1000;
    constexpr double toDegrees = 180 / M_PI;
    // A plain atan sees only the ratio, so opposite directions share an angle: (1, 1) and (-1, -1)
    // both give 45.
    if (mode == 0)
        return first == 0 ? 90.0f : static_cast<float>(std::atan(second / first) * toDegrees);
    if (second == 0)
        return first < 0 ? 180.0f : 0.0f;
    return static_cast<float>(std::atan(first / second) * toDegrees);
}

Vec3f GetPointOffsets(const Vec3f& a, const Vec3f& b)
{
    const Vec3f n = Normalized(b - a);
    // Adds to a its own part perpendicular to the direction: a = (1,2,0), b = (2,2,0) gives
    // (1,4,0).
    return a + (a - n * Dot(a, n));
}

double NormalizeAngle360(float angle)
{
    // fmod is the repeated subtraction without its endless loop on huge or infinite
    // angles (an infinite one gives not-a-number).
    return angle >= 360 ? std::fmod(static_cast<double>(angle), 360.0) : angle;
}

void RotateVectorAboutAxis(const Vec3f& v, int axis, Vec3f& out, double degrees)
{
    // The turning sense differs by axis: at 90 degrees axis 1 takes +X to -Z (right-hand rule),
    // while axis 2 takes +X to -Y and axis 0 takes +Y to -Z (against it).
    const double r = degrees * M_PI / 180, c = std::cos(r), s = std::sin(r);
    switch (axis) {
    case 0:
        out = {v.x, static_cast<float>(c * v.y + s * v.z), static_cast<float>(c * v.z - s * v.y)};
        break;
    case 1:
        out = {static_cast<float>(c * v.x + s * v.z), v.y, static_cast<float>(c * v.z - s * v.x)};
        break;
    case 2:
        out = {static_cast<float>(c * v.x + s * v.y), static_cast<float>(c * v.y - s * v.x), v.z};
        break;
    default:
        break;
    }
}

} // namespace kastro
