#pragma once
// Applying a picked material from the materials window: to the cabinets of the
// operating list with their boards by the board rule, to boards of the list, and to
// the room's surfaces. The material kinds being changed (1 to 22, 100 to 255; 13 to 16
// also stand for the room's lower wall, upper wall, floor and ceiling) say which
// boards take it.

#include <array>
#include <functional>
#include <set>
#include <vector>

namespace kastro {

class Tdaska;
class TElement;
class TKastroObject;

// The material kind of a board type; 0 for a type without a kind.
int BoardTypeKind(int boardType);

enum class TBoardPainting { None, Full, Front, MaterialOnly };

// How a board takes a material for the kinds being changed; `mayPaint` is the model
// check of its cabinet (the room-surface types 9 to 12 ignore it).
TBoardPainting BoardPaintingFor(const Tdaska& board, const std::set<int>& kinds, bool mayPaint);
// The board's cabinet is a drawer or lies inside drawers.
bool BoardInDrawer(const Tdaska& board);

// The cabinet's variables "FTMAT" (material types) or "FKMAT" (price categories) list
// the material's type or category: its own boards keep their material.
bool CabinetRefusesMaterial(TElement& cabinet, int materialIndex);

// The room's four surfaces by kind 13 (lower walls), 14 (upper walls), 15 (floor) and
// 16 (ceiling).
struct TRoomSurfaces {
    std::function<int(int kind)> Get;
    std::function<void(int kind, int materialIndex)> Set;
};

struct TMaterialApplyOptions {
    std::set<int> Kinds;          // the kinds being changed
    bool Materials = true;        // "Materijali"
    bool EdgeBands = false;       // "Rubne trake"
    std::array<bool, 4> Edges{};  // the ticked edges
    bool TurnGrain = false;       // "Okreni god"
    bool GrainPrescribed = false; // the group's kind prescribes the grain
    bool HorizontalGrain = false;
    // The active model lets the cabinet be painted; empty: always.
    std::function<bool(const TElement&)> MayPaint;
    // Recalculates a cabinet after a change (the setting AutoMatRecalc); empty: none.
    std::function<void(TElement&)> Recalc;
};

// Applies material `index` to the operating list (the selection, or the project's
// cabinets when nothing is selected); with `oldIndex` not -1 only where that material
// is set. The room's surfaces take part when nothing is selected.
void ApplyMaterial(const std::vector<TKastroObject*>& list, bool nothingSelected, TRoomSurfaces* room, int index,
                   int oldIndex, const TMaterialApplyOptions& options);

} // namespace kastro
