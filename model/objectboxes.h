#pragma once
// Boxes of boards and elements after their rotations, in plan and height (millimetres,
// degrees): what the selection, the wall placement and scripts ask of model objects.

#include <vector>

namespace kastro {

class TElement;
class TKastroObject;
class Tdaska;
struct TBoardPlacement;
struct TPlanBox;
struct Vec3f;

// What the box routines need of a board: orientation, sizes, position and angles.
TBoardPlacement BoardPlacementOf(const Tdaska& board);

// The board's box in its element's coordinates; false for orientation Gore.
bool GetRotRectDE(const Tdaska& board, TPlanBox& box);
// An element's box from its boards (the first board's box widened in X and Z by the
// others', moved by the element's X and Z); a board's own box. False without a box.
bool RotEBox(const TKastroObject& object, TPlanBox& box);

// The plan box of an object standing on its wall: turned by the wall's angle plus its
// own Y angle about its corner, X and Z extents of its width and depth, Y from its
// position up its height.
void rotateBox(const TKastroObject& object, TPlanBox& box);

// The height ranges of an object and an element overlap; `out` is then the element's
// bottom or its bottom plus the object's height, whichever lies nearer the object,
// otherwise 9999.
bool YIntersect(float& out, const TKastroObject& object, const TElement& element);

// The centre of the objects' boxes in absolute coordinates, millimetres; the origin
// for an empty list.
void GetObjectsCentre(const std::vector<TKastroObject*>& objects, Vec3f& centre);

} // namespace kastro
