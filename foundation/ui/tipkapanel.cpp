/*
 * Folds a panel to its header strip and opens it again by changing the widget's own height, and
 * hands the same change to the parent when FparentResize is on. A header click runs SetOtvoren,
 * which resizes through ResizeKeepingParent, while resizes from outside are picked up in
 * resizeEvent. The two paths share FH, the open height, and fchg, which keeps resizeEvent from
 * moving the parent a second time. The look setters store a value and ask for a repaint;
 * paintEvent then draws from the stored state.
 */
#include "foundation/ui/tipkapanel.h"

#include "foundation/ui/gradientfill.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyleOptionFrame>

namespace kastro {
namespace {

// The state glyphs, our own 16 by 16 pictures: open points down, closed points right.
const QPixmap& StateGlyph(bool open)
{
    auto make = [](bool down) {
        QPixmap glyph(16, 16);
        // A new pixmap has undefined content, so it is cleared first; the header colour then shows
        // around the arrow.
        glyph.fill(Qt::transparent);
        QPainter canvas(&glyph);
        canvas.setRenderHint(QPainter::Antialiasing);
        QPainterPath arrow;
        if (down) {
            arrow.moveTo(4, 6);
            arrow.lineTo(12, 6);
            arrow.lineTo(8, 11);
        } else {
            arrow.moveTo(6, 4);
            arrow.lineTo(11, 8);
            arrow.lineTo(6, 12);
        }
        arrow.closeSubpath();
        canvas.fillPath(arrow, QColor(0x404040));
        return glyph;
    };
    // Each glyph is drawn once, on the first call, which therefore has to come after the GUI
    // application exists.
    static const QPixmap opened = make(true);
    static const QPixmap closed = make(false);
    return open ? opened : closed;
}

} // namespace

TTipkaPanel::TTipkaPanel(QWidget* parent)
    : QWidget(parent)
{
    // Qt no longer clears the background, so paintEvent has to cover the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Child controls fill what the header leaves free.
    setContentsMargins(1, FbuttonHeight, 0, 0);
    // Only a starting value: SetH or a resize while open replaces it.
    FH = height();
}

void TTipkaPanel::ResizeKeepingParent(int newHeight)
{
    // Read before the resize, since the parent's change is the difference. Folding from 120 to 20
    // takes 100 off the parent, and opening gives the 100 back.
    const int old = height();
    resize(width(), newHeight);
    if (FparentResize && parentWidget() && newHeight != old)
        parentWidget()->resize(parentWidget()->width(), parentWidget()->height() + newHeight - old);
}

void TTipkaPanel::SetOtvoren(bool open)
{
    // Must change before the resize: when folding, resizeEvent then returns early and FH keeps the
    // open height instead of taking the header's.
    Fotvoren = open;
    fchg = false;
    ResizeKeepingParent(open ? FH : FbuttonHeight);
    // The first call starts the tracking; until then an outside resize updates FH but leaves the
    // parent alone.
    fchg = true;
    // Sent after the resize, so receivers see the new height, and also when the state was already
    // the requested one.
    emit OnStateChange(this, open);
    update();
}

void TTipkaPanel::SetH(int newHeight)
{
    // A folded panel just stores the height for its next opening. An open one has FH set before
    // resizing, so resizeEvent finds a difference of 0.
    FH = newHeight;
    if (!Fotvoren)
        return;
    // Put back rather than switched on, so that SetH does not start the tracking before SetOtvoren
    // has.
    const bool tracking = fchg;
    fchg = false;
    ResizeKeepingParent(newHeight);
    fchg = tracking;
}

void TTipkaPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!Fotvoren)
        return;
    // An open panel remembers its height; once tracking, resizing takes the parent along.
    const int difference = height() - FH;
    // Stored before the parent is resized: if that resizes this panel again, the nested event
    // measures from the new height. Going from 120 to 150 gives a difference of 30.
    FH = height();
    if (fchg && FparentResize && parentWidget() && difference != 0)
        parentWidget()->resize(parentWidget()->width(), parentWidget()->height() + difference);
}

void TTipkaPanel::SetButtonHeight(int newHeight)
{
    FbuttonHeight = newHeight;
    setContentsMargins(1, FbuttonHeight, 0, 0);
    update();
}

