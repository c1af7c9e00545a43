#pragma once
// The windows behind the user alerts of the headless code: warnings as a desktop
// alert in the grey colours with a warning icon, messages as a message box.

#include <string>

class QPixmap;
class QWidget;

namespace kastro {

class TDesktopAlert;

// Makes ShowWarningAlert and ShowMessage show windows; message boxes sit over parent.
void InstallUserAlertWindows(QWidget* parent);

// Shows the desktop alert of a warning; it frees itself when it has faded out.
TDesktopAlert* ShowWarningDesktopAlert(const std::string& header, const std::string& message);

// The warning icon, 32 by 32 pixels.
QPixmap WarningIcon();

} // namespace kastro
