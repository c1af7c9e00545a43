#include "foundation/ui/windowclosing.h"

#include <QBoxLayout>
#include <QDialog>
#include <QEvent>
#include <QPushButton>
#include <QPointer>
#include <QShortcut>
#include <QTimer>

namespace kastro {

namespace {

// Activates the window each time it shows.
class TActivateOnShow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Asked for once the window is on the screen: a request made while it is
        // still being mapped is lost on X servers without a window manager.
        if (event->type() == QEvent::Show) {
            QPointer<QWidget> window = static_cast<QWidget*>(watched);
            QTimer::singleShot(50, window, [window] {
                if (window && window->isVisible()) {
                    window->raise();
                    window->activateWindow();
                }
            });
        }
        return false;
    }
};

void CloseWindow(QWidget& window)
{
    if (auto* dialog = qobject_cast<QDialog*>(&window))
        dialog->reject();
    else
        window.close();
}

} // namespace

void TakeKeyboardWhenShown(QWidget& window)
{
    window.installEventFilter(new TActivateOnShow(&window));
}

void CloseOnEscape(QWidget& window)
{
    if (window.findChild<QShortcut*>("EscapeCloses", Qt::FindDirectChildrenOnly))
        return;
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    escape->setObjectName("EscapeCloses");
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, &window, [&window] { CloseWindow(window); });
    TakeKeyboardWhenShown(window);
}

QPushButton* AddCloseButton(QWidget& window, QBoxLayout& row)
{
    auto* close = new QPushButton(QStringLiteral("Zatvori"), &window);
    close->setObjectName("btnZatvori");
    close->setAutoDefault(false);
    row.addWidget(close);
    QObject::connect(close, &QPushButton::clicked, &window, [&window] { CloseWindow(window); });
    CloseOnEscape(window);
    return close;
}

} // namespace kastro
