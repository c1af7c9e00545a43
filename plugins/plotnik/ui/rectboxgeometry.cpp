/*
 * Turns mouse positions and picture sizes into handles, rectangles and lengths, keeping no state
 * between calls. The drag kind that RectBoxHit returns is what RectBoxDragRect takes, together
 * with a later mouse position. Mouse positions count from the box's own corner, while the
 * resulting rectangle is in the coordinates of the box passed in.
 */
#include "plugins/plotnik/ui/rectboxgeometry.h"

#include "foundation/vectordrawing.h"

#include <cstdlib>

namespace kastro {

TDragBox RectBoxHit(int w, int h, int s, int x, int y, bool* inside)
{
    const bool in = x >= 0 && y >= 0 && x < w && y < h;
    if (inside)
        *inside = in;
    if (!in)
        return TDragBox::dbNone;
    // The x position picks a column first; inside the left, right or middle column a y that misses
    // the handles gives dbNone, not dbDrag. With w 100, h 60 and s 5, (3, 2) is dbTopLeft, (3, 15)
    // is dbNone and (20, 15) is dbDrag.
    const int midX = (w - s) / 2, midY = (h - s) / 2;
    const bool top = IsBetween(y, 0, s), bottom = IsBetween(y, h - s, h), middle = IsBetween(y, midY, midY + s);
    if (IsBetween(x, 0, s)) {
        if (top)
            return TDragBox::dbTopLeft;
        if (middle)
            return TDragBox::dbMidLeft;
        return bottom ? TDragBox::dbBottomLeft : TDragBox::dbNone;
    }
    if (IsBetween(x, w - s, w)) {
        if (top)
            return TDragBox::dbTopRight;
        if (middle)
            return TDragBox::dbMidRight;
        return bottom ? TDragBox::dbBottomRight : TDragBox::dbNone;
    }
    if (IsBetween(x, midX, midX + s)) {
        if (top)
            return TDragBox::dbTopMid;
        return bottom ? TDragBox::dbBottomMid : TDragBox::dbNone;
    }
    return TDragBox::dbDrag;
}

bool RectBoxDragRect(TDragBox kind, int align, const QRect& box, int x, int y, int pressX, int pressY,
                     QRect& result)
{
    const int L = box.left(), T = box.top(), W = box.width(), H = box.height();
    // r and b are one past the edge, but QRect's corner points are inclusive. For a box at left
    // 10, dbMidRight at x 120 gives r 130, a last column of 129 and a width of 120.
    auto edges = [&](int l, int t, int r, int b) { result = QRect(QPoint(l, t), QPoint(r - 1, b - 1)); };
    // An aligned box can pull just the edge opposite its docked side, so alTop moves its bottom
    // edge; alClient takes the four edge handles but no corner or move. A refusal leaves result
    // untouched.
    const bool free = align == alNone;
    switch (kind) {
    case TDragBox::dbDrag:
        if (!free)
            return false;
        result = QRect(L + x - pressX, T + y - pressY, W, H);
        return true;
    case TDragBox::dbTopLeft:
        if (!free)
            return false;
        edges(L + x, T + y, L + W, T + H);
        return true;
    case TDragBox::dbTopMid:
        if (!(free || align == alBottom || align == alClient))
            return false;
        edges(L, T + y, L + W, T + H);
        return true;
    case TDragBox::dbTopRight:
        if (!free)
            return false;
        edges(L, T + y, L + x, T + H);
        return true;
    case TDragBox::dbMidLeft:
        if (!(free || align == alRight || align == alClient))
            return false;
        edges(L + x, T, L + W, T + H);
        return true;
    case TDragBox::dbMidRight:
        if (!(free || align == alLeft || align == alClient))
            return false;
        edges(L, T, L + x, T + H);
        return true;
    case TDragBox::dbBottomLeft:
        if (!free)
            return false;
        edges(L + x, T, L + W, T + y);
        return true;
    case TDragBox::dbBottomMid:
        if (!(free || align == alTop || align == alClient))
            return false;
        edges(L, T, L + W, T + y);
        return true;
    case TDragBox::dbBottomRight:
        if (!free)
            return false;
        edges(L, T, L + x, T + y);
        return true;
    case TDragBox::dbNone:
        break;
    }
    return false;
}

bool IsEdgeHandle(TDragBox kind)
{
    return kind == TDragBox::dbTopMid || kind == TDragBox::dbMidLeft || kind == TDragBox::dbMidRight ||
           kind == TDragBox::dbBottomMid;
}

void KeepAspectSize(int oldW, int oldH, int ownW, int ownH, int& w, int& h)
{
    // On equal changes the height decides. From 100 by 50 with an own size of 200 by 100, a
    // request for 140 by 60 changes the width more, so h becomes 70.
    if (std::abs(w - oldW) > std::abs(h - oldH))
        h = RoundToIntHalfEven(w * (ownW > 0 ? double(ownH) / ownW : 1.0));
    else
        w = RoundToIntHalfEven(h * (ownH > 0 ? double(ownW) / ownH : 1.0));
}

namespace {
double WidthRatio(int picWidth, int MaxW)
{
    if (picWidth <= 0)
        return 1;
    // A positive picWidth below MaxW means MaxW is positive too, so the division never meets zero.
    return picWidth < MaxW ? double(picWidth) / MaxW : 1.0;
}
} // namespace

int ThumbnailInset(int picWidth, int MaxW, int cellRight)
{
    if (picWidth <= 0)
        return 0;
    // Half of the width left over goes to each side: picWidth 50, MaxW 100 and cellRight 80 give
    // (80 - 40) / 2 = 20.
    return RoundToIntHalfEven((cellRight - cellRight * WidthRatio(picWidth, MaxW)) / 2);
}

int ThumbnailRowHeight(int picW, int picH, int MaxW, int c, int PicBorder, int fontHeight)
{
    const double w = WidthRatio(picW, MaxW);
    const double h = picW > 0 ? double(picH) / picW : 1.0;
    const int band = std::abs(10 - fontHeight);
    // The band is the least height. For a picture 50 by 25, MaxW 100, c 80, PicBorder 2 and
    // fontHeight -11, the band is 21 and the row 20 + 21 - 2 = 39.
    return std::max(band, RoundToIntHalfEven(c * h * w) + band - RoundToIntHalfEven(PicBorder * h * 2));
}

} // namespace kastro
