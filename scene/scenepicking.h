#pragma once
// Colour picking of the project scene: one pick frame in which every pickable object
// is drawn in the flat colour of its pick code (1000 + n for the n-th object
// registered in the frame, 20000 to 20002 for the move arrows), and one pixel read back.

#include <array>
#include <cstdint>

namespace kastro {

class TscenaGL;

enum TClickType : std::uint8_t { MTDaska, MTLzid, MTDzid, MTFzid, MTBzid, MTPod, MTNista };

struct TWindowPoint {
    std::int32_t x = 0, y = 0;
};

class TMouse3D {
public:
    explicit TMouse3D(TscenaGL& owner) : scena(owner) {}

    // The pick code under the window point (y from the top): the pick frame is drawn
    // through a 2 x 2 pixel pick window and one pixel of it read.
    int GetMouseClick(int x, int y);
    // The pick projection over the current viewport, then the pick frame.
    void Select(double x, double y, double width, double height);
    // Ends the pick projection.
    int SelectionDone();

    TscenaGL& scena;
    TWindowPoint MDown, Mup, Mpos;
    TClickType ClickType = MTDaska;
    std::array<std::int32_t, 256> PickBuffer{};
};

} // namespace kastro
