#pragma once
// The help lines of the settings ([HLPFILE] name=value): what each line becomes in
// the help menu, and opening its target. Documents and programs are taken only from
// the program's Help folder; a document is never started as a program.

#include <string>

namespace kastro {

enum class THelpLineKind {
    None,      // a name with an empty value
    Separator, // the name "-"
    Web,       // a value holding "http://" in any case
    Program,   // a value ending in ".exe" in any case
    Document   // anything else
};

THelpLineKind HelpLineKind(const std::string& name, const std::string& value);

// The existing file of that name inside the Help folder; empty for a name that
// leaves the folder (".." or absolute) or a file that is not there.
std::string HelpFolderFile(const std::string& value);

// Hands the target to the desktop through the shell core's opener; nothing when the
// target is missing or not of its kind.
void OpenHelpDocument(const std::string& value);
void RunHelpProgram(const std::string& value);
// A web address: only an http or https address opens.
void OpenHelpLink(const std::string& address);

} // namespace kastro
