#include "reports/engine/frxpagepainter.h"

#include <QFont>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace kastro {

void PaintPreparedPage(QPainter& painter, const TfrxPreparedPage& page, double dotsPerMm)
{
    painter.save();
    QPen pen(Qt::black);
    pen.setWidthF(0.2 * dotsPerMm);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Sized in device pixels so the text keeps its size whatever dots per inch the
    // device reports.
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(std::max(1, qRound(10 * 25.4 / 72 * dotsPerMm)));
    painter.setFont(font);
    for (const TfrxPreparedObject& object : page.Objects) {
        const QRectF bounds(object.Bounds.topLeft() * dotsPerMm, object.Bounds.size() * dotsPerMm);
        switch (object.Kind) {
        case TfrxObjectKind::Text: {
            int flags = Qt::AlignLeft | Qt::AlignTop;
            if (bounds.width() > 0)
                flags |= Qt::TextWordWrap;
            painter.drawText(bounds, flags, object.Text);
            break;
        }
        case TfrxObjectKind::Line:
            painter.drawLine(bounds.topLeft(), bounds.bottomRight());
            break;
        case TfrxObjectKind::Rectangle:
            painter.drawRect(bounds);
            break;
        }
    }
    painter.restore();
}

} // namespace kastro
