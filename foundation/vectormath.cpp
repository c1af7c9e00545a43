/*
 * Builds, multiplies and inverts transforms for row vectors, and grows bounding boxes. In a * b, a
 * acts first, because p * (a * b) equals (p * a) * b. Both inverses divide by a determinant and
 * give the identity when it is almost zero, so a caller cannot tell that case from a real
 * identity.
 */
#include "foundation/vectormath.h"

#include <algorithm>

namespace kastro {

Mat4f Mat4f::Identity()
{
    Mat4f m;
    for (int i = 0; i < 4; ++i)
        m[i][i] = 1;
    return m;
}

Mat4f Mat4f::Translation(Vec3f t)
{
    Mat4f m = Identity();
    m[3] = {t.x, t.y, t.z, 1};
    return m;
}

Mat4f Mat4f::Scaling(Vec3f s)
{
    Mat4f m = Identity();
    m[0][0] = s.x;
    m[1][1] = s.y;
    m[2][2] = s.z;
    return m;
}

Mat4f Mat4f::Rotation(Vec3f axis, float angle)
{
    const Vec3f a = Normalized(axis);
    // A quarter turn about (0,0,1) has c = 0, s = 1, t = 1, so the first row becomes (0,1,0) and X
    // turns into Y.
    const float c = std::cos(angle), s = std::sin(angle), t = 1 - c;
    Mat4f m = Identity();
    // Row-vector form: the transpose of the usual column-vector rotation.
    m[0] = {t * a.x * a.x + c, t * a.x * a.y + s * a.z, t * a.x * a.z - s * a.y, 0};
    m[1] = {t * a.x * a.y - s * a.z, t * a.y * a.y + c, t * a.y * a.z + s * a.x, 0};
    m[2] = {t * a.x * a.z + s * a.y, t * a.y * a.z - s * a.x, t * a.z * a.z + c, 0};
    return m;
}

Mat4f operator*(const Mat4f& a, const Mat4f& b)
{
    Mat4f r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j] + a[i][3] * b[3][j];
    return r;
}

Vec4f operator*(Vec4f v, const Mat4f& m)
{
    Vec4f r;
    for (int j = 0; j < 4; ++j)
        r[j] = v.x * m[0][j] + v.y * m[1][j] + v.z * m[2][j] + v.w * m[3][j];
    return r;
}

// The resulting W is dropped without dividing by it, which suits affine matrices. Translating by
// (5,0,0) moves the point (1,2,3) to (6,2,3) but leaves a direction as it was.
Vec3f TransformPoint(Vec3f p, const Mat4f& m) { return (Vec4f{p.x, p.y, p.z, 1} * m).xyz(); }
Vec3f TransformDirection(Vec3f d, const Mat4f& m) { return (Vec4f{d.x, d.y, d.z, 0} * m).xyz(); }

namespace {

float Det3(float a1, float a2, float a3, float b1, float b2, float b3, float c1, float c2, float c3)
{
    return a1 * (b2 * c3 - b3 * c2) - b1 * (a2 * c3 - a3 * c2) + c1 * (a2 * b3 - a3 * b2);
}

float Minor(const Mat4f& m, int row, int col)
{
    float v[9];
    int k = 0;
    for (int i = 0; i < 4; ++i) {
        if (i == row)
            continue;
        for (int j = 0; j < 4; ++j)
            if (j != col)
                v[k++] = m[i][j];
    }
    // Det3 takes columns; the determinant of the transpose is the same.
    return Det3(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
}

float Determinant(const Mat4f& m)
{
    float det = 0;
    // Expands along the first row, with signs +, -, +, -.
    for (int j = 0; j < 4; ++j)
        det += ((j % 2) ? -1.0f : 1.0f) * m[0][j] * Minor(m, 0, j);
    return det;
}

} // namespace

Mat4f Inverted(const Mat4f& m)
{
    const float det = Determinant(m);
    if (std::fabs(det) < 1e-40f)
        return Mat4f::Identity();
    Mat4f r;
    // The cofactor of row i, column j is stored at row j, column i; this swap forms the adjugate.
    // Its sign is minus when i + j is odd.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r[j][i] = (((i + j) % 2) ? -1.0f : 1.0f) * Minor(m, i, j) / det;
    return r;
}

Mat4f AffineInverted(const Mat4f& m)
{
    const float det = Det3(m[0][0], m[0][1], m[0][2], m[1][0], m[1][1], m[1][2], m[2][0], m[2][1], m[2][2]);
    // The bound is tiny so that small scales still invert: 0.001 on each axis gives a determinant
    // of about 1e-9.
    if (std::fabs(det) < 1e-40f)
        return Mat4f::Identity();
    // The identity supplies the last column 0, 0, 0, 1; the input's own last column is never read.
    Mat4f r = Mat4f::Identity();
    // Inverse of the 3 x 3 part through its cofactors.
    r[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det;
    r[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
    r[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
    r[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / det;
    r[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
    r[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
    r[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det;
    r[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
    r[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
    const Vec3f t = m[3].xyz();
    // Needs the finished 3 x 3 inverse. For scale 2 and translation 10 in X it gives -5: 1 maps to
    // 12, and 12 * 0.5 - 5 is 1 again.
    for (int j = 0; j < 3; ++j)
        r[3][j] = -(t.x * r[0][j] + t.y * r[1][j] + t.z * r[2][j]);
    return r;
}

void Aabb::Include(Vec3f p)
{
    if (empty) {
        // The first point sets both corners, otherwise the zero defaults would draw the origin
        // into the box.
        min = max = p;
        empty = false;
        return;
    }
    for (int i = 0; i < 3; ++i) {
        min[i] = std::min(min[i], p[i]);
        max[i] = std::max(max[i], p[i]);
    }
}

void Aabb::Include(const Aabb& other)
{
    if (other.empty)
        return;
    // Two opposite corners are enough, since the box is aligned to the axes.
    Include(other.min);
    Include(other.max);
}

} // namespace kastro
