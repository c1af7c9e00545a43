/*
 * Gives a frameless top-level window its painting, dragging and closing. The close button triggers
 * the close action, which closes the window, and closing frees it. Presses and moves go through
 * HitTest, which decides between dragging, hovering and leaving the event to a child.
 */
#include "shell/ui/desktopalertcustom.h"

#include "shell/ui/desktopalertbutton.h"
#include "foundation/ui/gradientfill.h"

#include <QAction>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace kastro {
namespace {

constexpr int CaptionHeight = 8;

void PaintGripDots(QPainter& canvas, int width)
{
    const QColor dark(0x808080), light(0xF8FCF8), mid(0xB8BCB8);
    // Ten dots, 4 pixels apart, around the middle: at a width of 329 they start at x 144 and the
    // last is at 180.
    for (int i = 0, x = width / 2 - 20; i < 10; ++i, x += 4) {
        canvas.fillRect(x, 3, 2, 2, dark);
        canvas.fillRect(x + 1, 4, 2, 2, light);
        canvas.fillRect(x, 3, 1, 1, mid);
    }
}

} // namespace

TDesktopAlertCustom::TDesktopAlertCustom(QWidget* owner)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , owner_(owner)
{
    SetAllowFocus(false);
    setMouseTracking(true);
    // With no Qt parent nothing would free the window along with its owner, so the owner's end is
    // tied to it here.
    if (owner)
        connect(owner, &QObject::destroyed, this, &QObject::deleteLater);

    acClose = new QAction("x", this);
    acClose->setObjectName("acClose");
    acClose->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    addAction(acClose);
    connect(acClose, &QAction::triggered, this, &QWidget::close);

    tbClose = new TDesktopAlertButton(this);
    tbClose->setObjectName("tbClose");
    tbClose->SetToolType(abtClose);
    tbClose->setToolTip(acClose->text());
    tbClose->setGeometry(width() - 17, 10, 15, 15);
    connect(tbClose, &TDesktopAlertButton::clicked, acClose, &QAction::trigger);
    setAttribute(Qt::WA_DeleteOnClose);
}

// Changing a window flag makes Qt hide a visible window, so call this before show or show the
// window again.
void TDesktopAlertCustom::SetAllowFocus(bool on)
{
    FAllowFocus = on;
    setAttribute(Qt::WA_ShowWithoutActivating, !on);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus, !on);
}

void TDesktopAlertCustom::SetAlphaBlendValue(int value)
{
    alpha_ = std::clamp(value, 0, 255);
    setWindowOpacity(alpha_ / 255.0);
}

void TDesktopAlertCustom::Release()
{
    deleteLater();
}

TDesktopAlertCustom::HitArea TDesktopAlertCustom::HitTest(const QPoint& point) const
{
    // Labels count as children too. Qt hands mouse events a child ignores on to this window, and
    // this test keeps a press on a label from starting a drag.
    const QWidget* child = childAt(point);
    return point.y() > CaptionHeight && child ? HitArea::Client : HitArea::Caption;
}

void TDesktopAlertCustom::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    const QRect client = rect();
    canvas.fillRect(client, palette().color(QPalette::Window));
    FillGradient(canvas, QRect(0, 0, client.width(), CaptionHeight), CaptionColorFrom, CaptionColorTo, 8,
                 GradientKind::TopToBottom);
    PaintGripDots(canvas, client.width());
    // Leaves one row under the caption and one at the bottom for the border: at a height of 76 the
    // body covers rows 9 to 74.
    const QRect body(0, CaptionHeight + 1, client.width(), client.height() - CaptionHeight - 2);
    FillGradient(canvas, body, WindowColorFrom, WindowColorTo, body.height() < 255 ? body.height() : 32,
                 GradientKind::TopToBottom);
    // The frame colour of the set is carried but the frame is always grey.
    canvas.setPen(QColor(0x808080));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(client.adjusted(0, 0, -1, -1));
}

void TDesktopAlertCustom::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    tbClose->move(width() - 17, 10);
}

void TDesktopAlertCustom::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && HitTest(event->position().toPoint()) == HitArea::Caption) {
        dragging_ = true;
        // Keeps the grabbed point under the pointer: a window at 100,100 pressed at 130,105 stores
        // 30,5, and moving to 150,125 puts it at 120,120.
        dragOffset_ = event->globalPosition().toPoint() - pos();
    }
}

void TDesktopAlertCustom::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_) {
        move(event->globalPosition().toPoint() - dragOffset_);
        return;
    }
    if (HitTest(event->position().toPoint()) == HitArea::Caption)
        BodyHovered();
}

void TDesktopAlertCustom::mouseReleaseEvent(QMouseEvent*)
{
    dragging_ = false;
}

} // namespace kastro
