#pragma once
// View rules of the element editor apart from its window: the bounding-box switch,
// the zoom step of a wheel notch and the view list's names.

#include <array>

namespace kastro {

// The element's bounding box is drawn in the editor (the setting "BoundingBox").
extern bool ShowBoundingBox;

// The zoom value of a wheel turn: 1.05 in the turn's direction, times 1.2 with Shift
// or the right button held, times 2 with Ctrl or the left button (which wins), the
// direction inverted by the setting FlipMouseZoom.
float EditorWheelZoom(int delta, bool shiftOrRight, bool ctrlOrLeft, bool flip);

// The axis cross of the "XYZ" box: hidden for row 0, else shown at size row - 1
// (0 large, 1 medium, 2 small).
constexpr bool AxisCrossShown(int row) { return row > 0; }
constexpr int AxisCrossSize(int row) { return row - 1; }

// The editor's seven views in list order.
constexpr int kEditorViewCount = 7;
extern const std::array<const char*, kEditorViewCount> EditorViewNames;

} // namespace kastro
