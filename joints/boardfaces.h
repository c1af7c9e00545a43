#pragma once
// Points on the faces of a board: a point (x, y) given on face f (0..5) of a board and
// the same point in the board's own axes (millimetres), by the board's orientation,
// and the opposite of a face. Faces come in opposite pairs (0, 1), (2, 3), (4, 5).

#include "foundation/vectormath.h"

namespace kastro {

class Tdaska;

// The face across the board from f; a value outside 0..5 is its own opposite.
int OppositeFace(int face);

// The face point in the board's local axes. A board lying "Gore" has no face mapping:
// its face points are taken as (x, y, 0).
Vec3f FacePointToLocal(const Tdaska& board, int face, float x, float y);
// The inverse: x and y read back from the local point.
void LocalToFacePoint(const Tdaska& board, int face, const Vec3f& point, float& x, float& y);

} // namespace kastro
