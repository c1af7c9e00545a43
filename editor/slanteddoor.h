#pragma once
// A slanted door, or a slanted pair of doors, across an opening given by four
// picked bounds (boards or elements): each bound gives a limit value and the
// formula that keeps the door on it, by its orientation and the edge-position
// choices (`FrontOverlap`); the door runs from the left limit to the right one,
// turned about the vertical axis, between the bottom and the top limit.

#include <string>

namespace kastro {

class TElement;
class TKastroObject;
struct TFrontOverlap;

// The four bounds of the opening (the editor's bound slots).
struct TDoorBounds {
    TKastroObject* Left = nullptr;
    TKastroObject* Right = nullptr;
    TKastroObject* Bottom = nullptr;
    TKastroObject* Top = nullptr;
};

// One limit: its value in millimetres and the formula that keeps it; `ok` is false
// for a missing bound or a board lying as `Gore`, which gives no value.
struct TDoorLimit {
    double value = 0;
    std::string formula;
    bool ok = false;
};

// The left and right limits have an X and a Z each; bottom and top a Y.
struct TDoorLimits {
    TDoorLimit LX, LZ, RX, RZ, BY, TY;
    bool Complete() const { return LX.ok && LZ.ok && RX.ok && RZ.ok && BY.ok && TY.ok; }
};

TDoorLimits SlantedDoorLimits(const TDoorBounds& bounds, const TFrontOverlap& overlap);

// The door's width and its angle about the vertical axis (whole numbers), with
// their formulas. Bounds at one X give ±90 degrees by the sign of the Z difference.
struct TDoorSlant {
    double width = 0, angle = 0;
    std::string widthFormula, angleFormula;
};
TDoorSlant SlantedDoorSlant(const TDoorLimits& limits);

// What the doors dialog chose.
struct TDoorChoice {
    int kind = 0;    // 0 one board, 1 framed with a solid panel, 2 framed with glass
    int opening = 0; // 0 left, 1 right, 2 double
    int count = 1;
    int stileWidth = 50, railHeight = 50;
};

// Builds the door (or the container "VFr" of the pair) under the element; none, with
// the reason for the user in `error`, when the bounds give no door.
TElement* SetSecDaska(TElement& element, const TDoorBounds& bounds, const TDoorChoice& choice, std::string& error);

} // namespace kastro
