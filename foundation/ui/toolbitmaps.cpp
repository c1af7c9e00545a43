/*
 * Draws five small glyphs in code and keeps them in one shared array. LoadToolBitmaps fills it,
 * ToolBitmap hands out copies by enumerator and FreeToolBitmaps drops it, after which ToolBitmap
 * gives null pixmaps again.
 */
#include "foundation/ui/toolbitmaps.h"

#include <QPainter>
#include <array>
#include <memory>

namespace kastro {

namespace {

constexpr int kSize = 16;
// Made only by LoadToolBitmaps: pixmaps need the GUI application.
std::unique_ptr<std::array<QPixmap, 5>> bitmaps;

QPixmap Glyph(TToolBitmap which)
{
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    switch (which) {
    case TToolBitmap::Minus:
        p.drawLine(3, 8, 13, 8);
        break;
    case TToolBitmap::Plus:
        p.drawLine(3, 8, 13, 8);
        p.drawLine(8, 3, 8, 13);
        break;
    case TToolBitmap::X1:
    case TToolBitmap::FxPlusMinus: {
        QFont font = p.font();
        font.setPixelSize(10);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(pixmap.rect(), Qt::AlignCenter,
                   which == TToolBitmap::X1 ? QStringLiteral("x1") : QStringLiteral("f\u00B1"));
        break;
    }
    case TToolBitmap::NeRupe: // a drill hole, struck out
        p.setPen(QPen(Qt::black, 1.5));
        p.drawEllipse(QRectF(3.5, 3.5, 9, 9));
        p.setPen(QPen(Qt::red, 2));
        p.drawLine(2, 14, 14, 2);
        break;
    }
    return pixmap;
}

} // namespace

void LoadToolBitmaps()
{
    bitmaps = std::make_unique<std::array<QPixmap, 5>>();
    // The enumerators serve as array indexes, Minus 0 to NeRupe 4, so a new one needs a larger
    // array and loop bound.
    for (int i = 0; i < 5; ++i)
        (*bitmaps)[i] = Glyph(static_cast<TToolBitmap>(i));
}

void FreeToolBitmaps()
{
    // Has to run while the GUI application exists; static destruction would come too late for
    // pixmaps.
    bitmaps.reset();
}

QPixmap ToolBitmap(TToolBitmap which)
{
    // QPixmap shares its data, so a copy handed out stays valid after FreeToolBitmaps.
    return bitmaps ? (*bitmaps)[static_cast<int>(which)] : QPixmap();
}

} // namespace kastro
