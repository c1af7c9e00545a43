#pragma once
// The handle pictures of the handle windows: a handle lying (45 x 16 pixels) or
// standing (16 x 45), plain or turned the other way round (its grip on the other end).

#include <QPixmap>

namespace kastro {

QPixmap HandlePicture(bool vertical, bool turned);
// Image `index` of an orientation's handle images: three pairs (one per column of
// lying handles, per row of standing ones), each a handle and the same handle turned, on white
// (so that a picture turned grey keeps its background).
QPixmap HandleImage(bool vertical, int index);

} // namespace kastro
