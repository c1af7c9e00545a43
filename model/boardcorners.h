#pragma once
// The corner objects of a board that corner drawing and picking use.

#include "foundation/vectormath.h"
#include "render/picktarget.h"

#include <vector>

namespace kastro {

class Tdaska;

// One of the eight corners of a board: 0 to 3 on the face at thickness 0, 4 to 7 on
// the face at the full thickness; within a face 0 is (length 0, width 0), 1 (length,
// 0), 2 (length, width), 3 (0, width).
// A pick registers the corner itself.
struct TDRubPoint : TPickTarget {
    int fid = 0;
    Tdaska* fparent = nullptr;
    // The corner relative to the board's origin corner, metres.
    Vec3f LocalCoord() const;
    // The board's name and the corner's number.
    std::string PickName() const override;
};

// The corner drawing object of a board; its point list is not filled.
struct TPloha {
    Tdaska* Parent = nullptr;
    TAffineVectorList Tocke;
};

} // namespace kastro
