#pragma once
// Applying a picked material from the materials window: to the cabinets of the
// operating list with their boards by the board rule, to boards of the list, and to
// the room's surfaces. The material kinds being changed (1 to 22, 100 to 255; 13 to 16
// also stand for the room's lower wall, upper wall, floor and ceiling) say which
// boards take it.

#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace kastro {

class Tdaska;
class TElement;
class TKastroObject;

// The material kind of a board type; 0 for a type without a kind.
int BoardTypeKind(int boardType);
// The board type a kind's replacement tables are made for: 2, 5, 6 and 11 → 1; 7 and
// 8 → 2; 9 → 4; 10 → 3; 12 → 8; 13 to 22 → 9 to 18; 100 to 255 the same; else 0.
int KindBoardType(int kind);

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

// One row of the question which of a cabinet's boards to paint.
struct TBoardCheckEntry {
    std::string Text;     // parent's name, "\\", the board's name
    std::string SortKey;  // the board's Y position
    Tdaska* Board = nullptr;
    bool Checked = true;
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
    // Asks which boards of a lone cabinet to paint (the setting PKFF); true when the
    // user accepts, the entries' Checked then say which. Empty: all, without asking.
    std::function<bool(std::vector<TBoardCheckEntry>&)> ChooseBoards;
};

// The boards of the cabinet and its child cabinets that the material would paint, in
// tree order; boards of cabinets that refuse the material are left out.
std::vector<Tdaska*> PaintCandidates(TElement& cabinet, int index, const TMaterialApplyOptions& options);

// Applies material `index` to the operating list (the selection, or the project's
// cabinets when nothing is selected); with `oldIndex` not -1 only where that material
// is set. A cabinet whose boards changed then applies its material replacement tables
// for the kinds, each replaced board painted by the board rule for its own kind. The
// room's surfaces take part when nothing is selected.
void ApplyMaterial(const std::vector<TKastroObject*>& list, bool nothingSelected, TRoomSurfaces* room, int index,
                   int oldIndex, const TMaterialApplyOptions& options);

} // namespace kastro
