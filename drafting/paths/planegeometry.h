#pragma once
// Single-precision plane types of the 2D path layer: a point, a rectangle given by
// its edges (Y grows downwards, so Top <= Bottom for a normal rectangle) and the
// 3 x 3 affine matrix for row vectors.

namespace kastro {

struct TPointF {
    float X = 0, Y = 0;
};

inline TPointF operator+(TPointF a, TPointF b) { return {a.X + b.X, a.Y + b.Y}; }
inline TPointF operator-(TPointF a, TPointF b) { return {a.X - b.X, a.Y - b.Y}; }
inline TPointF operator*(TPointF a, float s) { return {a.X * s, a.Y * s}; }
inline bool operator==(TPointF a, TPointF b) { return a.X == b.X && a.Y == b.Y; }

struct TRectF {
    float Left = 0, Top = 0, Right = 0, Bottom = 0;
    float Width() const { return Right - Left; }
    float Height() const { return Bottom - Top; }
    TPointF TopLeft() const { return {Left, Top}; }
};

inline bool operator==(const TRectF& a, const TRectF& b)
{
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

// X' = X m11 + Y m21 + m31, Y' = X m12 + Y m22 + m32; the third column is unused.
struct TMatrix {
    float m11 = 1, m12 = 0, m13 = 0;
    float m21 = 0, m22 = 1, m23 = 0;
    float m31 = 0, m32 = 0, m33 = 1;
};

inline TPointF operator*(TPointF p, const TMatrix& m)
{
    return {p.X * m.m11 + p.Y * m.m21 + m.m31, p.X * m.m12 + p.Y * m.m22 + m.m32};
}

// Equality of two singles within the default single-precision tolerance:
// 1e-4 relative to the smaller magnitude, never less than 1e-4.
bool SameSingle(float a, float b);

// The largest rectangle of source's proportions centred in dest. ratio is the size
// of source over the size of the result; it is 0 when either rectangle has no area,
// and the result is then dest itself.
TRectF FitInto(const TRectF& source, const TRectF& dest, float& ratio);

} // namespace kastro
