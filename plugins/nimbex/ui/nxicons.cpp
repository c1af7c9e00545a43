/*
 * Paints one toolbar picture per call onto a transparent pixmap, chosen by index, and returns it
 * as an icon, so the buttons need no image files.
 */
#include "plugins/nimbex/ui/nxicons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kastro::nimbex {

QIcon NimbexButtonImage(int index)
{
    QPixmap image(24, 24);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    switch (index) {
    case 0: { // a cloud
        QPainterPath cloud;
        // The circles and the base rectangle overlap; under the default odd-even rule areas
        // covered twice would stay unfilled, leaving holes in the cloud.
        cloud.setFillRule(Qt::WindingFill);
        cloud.addEllipse(3, 9, 10, 10);
        cloud.addEllipse(8, 5, 11, 11);
        cloud.addEllipse(12, 10, 9, 9);
        cloud.addRect(7, 13, 10, 6);
        p.fillPath(cloud, QColor(66, 133, 244));
        break;
    }
    case 1: // a globe
        p.setPen(QPen(QColor(0, 110, 60), 1.6));
        p.drawEllipse(3, 3, 18, 18);
        p.drawEllipse(8, 3, 8, 18);
        p.drawLine(3, 12, 21, 12);
        break;
    case 2: // an envelope
        p.setPen(QPen(QColor(150, 100, 20), 1.6));
        p.drawRect(3, 6, 18, 12);
        p.drawPolyline(QPolygon({QPoint(3, 6), QPoint(12, 13), QPoint(21, 6)}));
        break;
    // Any index other than 0, 1 or 2 ends here, negative ones included.
    default: // a cross
        p.setPen(QPen(QColor(200, 30, 30), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(6, 6, 18, 18);
        p.drawLine(18, 6, 6, 18);
        break;
    }
    return QIcon(image);
}

} // namespace kastro::nimbex
