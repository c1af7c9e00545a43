#pragma once
// What the materials window asks of the subsystems above it: the material kinds and
// applied materials that the reports' searches find on the operating list, the check
// list that asks which boards of a cabinet to paint, and the open project's room.
// They fill these at start-up; an empty entry finds nothing, asks nothing (every
// candidate board is painted) or leaves the room alone.

#include "catalogues/ui/materialapply.h"

#include <functional>
#include <set>
#include <vector>

namespace kastro {

class TKastroObject;
class TMatTex;

struct TMaterialsWindowHooks {
    // The material kinds that the boards of the listed trees use.
    std::function<std::set<int>(const std::vector<TKastroObject*>& list)> UsedKinds;
    // The materials applied to the boards of the listed trees for a kind, once each.
    std::function<std::vector<TMatTex*>(const std::vector<TKastroObject*>& list, int kind)> AppliedMaterials;
    // Shows the entries as a check list modally; true when the user accepts.
    std::function<bool(std::vector<TBoardCheckEntry>& entries)> ChooseBoards;
    // The open project's room; none without an open project.
    std::function<TRoomSurfaces*()> Room;
};

TMaterialsWindowHooks& MaterialsWindowHooks();

} // namespace kastro
