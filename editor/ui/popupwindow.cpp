#include "editor/ui/popupwindow.h"

#include "foundation/ui/formlook.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>
#include <QWidget>

namespace kastro {

namespace {

// Keeps the rounded mask on the pop-up's size and closes it when it is deactivated.
class TRoundedPopupFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show)
            if (const QScreen* screen = widget->screen())
                KeepInArea(widget, screen->availableGeometry());
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
            QPainterPath rounded;
            rounded.addRoundedRect(QRectF(widget->rect()), 5, 5);
            widget->setMask(QRegion(rounded.toFillPolygon().toPolygon()));
        } else if (event->type() == QEvent::WindowDeactivate && widget->isVisible()) {
            widget->close();
        }
        return false;
    }
};

} // namespace

void MakeRoundedPopup(QWidget& widget)
{
    widget.setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    widget.setAttribute(Qt::WA_DeleteOnClose);
    // Under its shadow the window paints its own background: its labels stay readable.
    widget.setAutoFillBackground(true);
    widget.installEventFilter(new TRoundedPopupFilter(&widget));
    auto* shadow = new QGraphicsDropShadowEffect(&widget);
    shadow->setBlurRadius(8);
    shadow->setOffset(2, 2);
    widget.setGraphicsEffect(shadow);
}

} // namespace kastro
