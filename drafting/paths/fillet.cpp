/*
 * Finds where a rounding arc touches both legs of a corner, from the angle between their unit
 * vectors.
 */
#include "drafting/paths/fillet.h"

#include <algorithm>
#include <cmath>

namespace kastro {

TFilletPoints GetFilletPoints(Vec3f Corner, Vec3f Previous, Vec3f Next, float R)
{
    const TFilletPoints none{Corner, Corner};
    const Vec3f toPrevious = Previous - Corner, toNext = Next - Corner;
    const float lenPrevious = Length(toPrevious), lenNext = Length(toNext);
    // Written negated so that a NaN length also ends here.
    if (!(lenPrevious > 0 && lenNext > 0))
        return none;
    const Vec3f u = toPrevious * (1 / lenPrevious), v = toNext * (1 / lenNext);
    // Rounding can carry the cosine just outside [-1, 1].
    const double cosine = std::clamp(double(Dot(u, v)), -1.0, 1.0);
    if (cosine <= -1 || cosine >= 1)
        return none;
    const double half = std::acos(cosine) / 2;
    // For a right angle half is 45 degrees, so d equals R; sharper corners push the points further
    // out.
    const float d = float(R * std::cos(half) / std::sin(half));
    if (!std::isfinite(d))
        return none;
    return {Corner + v * d, Corner + u * d};
}

} // namespace kastro
