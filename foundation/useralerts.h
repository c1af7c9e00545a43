#pragma once
// Messages for the user from code that knows no windows: the user interface installs
// the handlers that show them; until it does (and in headless runs) they go to the log.

#include <functional>
#include <string>

namespace kastro {

using WarningAlertHandler = std::function<void(const std::string& message, const std::string& header)>;
using MessageHandler = std::function<void(const std::string& message)>;

// An empty handler restores the log.
void SetWarningAlertHandler(WarningAlertHandler handler);
void SetMessageHandler(MessageHandler handler);

// A desktop notification with a header, shown in the warning colours with the warning icon.
void ShowWarningAlert(const std::string& message, const std::string& header);
// A plain message the user confirms.
void ShowMessage(const std::string& message);

} // namespace kastro
