#pragma once
// The outline drawing settings as the program defaults file carries them beside
// the defaults record: staged as plain values while a file is read or written,
// then handed to the outline settings object.

#include "foundation/outlineinfo.h"

#include <array>

namespace kastro {

struct OutlineFileValues {
    bool UseThis = false;
    std::array<float, 4> Color{}; // red, green, blue, alpha, each 0 to 1
    bool ShowUnutarnje = false;
    bool ShowPovrsinske = false;
    bool ShowMainSurfaceLines = false;
    bool ShowAllSurfaceLines = false;

    bool operator==(const OutlineFileValues&) const = default;
};

OutlineFileValues OutlineValuesOf(const TOutlineInfo& outline);

// UseThis is stored without a change event; the colour components and the four
// flags go through their setters, which report a change when the value differs.
void ApplyOutlineValues(const OutlineFileValues& values, TOutlineInfo& outline);

} // namespace kastro
