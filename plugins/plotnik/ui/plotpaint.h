#pragma once
// How Plotnik's pages and printable objects draw themselves, on the printer (with the
// printer's page metrics) or on the screen (without them). Positions and sizes are
// document units, `scale` of them to the millimetre; on the screen one view pixel is one
// unit. Rectangles are (left, top, right, bottom) with right and bottom outside.
#include "plugins/plotnik/plotheader.h"
#include "plugins/plotnik/pagedata.h"
#include <QColor>
#include <QRect>
#include <string>

class QPainter;
class QTextDocument;

namespace kastro {

class TNewPrintObject;

// A stored colour (0x00BBGGRR).
QColor PlotColor(std::uint32_t bgr);
// The screen's pixels per inch; 96 without a screen.
int ScreenPixelsPerInch();

// The device rectangle of coordinates placed at Offset. Printing: printer pixels less
// the gutters, `linew` the frame width in printer pixels. Screen: a rectangle at (0, 0)
// of the object's size in screen pixels, `linew` left as it is.
TPlotRect DeviceRect(const TCoordinates& c, TPlotPoint Offset, const TNewPrintObject* po, double scale, int& linew);
// The frame width on the screen: 0 without a frame, else round(LineWidth * 25.4 / Pix), at
// least 1.
int GetLineWidth1(int LineWidth, double Pix);
// The sides named in `frame` with the painter's pen.
void DrawFrame(QPainter& canvas, std::uint8_t frame, const TPlotRect& rect);

// The rich-text control every multi-line text draws through.
QTextDocument& PlotRichEdit();
// RTF source loads as rich text, anything else as plain text.
void RtfToRichEdit(QTextDocument& edit, const std::string& text);
std::string RichEditToRtf(const QTextDocument& edit);
// The whole content once into rect at its physical size on the canvas; what does not fit
// is cut.
void DrawRichEdit(QTextDocument& edit, QPainter& canvas, const TPlotRect& rect);

// Any printable object of a page, band, picture or table at Offset.
void Paintto(TplotPrintableObject& object, TPlotPoint Offset, const TNewPrintObject* po, double scale,
             QPainter& canvas);
// The page with its frame, objects, bands and the document caption.
void Paintto(TpageData& page, const TNewPrintObject* po, double scale, QPainter& canvas);

} // namespace kastro
