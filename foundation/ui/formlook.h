#pragma once
// Small helpers the program's fixed-layout windows share.

class QWidget;
class QColor;
class QFont;
class QRect;
class QSize;

namespace kastro {

// The light grey window colour of the program's dialogs.
inline constexpr unsigned DialogBackground = 0xF2F2F2;

void SetBackground(QWidget* widget, const QColor& color);
// Moves the window to the middle of the screen's work area.
void CenterOnScreen(QWidget* window);
// Sizes the window to `wanted`, but no larger than the work area `area` with room for
// the window's frame, and centres it there: a window taller than a small screen keeps
// its title and its buttons on it.
void FitInArea(QWidget* window, const QSize& wanted, const QRect& area);
// Moves the window, no larger than the area, the least way that puts it wholly inside.
void KeepInArea(QWidget* window, const QRect& area);
// The font of the dialogs' labels: the family at a point size, bold or not.
QFont LabelFont(const char* family, int pointSize, bool bold);

} // namespace kastro
