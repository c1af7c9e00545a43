#pragma once
// The joint run of a cabinet: each recalculation throws away the machining and
// hardware its joints made and makes them again from the joints' macros. The pre-pass
// runs before the cabinet's formulas (hardware of pass 1); the main pass after them:
// hardware of pass 0 for every joint, then the geometry (hole groups, line borings,
// saw cuts, pockets, edge processing), walking each joint's touch list when its
// search is on. A run leaves every joint holding the objects it held before.

namespace kastro {

class TElement;
class TKastroObject;
class TSectionMenu;
class Tdaska;
class TsectionHolder;
class Tspoj;
struct Vec3f;
struct Vec4f;

// The main pass; nothing unless the object is a cabinet.
void RunJointMacros(TKastroObject* object);
// The pre-pass; nothing unless the object is a cabinet.
void RunJointPreMacros(TKastroObject* object);

// The cabinet's boards lose the hole groups a macro made whose maker is gone and their
// hardware of the creator code; its child cabinets lose their own hardware of that
// code (their boards are left to their own run).
void ClearMacroResults(TElement& cabinet, int creator);
// Frees the hole groups the holder made, and those of its nested macros.
void RemoveAddedGroups(TsectionHolder& holder);

// Supplies the missing object of a one-sided joint for one pass: the board of the
// root cabinet at the macro's joint point. Answers which slot counts as supplied (0
// first, 1 second, -1 none); a joint whose search lists sides claims the second slot
// for its touch walk without changing it. `Tlink::RestoreObjects` takes it away.
int ResolveOneSidedJoint(Tspoj& joint, TElement& cabinet);
// The first usable board of the cabinet's tree (its own boards, then its child
// cabinets but `excluded`, depth first) that holds the point (absolute millimetres).
Tdaska* FindBoardAtPoint(const Vec3f& point, TElement* cabinet, const TKastroObject* excluded);
// The point lies on one of the planes (normal, offset) or on the same side of both.
bool IsBetweenPlanes(const Vec4f& a, const Vec4f& b, const Vec3f& point);

// The user chose an entry of a macro's [MENU]: the choice is stored in the section
// and the cabinet holding the macro's joint is run again.
void ApplyMacroMenuChoice(TSectionMenu& menu, int value);

} // namespace kastro
