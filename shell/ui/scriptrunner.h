#pragma once
// Running a script file on the open project or on an element. The script's text and
// its include files come from the local file store when it holds them, else from
// disk; compile and run-time errors are shown to the user and never stop the caller.
// Scripts see the engine's system library; the program's own classes are not
// registered for scripts yet, so the project and the element are not visible to them.

#include <string>

namespace kastro {

class TElement;
class TElementHolder;

class TScriptRunner {
public:
    // Runs the script at the full path `ascript`; nothing without a project or a path.
    static void RunScriptHolder(TElementHolder* ElHolder, const std::string& ascript);
    // Runs the script of the scripts folder named `scriptName` (relative to it) with the
    // element as the script's element; a name leaving the folder runs nothing.
    static void RunScript(TElement& element, const std::string& scriptName);
};

// The model's element events and hardware item scripts run their scripts here.
void RegisterScriptRunner();

} // namespace kastro