void TTipkaPanel::SetCaption(const QString& caption)
{
    aCaption = caption;
    update();
}

void TTipkaPanel::SetAlignment(Qt::Alignment alignment)
{
    alignment_ = alignment;
    update();
}

void TTipkaPanel::SetHeaderStyle(THeaderStyle style)
{
    FHeaderStyle = style;
    update();
}

void TTipkaPanel::SetHeaderColor(const QColor& color)
{
    fHeaderColor = color;
    update();
}

void TTipkaPanel::SetGradientend(const QColor& color)
{
    fGradientend = color;
    update();
}

void TTipkaPanel::SetGradientBorder(bool on)
{
    FgradientBorder = on;
    update();
}

void TTipkaPanel::SetEdgeBorders(int borders)
{
    FEdgeBorders = borders;
    update();
}

void TTipkaPanel::SetEdgeInner(EdgeKind kind)
{
    FEdgeInner = kind;
    update();
}

void TTipkaPanel::SetEdgeOuter(EdgeKind kind)
{
    FEdgeOuter = kind;
    update();
}

void TTipkaPanel::mousePressEvent(QMouseEvent* event)
{
    // Any mouse button counts, and the fold happens on the press, not on the release.
    if (HeaderRect().contains(event->position().toPoint()))
        SetOtvoren(!Fotvoren);
}

// Draws the outer edge, then the inner one, and takes one pixel off rect for each line drawn, so
// the caller fills just what is left. With both edges on top and bottom, a header 20 high keeps 16
// rows, 2 to 17.
void TTipkaPanel::PaintEdges(QPainter& canvas, QRect& rect) const
{
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    for (const EdgeKind kind : {FEdgeOuter, FEdgeInner}) {
        if (kind == ekNone)
            continue;
        // Raised is lit from the top left; any other kind drawn here swaps the two colours.
        const QColor topLeft = kind == ekRaised ? light : dark;
        const QColor bottomRight = kind == ekRaised ? dark : light;
        if (FEdgeBorders & ebTop) {
            canvas.fillRect(rect.left(), rect.top(), rect.width(), 1, topLeft);
            rect.setTop(rect.top() + 1);
        }
        if (FEdgeBorders & ebLeft) {
            canvas.fillRect(rect.left(), rect.top(), 1, rect.height(), topLeft);
            rect.setLeft(rect.left() + 1);
        }
        if (FEdgeBorders & ebBottom) {
            canvas.fillRect(rect.left(), rect.bottom(), rect.width(), 1, bottomRight);
            rect.setBottom(rect.bottom() - 1);
        }
        if (FEdgeBorders & ebRight) {
            canvas.fillRect(rect.right(), rect.top(), 1, rect.height(), bottomRight);
            rect.setRight(rect.right() - 1);
        }
    }
}

void TTipkaPanel::PaintHeader(QPainter& canvas)
{
    QRect header = HeaderRect();
    if (FHeaderStyle == hsGradient) {
        if (FgradientBorder) {
            QStyleOptionFrame frame;
            frame.initFrom(this);
            frame.rect = header;
            frame.lineWidth = 1;
            style()->drawPrimitive(QStyle::PE_Frame, &frame, &canvas, this);
            // Keeps the gradient from painting over the one-pixel frame.
            header.adjust(1, 1, -1, -1);
        }
        FillGradient(canvas, header, fHeaderColor, fGradientend, header.height(), GradientKind::TopToBottom);
    } else {
        PaintEdges(canvas, header);
        canvas.fillRect(header, fHeaderColor);
    }
    // Taken afresh because header has shrunk by its edges; glyph and text keep their place in
    // either style. A 16-pixel glyph in a header 20 high starts 2 below the top.
    const QRect full = HeaderRect();
    canvas.drawPixmap(5, full.top() + (full.height() - 16) / 2, StateGlyph(Fotvoren));
    canvas.setPen(palette().color(QPalette::WindowText));
    // Only the horizontal part of the alignment is used; vertically the caption is centred. The
    // left inset of 20 leaves room for the glyph's arrow.
    canvas.drawText(full.adjusted(20, 1, -10, -1), int(alignment_ & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextSingleLine,
                    aCaption);
}

void TTipkaPanel::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    canvas.fillRect(rect(), palette().color(QPalette::Window));
    PaintHeader(canvas);
}

} // namespace kastro
