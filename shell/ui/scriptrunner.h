#pragma once
// Running a script file on the open project. The script's text and its include files
// come from the local file store when it holds them, else from disk; compile and
// run-time errors are shown to the user and never stop the caller. Scripts see the
// engine's system library; the program's own classes are not registered for scripts
// yet, so the project is not visible to them.

#include <string>

namespace kastro {

class TElementHolder;

class TScriptRunner {
public:
    // Runs the script at the full path `ascript`; nothing without a project or a path.
    static void RunScriptHolder(TElementHolder* ElHolder, const std::string& ascript);
};

} // namespace kastro
