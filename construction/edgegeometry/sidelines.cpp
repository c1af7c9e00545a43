/*
 * Keeps the sides of a contour as children, has neighbouring sides trimmed against each other and
 * joins their levels into outlines. The sides form a ring, so the first and the last are
 * neighbours too. Levels run against the order of the sides, which is why Outline reads each one
 * backwards.
 */
#include "construction/edgegeometry/sidelines.h"

#include "construction/edgegeometry/edgeintersect.h"
#include "construction/edgegeometry/tedge.h"

namespace kastro {

Tedge* TSideLines::NewSide()
{
    auto* side = new Tedge(this);
    Add(side);
    return side;
}

Tedge* TSideLines::getside(std::size_t index) const
{
    return index < Count() ? dynamic_cast<Tedge*>(getChild(index)) : nullptr;
}

Tedge* TSideLines::Last() const
{
    return Count() ? getside(Count() - 1) : nullptr;
}

namespace {

bool SamePoint(Vec3f a, Vec3f b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

TAffineVectorList Outline(const TSideLines& sides, const TAffineVectorList* (Tedge::*level)() const)
{
    TAffineVectorList out;
    for (std::size_t i = 0; i < sides.Count(); ++i) {
        // Levels B, A and C, B come out as A, B, C: the shared corner is kept once if both copies
        // are exactly equal.
        const TAffineVectorList* points = (sides.getside(i)->*level)();
        if (!points)
            continue;
        for (auto it = points->rbegin(); it != points->rend(); ++it)
            if (out.empty() || !SamePoint(out.back(), *it))
                out.push_back(*it);
    }
    return out;
}

} // namespace

void TKantSideLines::DoEdgeIntersect()
{
    const std::size_t n = Count();
    if (n < 2)
        return;
    // This pair closes the ring; four sides are handled as (0,3), (3,2), (2,1), (1,0).
    TedgeIntersect::DoIntersect(getside(0), getside(n - 1));
    for (std::size_t i = n - 1; i >= 1; --i)
        TedgeIntersect::DoIntersect(getside(i), getside(i - 1));
}

TAffineVectorList TKantSideLines::GetFront() const
{
    return Outline(*this, &Tedge::FirstOffset);
}

TAffineVectorList TKantSideLines::GetBack() const
{
    return Outline(*this, &Tedge::LastOffset);
}

} // namespace kastro
