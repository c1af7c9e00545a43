#pragma once
// Geometric questions about an object in the cabinet tree (boards in elements in
// elements standing in the room): points between an object's frame and the project,
// the free space beside an object, the nearest board or child element on a side and
// the distance a ray from the object runs. Millimetres and degrees; the element
// formula words ("OVERLAPXL", "OBJ_LEFT", "OVERLAPPOINT" ...) and the joints ask them.

namespace kastro {

class TElement;
class TKastroObject;
class TPositonObject;
struct Vec3f;

// The angle of the wall a top element stands on, from the open project by its wall
// index; 0 for an element inside another.
double GetKutZida(const TElement& element);

// From the object's own frame up to the project: each level turns about X, Y, then Z
// and adds its position. With doKraja false the walk stops below the top element (its
// boards' frame); with it the top element's placement in the room (wall angle plus
// Kut) is applied too.
void GetProjectCoord(TKastroObject* object, Vec3f& point, bool doKraja);
// The reverse walk, from the top down; it undoes GetProjectCoord exactly when each
// level turns about at most one axis.
void AbsoluteToParentPosition(TKastroObject* object, Vec3f& point, bool doKraja);

// Through the object's scene frame (metres) with the point in millimetres; nothing for
// a nil object.
void LocalToAbsoluteMm(TPositonObject* object, Vec3f& point);
void AbsoluteToLocalMm(TPositonObject* object, Vec3f& point);

// The offset from the object's left side to the inner face of the nearest board of its
// root element on its left (0 or negative; 0 when there is none or no parent), and the
// distance from its left side to the nearest board on its right (its width when none).
float GetFreeSpaceLeft(TKastroObject* object);
float GetFreeSpaceRight(TKastroObject* object);

// Directions of GetDistanceToParentSide: "XP", "XM", "YP", "YM", "ZP", "ZM".
enum TParentSideDirection { kDirXP, kDirXM, kDirYP, kDirYM, kDirZP, kDirZM };
// How far a ray from the object's box along the direction runs before it meets its
// root element, in the object's frame; without a hit (or a parent) the object's own
// size for "XP", "YP", "ZM" and 0 for the others.
float GetDistanceToParentSide(TKastroObject* object, int direction);

// The side board (sides left and right) or horizontal board (bottom and top) or child
// element of the object's parent whose face lies nearest that side of the object
// (TObjectSide); boards of kinds 5 to 7 are left out, the first wins a tie; nil for none.
TKastroObject* FindNearestObject(TKastroObject* object, int side);

} // namespace kastro
