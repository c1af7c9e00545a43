#pragma once
// The sides of a contour, each with its own offset levels (an owned list of Tedge),
// and the variant for edge bands, whose neighbouring sides are trimmed against each
// other and whose front and back outlines the board mesh reads.

#include "foundation/vectormath.h"
#include "foundation/childrenlist.h"

namespace kastro {

class Tedge;

class TSideLines : public TChildrenList {
public:
    explicit TSideLines(TFileWorker* aowner = nullptr) : TChildrenList(aowner) {}
    const char* ClassName() const override { return "TSideLines"; }

    // Appends a new empty side and returns it.
    Tedge* NewSide();
    // Null for an index outside the list.
    Tedge* getside(std::size_t index) const;
    // Null for an empty list.
    Tedge* Last() const;
};

class TKantSideLines : public TSideLines {
public:
    using TSideLines::TSideLines;
    const char* ClassName() const override { return "TKantSideLines"; }

    // Trims the levels of neighbouring sides against each other, around the ring:
    // (0, last), (last, last - 1), ..., (1, 0). Nothing with fewer than two sides.
    void DoEdgeIntersect();

    // Side after side, the points of its first offset level from the last to the
    // first, without a point that repeats the one added just before.
    TAffineVectorList GetFront() const;
    // The same with each side's last offset level.
    TAffineVectorList GetBack() const;
};

} // namespace kastro
