/*
 * Measures fonts, paints a raised frame and makes panels opaque. The frame takes its colours from
 * the application's palette at each call, so it follows a changed theme at the next repaint.
 */
#include "foundation/ui/drawinghelpers.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QPainter>
#include <QPalette>

namespace kastro {

QSize GetAverageCharSize(const QFont& font)
{
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const QFontMetrics metrics(font);
    // Both the division and the result are whole numbers, so a total advance of 400 gives 7.
    return {metrics.horizontalAdvance(letters) / 52, metrics.height()};
}

void DrawRaisedFrame(QPainter& painter, const QRect& rect)
{
    const QPalette palette = QApplication::palette();
    painter.save();
    painter.fillRect(rect, palette.button());
    const QRect outer = rect.adjusted(0, 0, -1, -1);
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    painter.setPen(palette.color(QPalette::Shadow)); // outer edge, bottom and right
    painter.drawLine(outer.bottomLeft(), outer.bottomRight());
    painter.drawLine(outer.topRight(), outer.bottomRight());
    painter.setPen(palette.color(QPalette::Light)); // inner edge, top and left
    painter.drawLine(inner.topLeft(), inner.topRight());
    painter.drawLine(inner.topLeft(), inner.bottomLeft());
    // Drawn after the light lines, so the dark colour takes the two corner pixels they share.
    painter.setPen(palette.color(QPalette::Dark)); // inner edge, bottom and right
    painter.drawLine(inner.bottomLeft(), inner.bottomRight());
    painter.drawLine(inner.topRight(), inner.bottomRight());
    painter.restore();
}

void DisablePanelBackgrounds(QWidget* form)
{
    if (!form)
        return;
    // The search covers all nested levels; comparing the meta-object exactly leaves out classes
    // derived from QFrame, such as QLabel.
    for (QFrame* frame : form->findChildren<QFrame*>())
        if (frame->metaObject() == &QFrame::staticMetaObject)
            frame->setAutoFillBackground(true);
}

} // namespace kastro
