/*
 * Draws a board from filled polygons: first a light face, then darker strips that share the face's
 * corners and show the thickness.
 */
#include "editor/ui/boardpictures.h"

#include <QPainter>
#include <QPolygonF>

namespace kastro {

QPixmap BoardPicture(int image)
{
    QPixmap picture(45, 45);
    picture.fill(Qt::white);
    // Any other index returns before painting starts, giving a plain white picture, not a
    // transparent or null one.
    if (image < 0 || image > 2)
        return picture;
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Centres the 40 x 40 drawing in the picture: (45 - 40) / 2 = 2.5.
    painter.translate(2.5, 2.5);
    painter.setPen(QColor(80, 60, 40));
    const QColor face(214, 180, 130), edge(170, 130, 80);
    // A board in a small oblique view: its face, and the edge that shows its thickness.
    const auto quad = [&](std::initializer_list<QPointF> points, const QColor& colour) {
        painter.setBrush(colour);
        painter.drawPolygon(QPolygonF(points));
    };
    switch (image) {
    case 0: // lying
        quad({{4, 22}, {24, 12}, {38, 20}, {18, 30}}, face);
        // The strip repeats the face's lower corners 4 further down: (4, 22) becomes (4, 26).
        quad({{4, 22}, {18, 30}, {18, 34}, {4, 26}}, edge);
        quad({{18, 30}, {38, 20}, {38, 24}, {18, 34}}, edge);
        break;
    case 1: // standing sideways
        quad({{14, 2}, {30, 10}, {30, 38}, {14, 30}}, face);
        quad({{10, 4}, {14, 2}, {14, 30}, {10, 32}}, edge);
        break;
    default: // facing front
        quad({{8, 4}, {32, 4}, {32, 36}, {8, 36}}, face);
        quad({{32, 4}, {36, 2}, {36, 34}, {32, 36}}, edge);
        break;
    }
    return picture;
}

} // namespace kastro
