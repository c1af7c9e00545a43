#pragma once
// The five small glyphs of the element editor's tool buttons, drawn by the program.

#include <QPixmap>

namespace kastro {

enum class TToolBitmap { Minus, Plus, X1, FxPlusMinus, NeRupe };

// Draws the five glyphs; FreeToolBitmaps lets them go. Both need a GUI application.
void LoadToolBitmaps();
void FreeToolBitmaps();
// A null pixmap before LoadToolBitmaps.
QPixmap ToolBitmap(TToolBitmap which);

} // namespace kastro
