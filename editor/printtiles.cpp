/*
 * Stateless arithmetic for printing part of a panel: the area is cut to the panel, then split into
 * tiles for a resolution, and turned into a print box for the camera.
 */
#include "editor/printtiles.h"

#include <algorithm>
#include <cmath>

namespace kastro {

namespace {

// To the nearest whole number in single precision, halves to the even one.
int RoundSingle(float value) { return int(std::nearbyint(value)); }

} // namespace

TPrintArea ClipPrintArea(TPrintArea a, int P, int Q)
{
    // The part cut off also shortens the size: cx -10 with cw 100 becomes 0 and 90. An area wholly
    // outside ends with no positive size, which PrintTiling refuses.
    if (a.cx < 0) {
        a.cw += a.cx;
        a.cx = 0;
    }
    if (a.cy < 0) {
        a.ch += a.cy;
        a.cy = 0;
    }
    a.cw = std::min(a.cw, P - a.cx);
    a.ch = std::min(a.ch, Q - a.cy);
    return a;
}

std::optional<TPrintTiling> PrintTiling(int cw, int ch, int dpi, int P, int Q)
{
    if (P <= 0 || Q <= 0)
        return std::nullopt;
    const int W = RoundSingle(float(cw) / 96 * float(dpi)), H = RoundSingle(float(ch) / 96 * float(dpi));
    const int n = std::max(W / P, H / Q);
    TPrintTiling t;
    t.tiles = n > 3 ? n : 4;
    // Division drops the remainder, so the bitmap can be a few pixels smaller than W by H.
    t.tileWidth = W / t.tiles;
    t.tileHeight = H / t.tiles;
    if (t.tileWidth <= 0 || t.tileHeight <= 0)
        return std::nullopt;
    // 24-bit rows padded to whole words, as the bitmap keeps them.
    const std::int64_t rowBytes = (std::int64_t(t.Width()) * 3 + 3) / 4 * 4;
    if (rowBytes * t.Height() > kMaxPrintBitmapBytes)
        return std::nullopt;
    return t;
}

TPrintBox PrintBoxFor(const TPrintArea& a, int P, int Q, bool orthographic)
{
    const float ox = (float(a.cx) + float(a.cw) / 2) / float(P) - 0.5f;
    const float oy = (float(a.cy) + float(a.ch) / 2) / float(Q) - 0.5f;
    TPrintBox box;
    if (orthographic) {
        const float aspect = float(P) / float(Q);
        box.left = ox - float(a.cw) / (2 * float(P));
        box.right = ox + float(a.cw) / (2 * float(P));
        // Heights are expressed in panel widths: a whole 800 x 400 panel gives -0.5 to 0.5 across
        // and -0.25 to 0.25 upwards.
        box.bottom = (oy - float(a.ch) / (2 * float(Q))) / aspect;
        box.top = (oy + float(a.ch) / (2 * float(Q))) / aspect;
    } else {
        // In perspective the centre offset is measured in sizes of the area itself, and right and
        // top stay 0.
        box.left = ox * float(P) / float(a.cw);
        box.bottom = oy * float(Q) / float(a.ch);
    }
    return box;
}

} // namespace kastro
