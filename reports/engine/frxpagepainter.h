#pragma once
// Draws a prepared page on any paint device (picture, PDF, printer, preview): the
// painter's unit is the device pixel, dotsPerMm turns the page's millimetres into it.

#include "reports/engine/frxpreparedpages.h"

class QPagedPaintDevice;
class QPainter;

namespace kastro {

// Texts in the default report font (10 pt, black), wrapped inside their frame when
// it has a width.
void PaintPreparedPage(QPainter& painter, const TfrxPreparedPage& page, double dotsPerMm);

// Every page on a paged device (PDF writer, printer), each on a sheet of its own size
// and orientation without margins.
void PaintPreparedPages(QPagedPaintDevice& device, const TfrxPreparedPages& pages);

} // namespace kastro
