#pragma once
// Trims the offset levels of two neighbouring edge-band sides against each other,
// so that their surfaces meet at the corner instead of running through each other.

#include "foundation/vectormath.h"

#include <array>

namespace kastro {

class Tedge;

// The quadrilateral spanned by a side's first two points on its first and last
// level, and the plane through its first three corners (unit normal, then -n.p).
struct TedgePoly {
    std::array<Vec3f, 4> polygon{};
    Vec4f Plane{};
};

class TedgeIntersect {
public:
    // Nothing unless both sides exist and have at least two levels of at least two
    // points. Sides whose planes face nearly opposite ways are left alone.
    static void DoIntersect(Tedge* aAE, Tedge* aBE);

private:
    TedgeIntersect(Tedge& a, Tedge& b) : AE(a), BE(b) {}
    void Run();

    Tedge& AE;
    Tedge& BE;
    TedgePoly APoly, BPoly;
};

} // namespace kastro
