#pragma once
// Turning points through the angles of the cabinet tree, millimetres and degrees.

#include "foundation/vectormath.h"

namespace kastro {

// Turns v about axis 0 (X), 1 (Y) or 2 (Z) by degrees; any other axis leaves it.
// Axis 0: Y' = cY + sZ, Z' = cZ - sY; axis 1: X' = cX + sZ, Z' = cZ - sX;
// axis 2: X' = cX + sY, Y' = cY - sX.
Vec3f RotateVectorAboutAxis(Vec3f v, int axis, double degrees);

// Turns v by an object's angles about Y (Kut), X (XKut) and Z (ZKut), in that
// order, each only when it is not 0.
Vec3f TurnByObjectAngles(Vec3f v, double xKut, double kut, double zKut);

} // namespace kastro
