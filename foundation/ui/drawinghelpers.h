#pragma once
// Small drawing and layout helpers of the program's windows.

#include <QSize>

class QFont;
class QPainter;
class QRect;
class QWidget;

namespace kastro {

// The average width of the 52 letters A to Z and a to z in the font, and their height:
// the unit dialog layouts are measured in.
QSize GetAverageCharSize(const QFont& font);

// A raised button-like frame: a solid face, light top and left inner edges, dark bottom
// and right outer and inner edges.
void DrawRaisedFrame(QPainter& painter, const QRect& rect);

// Every plain frame (panel) of the window paints its own background instead of
// showing its parent's.
void DisablePanelBackgrounds(QWidget* form);

} // namespace kastro
