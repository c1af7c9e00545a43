#pragma once
// Small vector routines of the board curves.

#include "foundation/pointhelpers.h"

namespace kastro {

// |P - target| / |P - c|, or 1 when c lies on P.
float RadiusHandleRatio(Vec3f P, Vec3f c, Vec3f target);
// C lies strictly between A and B on two of the three axes.
bool ClickBetween(Vec3f A, Vec3f B, Vec3f C);
// The click moved onto the line S-E within the view plane spanned by axes
// planes[1] and planes[2], planes[0] being the viewing axis; not clamped to the piece.
Vec3f ProjectClickOnSegment(Vec3f S, Vec3f E, Vec3f C, const int planes[3]);
// The point of the piece S-E nearest to P (the foot of the perpendicular, clamped).
Vec3f NearestOnPiece(Vec3f S, Vec3f E, Vec3f P);

} // namespace kastro
