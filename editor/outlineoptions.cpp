/*
 * Translates an outline setting into bar positions and enabled flags for a window, and writes the
 * choice of surface lines back into the setting.
 */
#include "editor/outlineoptions.h"

#include "foundation/outlineinfo.h"

#include <cmath>

namespace kastro {

int ComponentToBar(float component)
{
    // Nothing is clamped: 0.25 gives 63.75 and so 64, while a component above 1 lands beyond 255.
    return static_cast<int>(std::nearbyint(static_cast<double>(component) * 255.0));
}

float BarToComponent(int bar)
{
    return static_cast<float>(bar) / 255.0f;
}

OutlineOptionStates OutlineOptionStatesOf(const TOutlineInfo& info)
{
    OutlineOptionStates states;
    const TCOColor& colour = info.Color();
    states.Bars = {ComponentToBar(colour.R()), ComponentToBar(colour.G()), ComponentToBar(colour.B()),
                   ComponentToBar(colour.A())};
    states.ColourEnabled = info.UseThis();
    states.LinesEnabled = info.UseThis();
    // The choice between main and all lines matters just while surface lines are shown at all.
    states.SurfaceEnabled = info.UseThis() && info.ShowPovrsinske();
    return states;
}

void ChooseSurfaceLines(TOutlineInfo& info, bool allLines)
{
    if (allLines) {
        info.SetShowAllSurfaceLines(true);
        info.SetShowMainSurfaceLines(false);
    } else {
        info.SetShowMainSurfaceLines(true);
        info.SetShowAllSurfaceLines(false);
    }
}

} // namespace kastro
