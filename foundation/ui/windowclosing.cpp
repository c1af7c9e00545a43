#include "foundation/ui/windowclosing.h"

#include <QBoxLayout>
#include <QDialog>
#include <QEvent>
#include <QPushButton>
#include <QShortcut>

namespace kastro {

namespace {

// Activates the window each time it shows.
class TActivateOnShow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* window = static_cast<QWidget*>(watched);
            window->raise();
            window->activateWindow();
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

void CloseOnEscape(QWidget& window)
{
    if (window.findChild<QShortcut*>("EscapeCloses", Qt::FindDirectChildrenOnly))
        return;
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    escape->setObjectName("EscapeCloses");
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, &window, [&window] { CloseWindow(window); });
    window.installEventFilter(new TActivateOnShow(&window));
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
