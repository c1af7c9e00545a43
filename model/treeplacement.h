#pragma once
// Placing a board's or element's point in its top element's frame: each level turns
// about Y, then X, then Z (the order of the model's own placement, not that of the
// project coordinates) and adds its position. Millimetres and degrees.

#include "foundation/vectormath.h"

namespace kastro {

// Turns v by an object's angles about Y (Kut), X (XKut) and Z (ZKut), in that
// order, each only when it is not 0.
Vec3f TurnByObjectAngles(Vec3f v, double xKut, double kut, double zKut);

} // namespace kastro
