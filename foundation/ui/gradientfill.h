#pragma once
// Banded colour gradients as the shell's painted controls draw them.

class QColor;
class QPainter;
class QRect;

namespace kastro {

enum class GradientKind { TopToBottom = 0, BottomToTop = 1, LeftToRight = 2, RightToLeft = 3 };

// Fills the rectangle with up to `bands` bands from one colour to the other; an
// invalid colour stands for "none" (nothing is painted when both are none).
void FillGradient(QPainter& canvas, const QRect& rect, const QColor& from, const QColor& to, int bands,
                  GradientKind kind);

} // namespace kastro
