#pragma once
// The outline drawing settings that travel in the program defaults file beside the
// defaults record: whether they are used, the colour (red, green, blue, alpha, each
// 0 to 1) and which lines are drawn. The caller copies them from and to the
// program-wide outline style around a load or a save.

#include <array>

namespace kastro {

struct OutlineFileValues {
    bool UseThis = false;
    std::array<float, 4> Color{};
    bool ShowUnutarnje = true;
    bool ShowPovrsinske = false;
    bool ShowMainSurfaceLines = true;
    bool ShowAllSurfaceLines = false;

    bool operator==(const OutlineFileValues&) const = default;
};

} // namespace kastro
