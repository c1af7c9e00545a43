#pragma once
// The rules of the page view's selection box that need no window: which handle a mouse
// position hits, the rectangle a drag asks for, proportional resizing and the inset of a
// thumbnail.
#include <QRect>

namespace kastro {

enum class TDragBox { dbNone, dbDrag, dbTopLeft, dbTopMid, dbTopRight, dbMidLeft, dbMidRight, dbBottomLeft,
                      dbBottomMid, dbBottomRight };

// Alignment of a box as the objects store it: 0 none, 1 top, 2 bottom, 3 left, 4 right,
// 5 the whole client area.
enum TBoxAlign { alNone = 0, alTop = 1, alBottom = 2, alLeft = 3, alRight = 4, alClient = 5 };

// Strictly between the two ends.
inline bool IsBetween(int value, int low, int high)
{
    return value > low && value < high;
}

// The handle under (x, y) of a box w by h with handles of side s; `inside` tells whether
// the point is in the box at all (outside it nothing is hit).
TDragBox RectBoxHit(int w, int h, int s, int x, int y, bool* inside = nullptr);
// The rectangle a drag of `kind` to (x, y) in the box asks for, from a press at
// (pressX, pressY); false when the box's alignment forbids it.
bool RectBoxDragRect(TDragBox kind, int align, const QRect& box, int x, int y, int pressX, int pressY,
                     QRect& result);
// Whether the drag kind pulls one edge (the proportional handles).
bool IsEdgeHandle(TDragBox kind);
// Width and height kept in the proportion of the picture's own size (ownW by ownH): the
// side that changed more from the old size decides.
void KeepAspectSize(int oldW, int oldH, int ownW, int ownH, int& w, int& h);
// Extra side inset of a thumbnail beside the widest one (MaxW) in a cell `cellRight` wide.
int ThumbnailInset(int picWidth, int MaxW, int cellRight);
// Row height of a thumbnail picW by picH in a column c wide.
int ThumbnailRowHeight(int picW, int picH, int MaxW, int c, int PicBorder, int fontHeight);

} // namespace kastro
