/*
 * Registers two handlers that turn alerts into windows. A warning becomes a parentless
 * notification that leaves the focus alone and closes on a timer; a message opens a modal box and
 * holds its caller until it is dismissed.
 */
#include "foundation/ui/useralertsui.h"

#include "foundation/useralerts.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace kastro {
namespace {

constexpr int kShownMilliseconds = 6000;
constexpr int kMargin = 16;

} // namespace

QWidget* ShowWarningNotification(const std::string& header, const std::string& message)
{
    auto* note = new QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // The style sheet below selects the widget by this name.
    note->setObjectName("WarningNotification");
    // With no parent to own it, closing is what frees the widget, so a caller must not keep the
    // returned pointer past that.
    note->setAttribute(Qt::WA_DeleteOnClose);
    note->setAttribute(Qt::WA_ShowWithoutActivating);
    // The warning colours: dark text on amber.
    note->setStyleSheet("#WarningNotification { background: #FFE8A3; border: 1px solid #C89B00; } QLabel { color: #3A2E00; }");

    auto* icon = new QLabel(note);
    icon->setPixmap(note->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    auto* title = new QLabel(QString::fromStdString(header), note);
    title->setObjectName("Header");
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* text = new QLabel(QString::fromStdString(message), note);
    text->setObjectName("Message");
    text->setWordWrap(true);

    auto* texts = new QVBoxLayout;
    texts->addWidget(title);
    texts->addWidget(text);
    auto* row = new QHBoxLayout(note);
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addLayout(texts);

    // The size has to be settled before the move, which measures back from the lower right corner.
    // With area.right() at 1919 and a note 300 wide, x is 1603.
    note->adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        note->move(area.right() - note->width() - kMargin, area.bottom() - note->height() - kMargin);
    }
    note->show();
    // Passing note as the receiver cancels the timer if the widget is destroyed earlier.
    QTimer::singleShot(kShownMilliseconds, note, &QWidget::close);
    return note;
}

void InstallUserAlertWindows(QWidget* parent)
{
    // The handler gets the message first, the notification takes the header first.
    SetWarningAlertHandler([](const std::string& message, const std::string& header) {
        ShowWarningNotification(header, message);
    });
    // The handler can outlive the parent; the guarded pointer then turns null and the box opens
    // without one.
    SetMessageHandler([owner = QPointer<QWidget>(parent)](const std::string& message) {
        QMessageBox::information(owner, QApplication::applicationName(), QString::fromStdString(message));
    });
}

} // namespace kastro
