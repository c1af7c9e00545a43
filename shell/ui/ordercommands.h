#pragma once
// The main window's "Trell" command: the order service window on the open project,
// which is saved first and sent as its project text; and what the order client asks
// of the program: running the settings' scripts on the project and showing each raw
// reply in the developer window.

#include <functional>
#include <string>

namespace kastro {

class TElementHolder;
class TTestForm;

// The project's order number at the service, kept in its description; none without one.
std::string* OrderNumberOf(TElementHolder* holder);

// `testForm` gives the developer window once the start-up has made it.
void RegisterOrderCommands(std::function<TTestForm*()> testForm);

} // namespace kastro
