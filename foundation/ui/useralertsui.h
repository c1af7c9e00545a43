#pragma once
// The windows behind the user alerts of the headless code: warnings as a short-lived
// notification in the corner of the screen, messages as a message box.

#include <string>

class QWidget;

namespace kastro {

// Makes ShowWarningAlert and ShowMessage show windows; message boxes sit over parent.
void InstallUserAlertWindows(QWidget* parent);

// The notification for a warning: warning icon, header and message on the warning
// colour; it closes and frees itself after a few seconds.
QWidget* ShowWarningNotification(const std::string& header, const std::string& message);

} // namespace kastro
