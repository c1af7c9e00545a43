/*
 * Unpacks and packs colours by shifting bytes, with the four-component forms built on the
 * three-component ones.
 */
#include "foundation/colorvectors.h"

#include <cmath>

namespace kastro {

Vec3f ColorToVector(int color)
{
    return {(color & 0xFF) / 255.0f, (color >> 8 & 0xFF) / 255.0f, (color >> 16 & 0xFF) / 255.0f};
}

Vec4f ColorToVector4(int color)
{
    const Vec3f c = ColorToVector(color);
    return {c.x, c.y, c.z, 1.0f};
}

int Vector3ToColor(const Vec3f& v)
{
    // Values outside the range wrap: 1.01 gives 258, stored as 2.
    auto byte = [](float f) { return static_cast<int>(std::lround(f * 255.0f)) & 0xFF; };
    return byte(v.x) | byte(v.y) << 8 | byte(v.z) << 16;
}

int VectorToColor(const Vec4f& v)
{
    return Vector3ToColor(v.xyz());
}

} // namespace kastro
