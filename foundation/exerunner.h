#pragma once
// Opening the files and programs the settings list ([EXECUTE] of Kastro.ini) with the
// desktop. A path that does not exist is retried as its bare name in the program
// folder; what exists is handed on as one absolute path, never through a shell.

#include <functional>
#include <string>

namespace kastro {

class StringList;

class TExeRunner {
public:
    // Receives the absolute path of an existing file; ShellOpen unless replaced.
    using Opener = std::function<void(const std::string& absolutePath)>;

    TExeRunner() = delete;

    static void RunFile(const std::string& path);
    // RunFile for every line, in order.
    static void RunList(const StringList* list);
    // RunFile for the value of every name=value line, in order.
    static void RunListValues(const StringList* list);

    // Replaces the opener (tests record it); an empty one restores ShellOpen.
    static void SetOpener(Opener opener);
};

} // namespace kastro
