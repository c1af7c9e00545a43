/*
 * Paints small handle pictures in code, a rounded bar with a red grip near one end, on a
 * transparent ground or on white with varying bar colours.
 */
#include "editor/ui/handlepictures.h"

#include <QPainter>

namespace kastro {

namespace {

QPixmap DrawHandle(bool vertical, bool turned, const QColor& colour, const QColor& background)
{
    const QSize size = vertical ? QSize(16, 45) : QSize(45, 16);
    QPixmap picture(size);
    picture.fill(background);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(60, 60, 60));
    painter.setBrush(colour);
    const QRectF bar = vertical ? QRectF(5, 2, 6, 41) : QRectF(2, 5, 41, 6);
    painter.drawRoundedRect(bar, 2, 2);
    // The grip marks which way round the handle is.
    painter.setBrush(QColor(200, 60, 40));
    // The grip centre lies 7 pixels from either end of the 45-pixel length: at 7 when plain, at 45
    // - 7 = 38 when turned.
    const QPointF grip = vertical ? QPointF(8, turned ? 38 : 7) : QPointF(turned ? 38 : 7, 8);
    painter.drawEllipse(grip, 3.5, 3.5);
    return picture;
}

} // namespace

QPixmap HandlePicture(bool vertical, bool turned)
{
    return DrawHandle(vertical, turned, QColor(170, 170, 180), Qt::transparent);
}

QPixmap HandleImage(bool vertical, int index)
{
    static const QColor bars[3] = {QColor(160, 170, 190), QColor(170, 170, 180), QColor(190, 175, 160)};
    // Index 3 is odd, so turned, and 3 / 2 = 1 picks the second colour; index 6 wraps to the
    // first.
    return DrawHandle(vertical, index % 2 == 1, bars[(index / 2) % 3], Qt::white);
}

} // namespace kastro
