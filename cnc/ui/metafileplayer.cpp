/*
 * Replays a recorded picture, record by record, onto whatever a QPainter draws on: a caller's
 * painter, an in-memory bitmap or an SVG file. Play sets pen and brush from the record before it
 * draws, so no record inherits them from the one before. Both the bitmap and the file functions go
 * through PlayMetafile, and a file that is not SVG is the saved result of MetafileImage.
 */
#include "cnc/ui/metafileplayer.h"

#include "cnc/metafile.h"

#include <QPainter>
#include <QPolygon>
#include <QSvgGenerator>

namespace kastro {
namespace {

QColor ToQColor(TPicColor c)
{
    return QColor(int(c >> 16 & 255), int(c >> 8 & 255), int(c & 255));
}

QPolygon ToPolygon(const std::vector<TPicPoint>& points)
{
    QPolygon polygon;
    polygon.reserve(qsizetype(points.size()));
    for (const TPicPoint& p : points)
        polygon << QPoint(p.X, p.Y);
    return polygon;
}

// The box of two corners, the far corner excluded as the picture's shapes take it.
QRect Box(const TPicRecord& r)
{
    const QPoint a(r.Points[0].X, r.Points[0].Y), b(r.Points[1].X, r.Points[1].Y);
    // QRect counts both corners as inside, so (30, 5) and (40, 15) make a box 11 wide, which the
    // adjustment takes to 10. The record must hold at least two points.
    const QRect box = QRect(a, b).normalized();
    return box.adjusted(0, 0, -1, -1);
}

void Play(const TPicRecord& r, QPainter& painter)
{
    painter.setPen(r.Pen.Clear ? QPen(Qt::NoPen) : QPen(ToQColor(r.Pen.Color), r.Pen.Width));
    painter.setBrush(r.Brush.Clear ? QBrush(Qt::NoBrush) : QBrush(ToQColor(r.Brush.Color)));
    switch (r.Shape) {
    case TPicShape::Line:
    case TPicShape::Polyline: painter.drawPolyline(ToPolygon(r.Points)); break;
    case TPicShape::Polygon: painter.drawPolygon(ToPolygon(r.Points)); break;
    case TPicShape::Ellipse: painter.drawEllipse(Box(r)); break;
    case TPicShape::Rectangle: painter.drawRect(Box(r)); break;
    case TPicShape::Text: {
        QFont font = painter.font();
        font.setPointSize(r.Font.Size);
        font.setBold(r.Font.Bold);
        // The font has to be set before the metrics are read, because they measure the painter's
        // current font.
        painter.setFont(font);
        painter.setPen(ToQColor(r.Font.Color));
        const QString text = QString::fromStdString(r.Text);
        const QRect bounds = painter.fontMetrics().boundingRect(text).translated(r.Points[0].X, r.Points[0].Y);
        painter.fillRect(QRect(r.Points[0].X, r.Points[0].Y, bounds.width(), painter.fontMetrics().height()),
                         ToQColor(r.Brush.Color));
        // drawText wants the baseline while the record gives the top of the text, so the ascent is
        // added.
        painter.drawText(QPoint(r.Points[0].X, r.Points[0].Y + painter.fontMetrics().ascent()), text);
        break;
    }
    }
}

} // namespace

void PlayMetafile(const TMetafile& picture, QPainter& painter)
{
    // Play changes pen, brush and font; the caller gets its own back at the end.
    painter.save();
    for (const TPicRecord& r : picture.Records)
        Play(r, painter);
    painter.restore();
}

QImage MetafileImage(const TMetafile& picture, QSize size, QColor background)
{
    QImage image(size, QImage::Format_RGB32);
    // The pixels of a new QImage are undefined until it is filled.
    image.fill(background);
    QPainter painter(&image);
    PlayMetafile(picture, painter);
    return image;
}

bool SaveMetafile(const TMetafile& picture, const QString& fileName)
{
    if (fileName.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setFileName(fileName);
        svg.setSize(QSize(picture.Width, picture.Height));
        svg.setViewBox(QRect(0, 0, picture.Width, picture.Height));
        QPainter painter;
        if (!painter.begin(&svg))
            return false;
        PlayMetafile(picture, painter);
        return painter.end();
    }
    // An image with a zero side is null and cannot be saved, so 0 by 300 becomes 1 by 300.
    return MetafileImage(picture, QSize(std::max(1, picture.Width), std::max(1, picture.Height))).save(fileName);
}

} // namespace kastro
