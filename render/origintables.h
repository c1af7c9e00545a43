#pragma once
// Orientation tables of the origin markers: which reference point each board side
// starts from, and the direction and up vectors per orientation and side.

#include "foundation/vectormath.h"

namespace kastro {

enum TdrillDir { ddXplus, ddXminus, ddYplus, ddYminus, ddZplus, ddZminus };

// The origin point of each board side 0 .. 5.
int SideRefPoint(int side);

struct TPlaneOrientation {
    Vec3f direction, up;
    int zSign;
};
// Plane origin objects, orientation 0 .. 2 and side 0 .. 5 (both checked by the caller).
const TPlaneOrientation& PlaneOrientation(int orientation, int side);

struct TSideOrientation {
    Vec3f direction, up;
    int xSign;
    float rollAdded;
};
// Side rendering objects, orientation 0 .. 2 and side 0 .. 5.
const TSideOrientation& SideOrientation(int orientation, int side);

struct TDrillOrientation {
    Vec3f direction, up;
};
const TDrillOrientation& DrillOrientation(TdrillDir dir);

} // namespace kastro
