#pragma once
// Small vector and matrix module on single floats. Matrices are 4 x 4, stored row
// by row; points and vectors are rows multiplied from the left (p' = p * M), so the
// fourth row holds the translation and absolute = local * parent absolute.

#include <array>
#include <cmath>
#include <vector>

namespace kastro {

struct Vec3f {
    float x = 0, y = 0, z = 0;
    float& operator[](int i) { return (&x)[i]; }
    float operator[](int i) const { return (&x)[i]; }
};

// The growable list of points that meshes, flattened figures, curves and edge
// outlines pass between them.
using TAffineVectorList = std::vector<Vec3f>;

struct Vec4f {
    float x = 0, y = 0, z = 0, w = 0;
    float& operator[](int i) { return (&x)[i]; }
    float operator[](int i) const { return (&x)[i]; }
    Vec3f xyz() const { return {x, y, z}; }
};

inline Vec3f operator+(Vec3f a, Vec3f b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3f operator-(Vec3f a, Vec3f b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3f operator*(Vec3f a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vec4f operator+(Vec4f a, Vec4f b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
inline Vec4f operator-(Vec4f a, Vec4f b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
inline Vec4f operator*(Vec4f a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }

inline float Dot(Vec3f a, Vec3f b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3f Cross(Vec3f a, Vec3f b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float Length(Vec3f a) { return std::sqrt(Dot(a, a)); }
// Unit vector; a zero vector stays zero.
inline Vec3f Normalized(Vec3f a)
{
    const float len = Length(a);
    return len > 0 ? a * (1.0f / len) : a;
}
// Cross product of the X, Y, Z parts; W of the result is 0.
inline Vec4f Cross(Vec4f a, Vec4f b)
{
    const Vec3f c = Cross(a.xyz(), b.xyz());
    return {c.x, c.y, c.z, 0};
}

// Rotation of v about an axis by an angle in radians, the axis normalised first:
// v cos a + (v x axis) sin a + axis (axis . v)(1 - cos a); W is carried unchanged.
// This is the stored objects' rule: clockwise looking down the axis, the opposite
// sense of Mat4f::Rotation.
inline Vec4f RotatedAboutAxis(Vec4f v, Vec3f axis, float angle)
{
    const Vec3f a = Normalized(axis), p = v.xyz();
    const float c = std::cos(angle), s = std::sin(angle);
    const Vec3f r = p * c + Cross(p, a) * s + a * (Dot(a, p) * (1 - c));
    return {r.x, r.y, r.z, v.w};
}

struct Mat4f {
    std::array<Vec4f, 4> row{};
    Vec4f& operator[](int i) { return row[i]; }
    const Vec4f& operator[](int i) const { return row[i]; }
    float* data() { return &row[0].x; }
    const float* data() const { return &row[0].x; }

    static Mat4f Identity();
    static Mat4f Translation(Vec3f t);
    static Mat4f Scaling(Vec3f s);
    // Rotation about a unit axis by an angle in radians, for row vectors:
    // counter-clockwise looking down the axis.
    static Mat4f Rotation(Vec3f axis, float angle);
};

Mat4f operator*(const Mat4f& a, const Mat4f& b);
// Row vector times matrix over all four components.
Vec4f operator*(Vec4f v, const Mat4f& m);
// A point (W taken as 1) times the matrix, including the translation row.
Vec3f TransformPoint(Vec3f p, const Mat4f& m);
// A direction (W taken as 0): the translation row does not act.
Vec3f TransformDirection(Vec3f d, const Mat4f& m);

// Full inverse (adjugate over determinant); the identity when |det| < 1e-40.
Mat4f Inverted(const Mat4f& m);
// Inverse of an affine matrix: the 3 x 3 part inverted and the translation row
// -t * inverse(3 x 3); the identity when the 3 x 3 part is singular (|det| < 1e-40).
Mat4f AffineInverted(const Mat4f& m);

constexpr float kPi = 3.14159265358979323846f;
inline float DegToRad(float d) { return d * (kPi / 180.0f); }
inline float RadToDeg(float r) { return r * (180.0f / kPi); }

// Axis-aligned bounding box.
struct Aabb {
    Vec3f min{}, max{};
    bool empty = true;
    void Include(Vec3f p);
    void Include(const Aabb& other);
    Vec3f Center() const { return (min + max) * 0.5f; }
};

} // namespace kastro
