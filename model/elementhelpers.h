#pragma once
// Small questions and actions on the cabinet tree: the top element above an object,
// summed angles, the n-th board of some kinds, showing and hiding fronts, hanging an
// element in an upper wall row and whether a board fits an element's extent.

#include <bitset>
#include <vector>

namespace kastro {

class TElement;
class TFileWorker;
class TKastroObject;
class Tdaska;
struct Vec3f;

// The top element above an object (a board starts at its element, an element at
// itself); nil for anything else.
TElement* GetRootElement(TKastroObject* object);

// The X, Y and Z angles of the object and all its parents, summed; zero for an object
// that is no model object.
Vec3f GetAbsoluteAngles(const TFileWorker* object);

// Board kinds (TipDaske) a search looks for.
using TBoardKindSet = std::bitset<256>;
// The n-th board (from 1) whose kind is in the set: the element's own boards first,
// then its child elements' depth-first. `counter` carries the count through the
// recursion; start it at 0. Nil when there are fewer.
Tdaska* FindBoardOfTypes(const TBoardKindSet& kinds, int n, TElement* element, int& counter);

// Shows or hides the fronts among the objects: a door element (VRE) as a whole, front
// boards (kind 1) of front types 1 to 4, 6 and 7 in any other element; imported
// elements are left alone.
void SetFrontsVisible(bool visible, const std::vector<TKastroObject*>& objects);

// In an upper wall row (the active wall) the element hangs with its top at the upper
// row's top height.
void AlignElementTopToHeight(TElement* element);

// The board's height range (YPos to YPos + thickness) and length range (XPos to XPos
// + Visina) overlap those of the element, and the board is at least as wide as the
// element is deep.
bool BoardFitsInOpening(const Tdaska& board, const TKastroObject& opening);

} // namespace kastro
