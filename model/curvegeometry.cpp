/*
 * Stateless vector arithmetic that places clicks and dragged handles relative to the straight
 * pieces of a curve.
 */
#include "model/curvegeometry.h"

#include <algorithm>

namespace kastro {

float RadiusHandleRatio(Vec3f P, Vec3f c, Vec3f target)
{
    const float denominator = PointDistance(P, c);
    return denominator == 0 ? 1.0f : PointDistance(P, target) / denominator;
}

bool ClickBetween(Vec3f A, Vec3f B, Vec3f C)
{
    const auto between = [&](int k) { return (A[k] < C[k] && C[k] < B[k]) || (B[k] < C[k] && C[k] < A[k]); };
    const bool x = between(0), y = between(1), z = between(2);
    return (x && y) || (x && z) || (y && z);
}

Vec3f ProjectClickOnSegment(Vec3f S, Vec3f E, Vec3f C, const int planes[3])
{
    const int p0 = planes[0], p1 = planes[1], p2 = planes[2];
    const Vec3f D = E - S;
    if (D[p1] == 0) {
        C[p1] = S[p1];
    } else if (const float m = D[p2] / D[p1]; m != 0) {
        // The foot of the perpendicular in the view plane, with m as the line's slope. For a line
        // from (0, 0) to (2, 2) and a click at (2, 0) it gives 1, so t is 0.5 and the other
        // coordinate becomes 1 as well.
        C[p1] = (C[p1] + m * (C[p2] - E[p2] + m * E[p1])) / (m * m + 1);
    }
    const float t = D[p1] == 0 ? 0.0f : (C[p1] - S[p1]) / D[p1];
    if (t != 0)
        C[p2] = S[p2] + t * D[p2];
    C[p0] = S[p0] + t * D[p0];
    return C;
}

Vec3f NearestOnPiece(Vec3f S, Vec3f E, Vec3f P)
{
    const Vec3f D = E - S;
    const float len2 = Dot(D, D);
    if (len2 == 0)
        return S;
    const float t = std::clamp(Dot(P - S, D) / len2, 0.0f, 1.0f);
    return S + D * t;
}

} // namespace kastro
