#pragma once
// The tool paths that clear a pocket: the outline shrunk ring by ring (inward
// offsets on Clipper's integer grid), innermost rings first, linked into as few
// paths as the outline allows; and the outline of a rectangular pocket with rounded
// corners. A set of paths is a plain list the caller empties with FreeVectorLists.

#include "cnc/nccollector.h"

#include <cstddef>
#include <functional>

namespace kastro {

using TVectorLists = std::vector<TAffineVectorList>;

// An outline of aSizeX by aSizeY centred at the origin, clockwise from
// (aSizeX / 2 - aRadius, aSizeY / 2), not closed; corners of aSegments + 1 points
// each, or plain corners for a radius of exactly 0.
TAffineVectorList MakeRoundedRectangle(int aSegments, float aSizeX, float aSizeY, float aRadius);

// The paths for the pocket inside aOutline (Z ignored, paths at Z 0); aStepOver is
// the ring distance as a fraction of the tool diameter. aOutline is closed in place
// and turned counter-clockwise. aCutThrough makes the contour ring only; aReverse
// reverses every ring. A step-over or tool diameter not above 0 gives no paths (and
// a line in the NC log).
TVectorLists MakeShapePocketPaths(TAffineVectorList& aOutline, bool aReverse, bool aCutThrough, float aStepOver,
                                  float aToolDiameter);

void SetVectorListsZ(TVectorLists& aLists, float aZ);
void FreeVectorLists(TVectorLists& aLists);

// The passes that clear a shaped pocket of the NC model: its paths (rings reversed)
// at each step depth down to its depth, in Korak steps (a Korak of 0 is stored as
// 1), each handed to write as a curve with the pocket's tool and face, together
// with the number of paths of one step.
void ForEachShapePocketPass(TNcPocket& pocket, const std::function<void(TncCurve& pass, std::size_t pathCount)>& write);

// A through pocket's single contour restarted mid-way along its longest edge, then
// entered and left at the centre of its box (at the contour's height).
void EnterAtPocketCentre(TAffineVectorList& path);

// The crossing test of a connecting move p to q for a tool of diameter D: either
// side of the tool's band properly crosses an edge of the outline.
bool MoveCrossesOutline(const TAffineVectorList& outline, Vec3f p, Vec3f q, float D);

} // namespace kastro
