#pragma once
// Messages the engine shows to the user. The engine has no windows of its own:
// the user interface registers the function that shows a message box; without
// one the message only goes to the log.

#include <functional>
#include <string>

namespace kastro {

using TUserMessageHandler = std::function<void(const std::string& text)>;

// Installs the handler and returns the previous one.
TUserMessageHandler SetUserMessageHandler(TUserMessageHandler handler);
// An error message box with one button; the text is logged as an error as well.
void ShowErrorMessage(const std::string& text);

} // namespace kastro
