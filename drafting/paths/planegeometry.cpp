/*
 * Compares singles with a tolerance and scales one rectangle to fit centred in another, in two
 * free functions that share no state.
 */
#include "drafting/paths/planegeometry.h"

#include <algorithm>
#include <cmath>

namespace kastro {

bool SameSingle(float a, float b)
{
    constexpr float resolution = 1e-4f;
    const float epsilon = std::max(std::min(std::fabs(a), std::fabs(b)) * resolution, resolution);
    return std::fabs(a - b) <= epsilon;
}

TRectF FitInto(const TRectF& source, const TRectF& dest, float& ratio)
{
    const float sw = source.Width(), sh = source.Height();
    const float dw = dest.Width(), dh = dest.Height();
    // Written as a negation so that a NaN side also takes the early way out.
    if (!(sw > 0 && sh > 0 && dw > 0 && dh > 0)) {
        ratio = 0;
        return dest;
    }
    // The larger quotient keeps both sides inside: 200 x 100 into 100 x 100 gives ratio 2 and a
    // 100 x 50 result, 25 below dest.Top.
    ratio = std::max(sw / dw, sh / dh);
    const float w = sw / ratio, h = sh / ratio;
    const float left = dest.Left + (dw - w) / 2, top = dest.Top + (dh - h) / 2;
    return {left, top, left + w, top + h};
}

} // namespace kastro
