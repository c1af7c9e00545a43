/*
 * Draws a box with eight drag handles and turns mouse moves over it into new bounds inside its
 * parent widget. While the pointer hovers over the focused box, the part under it is looked up and
 * remembered. A left press then records the grab point, and each later move computes new bounds
 * from the remembered part and passes them through one limiting function. Release clears both part
 * and grab point. Painting depends on focus, so focus changes and property changes ask for a
 * repaint.
 */
#include "plugins/ofertis/ui/resizebox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace kastro::ofertis {

namespace {

// Both ends are excluded: with 0 and 5 the values 1 to 4 match.
bool Between(int value, int low, int high)
{
    return value > low && value < high;
}

} // namespace

TResizeBox::TResizeBox(QWidget* parent) : QWidget(parent)
{
    resize(100, 100);
    // Promises Qt that every pixel gets painted, so paintEvent has to fill the whole rectangle
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(true);
    // Without tracking, Qt sends moves only while a button is down, and the hover test in
    // mouseMoveEvent would not run.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // Aligned children keep clear of the frame and its boxes.
    setContentsMargins(5, 5, 5, 5);
}

// Defined here rather than in the header, so only this file can instantiate it. An equal value
// causes no repaint.
template <typename T>
void TResizeBox::SetAndRepaint(T& field, const T& value)
{
    if (field == value)
        return;
    field = value;
    update();
}

void TResizeBox::SetFrameType(TFrameType value) { SetAndRepaint(FFrameType, value); }
void TResizeBox::SetBoxColor(const QColor& value) { SetAndRepaint(FBoxColor, value); }
void TResizeBox::SetActiveFrameColor(const QColor& value) { SetAndRepaint(FActiveFrameColor, value); }
void TResizeBox::SetPassiveFrameColor(const QColor& value) { SetAndRepaint(FPassiveFrameColor, value); }
void TResizeBox::SetDrawFrame(bool value) { SetAndRepaint(FDrawFrame, value); }
void TResizeBox::SetDrawBoxes(bool value) { SetAndRepaint(FDrawBoxes, value); }
void TResizeBox::SetHidePassiveFrame(bool value) { SetAndRepaint(FHideFrame, value); }

void TResizeBox::SetBoxSize(int value)
{
    if (value < 2 || value > 50 || value == FBoxSize)
        return;
    // Integer division makes the size odd, which gives each box a middle pixel: 2 becomes 3, 5
    // stays 5, 50 becomes 51.
    SetAndRepaint(FBoxSize, value / 2 * 2 + 1);
}

void TResizeBox::SetBoundsLimited(int left, int top, int width, int height)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    if (const QWidget* owner = parentWidget()) {
        // An overrun falls back to the present place and size instead of fitting to the edge. In a
        // parent 300 high, a box at 200 with height 100 that is asked to go to 210 stays at 200.
        if (top + height > owner->height()) {
            top = std::min(top, y());
            height = std::min(height, this->height());
        }
        if (left + width > owner->width()) {
            left = std::min(left, x());
            width = std::min(width, this->width());
        }
    }
    // With boxes of 5 the least side is 15, which leaves room for three boxes along it. A smaller
    // or negative size drops the whole change, position included.
    if (width >= 3 * FBoxSize && height >= 3 * FBoxSize)
        setGeometry(left, top, width, height);
}

TDragBox TResizeBox::DragBoxAt(int x, int y) const
{
    const int s = FBoxSize;
    const int w = width(), h = height();
    // The middle boxes: height 100 and box size 5 give a = 47 and b = 52, so rows 48 to 51 match.
    const int a = (h - s) / 2, b = a + s, c = (w - s) / 2, d = c + s;
    if (Between(x, 0, s)) {
        if (Between(y, 0, s))
            return dbTopLeft;
        if (Between(y, a, b))
            return dbMidLeft;
        if (Between(y, h - s, h))
            return dbBottomLeft;
        return dbNone;
    }
    if (Between(x, w - s, w)) {
        if (Between(y, 0, s))
            return dbTopRight;
        if (Between(y, a, b))
            return dbMidRight;
        if (Between(y, h - s, h))
            return dbBottomRight;
        return dbNone;
    }
    if (Between(x, c, d)) {
        if (Between(y, 0, s))
            return dbTopMid;
        if (Between(y, h - s, h))
            return dbBottomMid;
        return dbNone;
    }
    return Between(x, 0, w) && Between(y, 0, h) ? dbDrag : dbNone;
}

void TResizeBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(backgroundRole()));
    // With a box size of 5 the inset is 0 for ftOuter, 5 for ftInner and 2 for ftMiddle.
    const int inset = FFrameType == ftOuter ? 0 : FFrameType == ftInner ? FBoxSize : FBoxSize / 2;
    const QRect content(QPoint(inset, inset), QPoint(width() - inset - 1, height() - inset - 1));
    // Runs before the frame and boxes so that they lie on top. The handler shares this painter, so
    // a clip or transform it leaves set also affects them.
    if (FOnPaint)
        FOnPaint(*this, painter, content);
    if (hasFocus() || FDrawFrame) {
        painter.setPen(FFrameColor);
        painter.drawPolyline(QPolygon({content.topLeft(), content.topRight(), content.bottomRight(),
                                       content.bottomLeft(), content.topLeft()}));
    }
    if (FDrawBoxes && hasFocus()) {
        const int s = FBoxSize, h = s / 2, w = width(), ht = height();
        const QPoint corners[] = {{0, 0},      {w / 2 - h, 0},      {w - s, 0},      {w - s, ht / 2 - h},
                                  {w - s, ht - s}, {w / 2 - h, ht - s}, {0, ht - s},    {0, ht / 2 - h}};
        for (const QPoint& corner : corners)
            painter.fillRect(QRect(corner, QSize(s, s)), FBoxColor);
    }
}

void TResizeBox::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::LeftButton) {
        FPosX = event->position().toPoint().x();
        FPosY = event->position().toPoint().y();
        FFrameColor = FActiveFrameColor;
        update();
    }
    QWidget::mousePressEvent(event);
}

void TResizeBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        FPosX = FPosY = -1;
        FDragBox = dbNone;
        update();
    }
    QWidget::mouseReleaseEvent(event);
}

void TResizeBox::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    if (!hasFocus())
        return;
    const int x = event->position().toPoint().x(), y = event->position().toPoint().y();
    const int w = width(), h = height(), left = this->x(), top = this->y();
    if (!(event->buttons() & Qt::LeftButton)) {
        if (!rect().contains(x, y))
            return;
        // The part is chosen here, while no left button is down, and stays fixed for the whole
        // drag.
        FDragBox = DragBoxAt(x, y);
        switch (FDragBox) {
        case dbTopLeft:
        case dbBottomRight:
            setCursor(Qt::SizeFDiagCursor);
            break;
        case dbTopRight:
        case dbBottomLeft:
            setCursor(Qt::SizeBDiagCursor);
            break;
        case dbMidLeft:
        case dbMidRight:
            setCursor(Qt::SizeHorCursor);
            break;
        case dbTopMid:
        case dbBottomMid:
            setCursor(Qt::SizeVerCursor);
            break;
        default:
            unsetCursor();
        }
        return;
    }
    // -1 means that no left press was recorded on this box.
    if (FPosX < 0 || FPosY < 0)
        return;
    switch (FDragBox) {
    case dbTopLeft:
        // The right and bottom edges stay put: left 20, width 100 and x = 8 give left 28 and width
        // 92.
        SetBoundsLimited(left + x, top + y, w - x, h - y);
        break;
    case dbTopMid:
        SetBoundsLimited(left, top + y, w, h - y);
        break;
    case dbTopRight:
        SetBoundsLimited(left, top + y, x, h - y);
        break;
    case dbMidLeft:
        SetBoundsLimited(left + x, top, w - x, h);
        break;
    case dbMidRight:
        SetBoundsLimited(left, top, x, h);
        break;
    case dbBottomLeft:
        SetBoundsLimited(left + x, top, w - x, y);
        break;
    case dbBottomMid:
        SetBoundsLimited(left, top, w, y);
        break;
    case dbBottomRight:
        SetBoundsLimited(left, top, x, y);
        break;
    case dbDrag:
    // dbNone moves the box too; it is the value after a release, until the next hover.
    case dbNone:
        // Keeps the grabbed point under the pointer: grabbed at 30 and now at 37, the box shifts
        // right by 7, and the next position is again measured from the shifted box.
        SetBoundsLimited(left - (FPosX - x), top - (FPosY - y), w, h);
        update();
        break;
    }
}

void TResizeBox::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void TResizeBox::keyPressEvent(QKeyEvent* event)
{
    // Keys belong to the window around the box.
    event->ignore();
}

} // namespace kastro::ofertis
