#pragma once
// The element editor's click commands: a board added where the user clicked a board
// of the edited element (one shelf, one partition, a leg, a front filler), with the
// formulas that tie it to the boards around it, its default hardware, its edge bands
// and its automatic joints. The window records the undo step, clears the bound slots
// and rebuilds its tree around these.

#include "foundation/vectormath.h"

namespace kastro {

class TElement;
class Tdaska;

// The pending click commands (`EditCommandState`).
enum TEditClickCommand {
    eccNone = 0,
    eccPartition = 20,
    eccShelf = 21,
    eccLeg = 23,
    eccFiller = 24,
    eccPickLeft = 25,
    eccPickRight = 26,
    eccPickBottom = 27,
    eccPickTop = 28
};

// One shelf at height y on the clicked side board (`fixed`: Alt held, a fixed shelf
// "F_PO"). With `oneSelected` the clicked board is the left bound and the next side
// board to its right at that height the right bound; otherwise the shelf spans the
// element's inner width. None when the clicked board is not a side board.
Tdaska* AddShelfAtClick(TElement& element, Tdaska& clicked, bool oneSelected, double y, bool fixed);

// One partition at x standing on the first selected board, which must lie flat (none
// otherwise). With `oneSelected` that board is the bottom bound and the next flat
// board above it at x the top bound; otherwise it spans the element's inner height.
Tdaska* AddPartitionAtClick(TElement& element, Tdaska& first, bool oneSelected, double x);

// A leg standing on the floor up to the clicked point (millimetres).
Tdaska* AddLegAtClick(TElement& element, const Vec3f& point);

// A front filler between height y and the nearest flat board's face: the lowest
// board's underside below half the element's height, the highest board's top above.
Tdaska* AddFillerAtClick(TElement& element, double y);

} // namespace kastro
