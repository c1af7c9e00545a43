#pragma once
// What the outline options window shows of one outline setting, without the window:
// the colour components as 0..255 bar positions and which controls may be used.

#include <array>

namespace kastro {

class TOutlineInfo;

// A colour component 0..1 as a bar position 0..255 (halves round to even, so 0.5
// gives 128), and back.
int ComponentToBar(float component);
float BarToComponent(int bar);

struct OutlineOptionStates {
    std::array<int, 4> Bars{};   // red, green, blue, alpha
    bool ColourEnabled = false;  // the bars and their captions
    bool LinesEnabled = false;   // "Unutarnji" and "Površina"
    bool SurfaceEnabled = false; // "Osnovni" and "Svi"
};

OutlineOptionStates OutlineOptionStatesOf(const TOutlineInfo& info);

// Choosing "Osnovni" (main lines only) or "Svi" (all surface lines): the other
// flag takes the opposite value.
void ChooseSurfaceLines(TOutlineInfo& info, bool allLines);

} // namespace kastro
