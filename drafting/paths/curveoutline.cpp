/*
 * Hands out references to the outline's parts and folds the points of those parts into one box.
 */
#include "drafting/paths/curveoutline.h"

#include <limits>

namespace kastro {

TAffineVectorList& TCurveOutline::getOutLinePart(int Index)
{
    // A negative index becomes a huge unsigned value, so at() throws for it too.
    return *fOutline.at(std::size_t(Index));
}

const TAffineVectorList& TCurveOutline::getOutLinePart(int Index) const
{
    return *fOutline.at(std::size_t(Index));
}

TAffineVectorList& TCurveOutline::NewOutLinePart()
{
    return *fOutline.emplace_back(std::make_unique<TAffineVectorList>());
}

void TCurveOutline::GetExtents(Vec3f& min, Vec3f& max) const
{
    // Starting inverted lets the first vector set both limits.
    constexpr float inf = std::numeric_limits<float>::infinity();
    min = {inf, inf, inf};
    max = {-inf, -inf, -inf};
    for (const auto& part : fOutline)
        GrowExtents(*part, min, max);
}

} // namespace kastro
