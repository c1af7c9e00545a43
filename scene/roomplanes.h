#pragma once
// The room's planes as the 3D view shows and picks them: the lower and upper part of
// each wall, the floor and the ceiling, each under its wall code (10000 to 10009, see
// foundation/activewall.h). A wall is drawn and picked only from the room's inner side,
// so that it never hides what stands in the room.

#include "foundation/vectormath.h"

namespace kastro {

class Tsoba;

struct TRoomPlaneHit {
    int Code = 0;      // 0: no plane
    float Distance = 0; // along the ray
};

// The corners of a plane, in drawing order; false for a code that is no plane.
bool RoomPlaneCorners(const Tsoba& room, int code, Vec3f (&corners)[4]);
// Whether the eye sees the plane from inside the room.
bool RoomPlaneFacesEye(const Tsoba& room, int code, const Vec3f& eye);
// The nearest plane the ray meets from inside; a ray parallel to a plane misses it.
TRoomPlaneHit PickRoomPlane(const Tsoba& room, const Vec3f& origin, const Vec3f& dir);
// Draws the visible planes; the chosen wall is tinted.
void DrawRoomPlanes(const Tsoba& room, const Vec3f& eye, int chosenWall);

} // namespace kastro
