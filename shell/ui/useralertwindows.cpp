/*
 * Connects the alert hooks of the headless code to real windows. InstallUserAlertWindows registers
 * one handler that turns a warning into a desktop alert and another that shows a message in a
 * modal box. The alert's icon is painted at run time, so it needs no image file.
 */
#include "shell/ui/useralertwindows.h"

#include "foundation/useralerts.h"
#include "render/ui/glpanel12.h"
#include "shell/ui/desktopalert.h"

#include <QApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>

namespace kastro {

QPixmap WarningIcon()
{
    QPixmap icon(32, 32);
    icon.fill(Qt::transparent);
    QPainter canvas(&icon);
    canvas.setRenderHint(QPainter::Antialiasing);
    QPainterPath triangle;
    triangle.moveTo(16, 2);
    triangle.lineTo(30, 29);
    triangle.lineTo(2, 29);
    triangle.closeSubpath();
    canvas.setPen(QPen(QColor(0x8A6A00), 1.5));
    canvas.setBrush(QColor(0xFFD21F));
    canvas.drawPath(triangle);
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(Qt::black);
    canvas.drawRoundedRect(QRectF(14.5, 10, 3, 11), 1.5, 1.5);
    canvas.drawEllipse(QRectF(14.5, 23, 3, 3));
    return icon;
}

TDesktopAlert* ShowWarningDesktopAlert(const std::string& header, const std::string& message)
{
    auto* alert = new TDesktopAlert;
    alert->SetHeaderText(QString::fromStdString(header));
    alert->SetMessageText(QString::fromStdString(message));
    alert->Colors().Preset(1);
    alert->SetImage(WarningIcon());
    alert->Execute();
    return alert;
}

void InstallUserAlertWindows(QWidget* parent)
{
    // The handler receives the message before the header, while ShowWarningDesktopAlert takes the
    // header first, so the arguments change places here.
    SetWarningAlertHandler([](const std::string& message, const std::string& header) {
        ShowWarningDesktopAlert(header, message);
    });
    // The QPointer turns null once the parent is destroyed, so a later message opens a box without
    // an owner instead of using a dangling pointer.
    SetMessageHandler([owner = QPointer<QWidget>(parent)](const std::string& message) {
        QMessageBox::information(owner, QApplication::applicationName(), QString::fromStdString(message));
    });
    // The rendering engine's errors (a missing texture file, a shader that does not build).
    InstallMessageBoxHandler();
}

} // namespace kastro
