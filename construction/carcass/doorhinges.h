#pragma once
// The hinges of a door: each hinged door is bored for its hinges by the hinge joint,
// which lists them in the door's hardware, and the side board the door is hinged on
// is joined to the door by the plate joint, which bores the side for the hinges'
// mounting plates and lists them. A corner cabinet's door takes the wide-angle hinge,
// which has no plate of its own. Drawer fronts and flaps are not hinged at the side.

namespace kastro {

class TElement;
class TfrontaElement;
class TKastroObject;

// The side boards a door may be hinged on; none where there is none.
struct TDoorSides {
    TKastroObject* Left = nullptr;
    TKastroObject* Right = nullptr;
};

// The cabinet's outermost side boards: where a front over the whole cabinet hangs.
TDoorSides OuterSides(const TElement& cabinet);

// Hangs the cabinet's door on the side it opens from: nothing for a front that opens
// neither left nor right, or when the program folder has no hinge joint.
void HangDoor(TElement& cabinet, TfrontaElement& door, const TDoorSides& sides);

} // namespace kastro
