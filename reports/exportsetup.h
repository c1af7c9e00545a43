#pragma once
// An export setup's column layout: 29 output positions, each an export column (or -1
// when unused) with the delimiter written after it and a display width.

#include <array>
#include <string>

namespace kastro {

constexpr int kExportPositions = 29;

struct TExportLayout {
    TExportLayout();
    // The column of the first output position; -1 when that position is unused.
    int FirstColumn() const { return Redosljed[0]; }

    std::array<int, kExportPositions> Redosljed;             // 0, 1 ... 28
    std::array<std::string, kExportPositions> Delimiter;     // "," and ";" last
    std::array<int, kExportPositions> Sirina;                // 150 each
};

} // namespace kastro
