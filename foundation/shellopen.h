#pragma once
// Opening a program or document the way the desktop does. The file is always one
// argument: a program is started directly and anything else is handed to the
// desktop's opener; no shell ever parses the name.

#include <string>
#include <vector>

namespace kastro {

// The command line that opens the path: the path alone for an executable file,
// else the desktop opener followed by the path.
std::vector<std::string> ShellOpenCommand(const std::string& path);

// Starts the command without waiting for it; false (logged) when it cannot start.
bool ShellOpen(const std::string& path);

// Starts command[0] with the rest as its arguments, each passed as it is, no shell;
// the program is looked up in PATH only with searchPath. The process id, or -1 with
// the system's reason in error. The caller reaps the process.
int StartProcess(const std::vector<std::string>& command, bool searchPath, std::string* error = nullptr);

// A data-file path ("Tools\run.sh", relative to the program folder, or absolute, or
// an address such as "http://...") as a path of this file system.
std::string ResolveProgramPath(const std::string& dataPath);

// Opens the file of that name in the program's Help folder when it exists.
bool OpenHelpFile(const std::string& fileName);

} // namespace kastro
