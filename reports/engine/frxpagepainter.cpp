/*
 * Scales a page's objects from millimetres to device pixels and draws them in list order, so a
 * later object covers an earlier one. PaintPreparedPages works out the scale from the device and
 * hands each page to PaintPreparedPage, which passes pictures on to PaintPicture. Pen, brush and
 * font are set once per page between save and restore, so the caller's painter gets its own
 * settings back.
 */
#include "reports/engine/frxpagepainter.h"

#include <QFont>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QImage>
#include <QPen>
#include <QSvgRenderer>

#include <algorithm>

namespace kastro {

namespace {

// Kept in proportion, centred in its frame.
void PaintPicture(QPainter& painter, const QByteArray& data, const QRectF& bounds)
{
    if (data.isEmpty() || bounds.isEmpty())
        return;
    // SVG is told by its tag anywhere in the bytes and drawn as vectors; other data goes to
    // QImage, and what that cannot decode draws nothing.
    if (data.contains("<svg")) {
        QSvgRenderer svg(data);
        svg.setAspectRatioMode(Qt::KeepAspectRatio);
        svg.render(&painter, bounds);
        return;
    }
    const QImage image = QImage::fromData(data);
    if (image.isNull())
        return;
    QSizeF size = image.size();
    size.scale(bounds.size(), Qt::KeepAspectRatio);
    QRectF target(QPointF(), size);
    target.moveCenter(bounds.center());
    painter.drawImage(target, image);
}

} // namespace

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
    // 10 pt is 10 * 25.4 / 72 = 3.53 mm; at 150 dots per inch (5.91 per mm) that gives 21 pixels.
    // Qt takes only sizes above zero, hence the floor of 1.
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
        case TfrxObjectKind::Picture:
            PaintPicture(painter, object.Picture, bounds);
            break;
        }
    }
    painter.restore();
}

void PaintPreparedPages(QPagedPaintDevice& device, const TfrxPreparedPages& pages)
{
    auto sizeOf = [](const TfrxPreparedPage& page) {
        return QPageSize(QSizeF(page.Width, page.Height), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    };
    device.setPageMargins(QMarginsF());
    if (!pages.empty())
        device.setPageSize(sizeOf(pages.front()));
    QPainter painter(&device);
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            // A new size holds from the next newPage, so it is set first; the first page's size
            // has to be set before the painter opens the device.
            device.setPageSize(sizeOf(pages[i]));
            device.newPage();
        }
        PaintPreparedPage(painter, pages[i], dotsPerMm);
    }
}

} // namespace kastro
