#pragma once
// Points and directions in scene coordinates (metres) and angles in degrees.

#include "foundation/vectormath.h"

namespace kastro {

float PointDistance(Vec3f a, Vec3f b);

// The point `distanceMm` millimetres from a toward b (the scene is in metres); when a
// and b coincide the direction keeps its zero length.
Vec3f InterpolatePoint(Vec3f a, Vec3f b, double distanceMm);

// Degrees of the direction a->b in one plane: plane 0 uses (z, x), 1 (y, x), 2 (y, z)
// as (first, second) of b - a, each rounded to 0.001. Mode 0: atan(second / first),
// 90 when first is 0. Mode 1: atan(first / second), or when second is 0, 0 (180 when
// first is negative).
float GetDirectionAngle(const Vec3f& a, const Vec3f& b, int plane, int mode);

// With n the unit vector a->b: a + (a - (a . n) n).
Vec3f GetPointOffsets(const Vec3f& a, const Vec3f& b);

// Subtracts 360 until the angle is below 360; smaller angles (negative ones too) are
// returned unchanged. An infinite angle gives not-a-number.
double NormalizeAngle360(float angle);

// Turns v about axis 0 (X), 1 (Y) or 2 (Z) by degrees, with c and s the cosine and
// sine: X keeps X, Y' = cY + sZ, Z' = cZ - sY; Y keeps Y, X' = cX + sZ, Z' = cZ - sX;
// Z keeps Z, X' = cX + sY, Y' = cY - sX. Any other axis leaves `out` unchanged.
void RotateVectorAboutAxis(const Vec3f& v, int axis, Vec3f& out, double degrees);

} // namespace kastro
