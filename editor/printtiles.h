#pragma once
// The arithmetic of the element editor's raster prints: the print resolutions, the
// area of the panel to print, the tiles it is rendered in and the camera's print box
// for that area. Areas are panel pixels with the origin at the panel's bottom left.

#include <array>
#include <cstdint>
#include <optional>

namespace kastro {

// Dots per inch by index; printing starts at index 2, saving a picture at index 4.
constexpr std::array<int, 6> kPrintResolutions = {96, 150, 300, 600, 800, 1200};
constexpr int kPrintStartIndex = 2, kSaveImageStartIndex = 4;
// A bitmap above this size is taken as one that cannot be allocated, so the resolution
// steps down: a huge allocation "succeeds" on Linux and the process is killed later.
constexpr std::int64_t kMaxPrintBitmapBytes = std::int64_t(1) << 30;

struct TPrintArea {
    int cx = 0, cy = 0, cw = 0, ch = 0;
};

// The area cut to a panel of P x Q pixels.
TPrintArea ClipPrintArea(TPrintArea area, int P, int Q);

struct TPrintTiling {
    int tiles = 0, tileWidth = 0, tileHeight = 0;
    int Width() const { return tiles * tileWidth; }
    int Height() const { return tiles * tileHeight; }
};

// The tiles of a cw x ch area printed at dpi on a panel of P x Q: never fewer than
// 4 x 4; none when the bitmap would be empty or too large.
std::optional<TPrintTiling> PrintTiling(int cw, int ch, int dpi, int P, int Q);

struct TPrintBox {
    float left = 0, right = 0, bottom = 0, top = 0;
};

// The camera's print box for an area of a P x Q panel: the area's centre relative to
// the panel's centre and, for an orthographic camera, its extent.
TPrintBox PrintBoxFor(const TPrintArea& area, int P, int Q, bool orthographic);

} // namespace kastro
