#include "construction/edgegeometry/ui/edgeoperationpreview.h"

#include "construction/edgegeometry/curvedoperations.h"

#include <QPainter>
#include <QPolygon>

#include <cmath>

namespace kastro {

namespace {

const QColor kSilver(0xC0, 0xC0, 0xC0);
const QColor kFaint(0xCC, 0xCC, 0xCC);

// The profile moved by (dx, dy) pixels, coordinates rounded half to even.
QPolygon Polyline(const TAffineVectorList& profile, int dx, int dy)
{
    QPolygon line;
    line.reserve(static_cast<qsizetype>(profile.size()));
    for (const Vec3f& p : profile)
        line << QPoint(static_cast<int>(std::lrint(p.x)) + dx, static_cast<int>(std::lrint(p.y)) + dy);
    return line;
}

} // namespace

void Draw(const TEdgeOperation& operation, QPainter& acanvas, int W, int H)
{
    const auto* curve = dynamic_cast<const TCurvedEdgeOperation*>(&operation);
    if (!curve)
        return;
    // An edge profile hangs from an axis near the left; a surface profile is centred.
    const bool surface = dynamic_cast<const TCurvedSurfaceOperation*>(&operation) != nullptr;
    const int m = H / 2;
    const int axis = surface ? W / 2 : 20;
    acanvas.save();
    acanvas.setPen(kSilver);
    acanvas.drawLine(0, m, W, m);
    acanvas.drawLine(axis, 0, axis, H);
    acanvas.setPen(kFaint);
    acanvas.drawLine(0, m + 18, W, m + 18);
    if (const auto& profile = curve->Profile()) {
        if (!surface) {
            acanvas.setPen(kSilver);  // a shadow one pixel right and down
            acanvas.drawPolyline(Polyline(*profile, axis + 1, m + 1));
        }
        acanvas.setPen(Qt::black);
        acanvas.drawPolyline(Polyline(*profile, axis, m));
    }
    acanvas.restore();
}

} // namespace kastro
