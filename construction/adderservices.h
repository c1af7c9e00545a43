#pragma once
// What the adders and panels ask of subsystems that are not built on this layer:
// the room of the active project window, the longest piece a board material gives
// and the model catalogue's standing model. Each entry is filled by its subsystem at
// start-up; an empty entry means what the adders do without it.

#include <functional>
#include <optional>

namespace kastro {

class TElement;
class Tdaska;

// The room's extent in millimetres: X runs from 0 to Length, Z from 0 to Width.
struct TRoomExtent {
    double Length = 0, Width = 0;
};

struct TAdderServices {
    // The room of the active project window; none (no room gaps) without a window.
    std::function<std::optional<TRoomExtent>()> ActiveRoom;
    // The longest piece the board's material allows at its thickness for an accessory
    // of that width and depth; empty or 0 or less: no limit.
    std::function<double(const Tdaska& board, double width, double depth)> LongestMaterialPiece;
    // Gives a new panel the model catalogue's standing model; empty: no model.
    std::function<void(TElement& element)> AssignFloorModel;
};

TAdderServices& AdderServices();

} // namespace kastro
