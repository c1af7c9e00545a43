/*
 * Paints the face of a small tool button: a highlight box while the mouse is inside, then either a
 * vector glyph or one picture of a list. The setters store their value and ask for a repaint, and
 * PaintFace picks everything from that state and from the mouse flags of the base class.
 */
#include "shell/ui/desktopalertbutton.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>

namespace kastro {
namespace {

// Our own glyphs, each drawn in a box of its size around the button's centre.
QPainterPath Glyph(TDesktopAlertButtonType type, const QPointF& c)
{
    QPainterPath path;
    switch (type) {
    case abtArrowLeft:
        path.moveTo(c + QPointF(2, -4));
        path.lineTo(c + QPointF(-2, 0));
        path.lineTo(c + QPointF(2, 4));
        path.closeSubpath();
        break;
    case abtArrowRight:
        path.moveTo(c + QPointF(-2, -4));
        path.lineTo(c + QPointF(2, 0));
        path.lineTo(c + QPointF(-2, 4));
        path.closeSubpath();
        break;
    // Two separate strokes, left open because a cross has no area to fill.
    case abtClose:
        path.moveTo(c + QPointF(-3, -3));
        path.lineTo(c + QPointF(3, 3));
        path.moveTo(c + QPointF(3, -3));
        path.lineTo(c + QPointF(-3, 3));
        break;
    case abtMaximize:
        path.addRect(QRectF(c + QPointF(-4, -4), QSizeF(8, 8)));
        path.moveTo(c + QPointF(-4, -3));
        path.lineTo(c + QPointF(4, -3));
        break;
    case abtMinimize:
        path.moveTo(c + QPointF(-4, 3));
        path.lineTo(c + QPointF(2, 3));
        break;
    case abtDropDown:
        path.moveTo(c + QPointF(-4, -2));
        path.lineTo(c + QPointF(4, -2));
        path.lineTo(c + QPointF(0, 2));
        path.closeSubpath();
        break;
    case abtDropDownChevron:
        // Two downward chevrons in a 7 by 12 box.
        for (double y : {-5.0, 0.0}) {
            path.moveTo(c + QPointF(-3.5, y));
            path.lineTo(c + QPointF(0, y + 3.5));
            path.lineTo(c + QPointF(3.5, y));
        }
        break;
    // The front window is a full rectangle; the one behind is traced only where it shows, from its
    // left side over the top to the right.
    case abtRestore:
        path.addRect(QRectF(c + QPointF(-4, -1), QSizeF(6, 5)));
        path.moveTo(c + QPointF(-2, -1));
        path.lineTo(c + QPointF(-2, -4));
        path.lineTo(c + QPointF(4, -4));
        path.lineTo(c + QPointF(4, 1));
        path.lineTo(c + QPointF(2, 1));
        break;
    // An empty path; PaintFace leaves for PaintImage before it would ask for this one.
    case abtImage:
        break;
    }
    return path;
}

// Closed triangles are filled with the ink; the other shapes stay outlines.
bool Filled(TDesktopAlertButtonType type)
{
    return type == abtArrowLeft || type == abtArrowRight || type == abtDropDown;
}

} // namespace

TDesktopAlertButton::TDesktopAlertButton(QWidget* parent)
    : TMyCustomGraphicButton(parent)
{
    resize(21, 21);
}

void TDesktopAlertButton::SetToolType(TDesktopAlertButtonType type)
{
    type_ = type;
    update();
}

void TDesktopAlertButton::SetImages(const QList<QPixmap>& images)
{
    images_ = images;
    update();
}

// Any number is accepted, as the range is checked when painting; pictures and index can therefore
// be set in either order.
void TDesktopAlertButton::SetImageIndex(int index)
{
    imageIndex_ = index;
    update();
}

void TDesktopAlertButton::PaintFace(QPainter& canvas)
{
    const bool pressed = States() & bsMouseDown;
    if (States() & bsMouseInside) {
        canvas.setPen(QColor(0x003366));
        canvas.setBrush(QColor(pressed ? 0x9999CC : 0xB5BED6));
        // Qt draws a rectangle's outline one pixel beyond its width and height, so without the
        // shrink the right and bottom lines would be cut off.
        canvas.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (type_ == abtImage) {
        PaintImage(canvas);
        return;
    }
    // Switched on after the highlight box, which keeps its edges sharp.
    canvas.setRenderHint(QPainter::Antialiasing);
    const QColor ink = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
    canvas.setPen(QPen(ink, type_ == abtClose ? 1.6 : 1.2));
    canvas.setBrush(Filled(type_) ? QBrush(ink) : Qt::NoBrush);
    // The floating-point rectangle gives the true middle, 10.5 for a 21 pixel button, where the
    // integer one would give 10.
    canvas.drawPath(Glyph(type_, QRectF(rect()).center()));
}

void TDesktopAlertButton::PaintImage(QPainter& canvas)
{
    // Covers the initial index of -1 and an index left over from a longer list: nothing is drawn.
    if (imageIndex_ < 0 || imageIndex_ >= images_.size())
        return;
    const QPixmap& image = images_[imageIndex_];
    // QIcon derives the greyed look from the normal picture, so no second set is needed.
    const QPixmap shown = isEnabled() ? image : QIcon(image).pixmap(image.size(), QIcon::Disabled);
    QPoint at((width() - image.width()) / 2, (height() - image.height()) / 2);
    // The shift by one pixel makes the picture look pushed in.
    if (States() & bsMouseDown)
        at += QPoint(1, 1);
    canvas.drawPixmap(at, shown);
}

} // namespace kastro
