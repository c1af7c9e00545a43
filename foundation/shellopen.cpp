/*
 * Starts other programs through posix_spawn, handing over each argument as a separate string, so
 * blanks and quotes in names need no escaping. OpenHelpFile finds a file and passes it to
 * ShellOpen, which takes its command from ShellOpenCommand and launches it with StartProcess.
 * Whoever receives the process id must wait for that process; ShellOpen does this on a detached
 * thread.
 */
#include "foundation/shellopen.h"

#include "foundation/folders.h"
#include "foundation/log.h"
#include "foundation/paths.h"

#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace kastro {

std::vector<std::string> ShellOpenCommand(const std::string& path)
{
    // With an error code a failed lookup counts as "not a regular file" instead of throwing, and
    // the path goes to the opener. Folders are excluded because they usually have the execute bit
    // too.
    std::error_code ec;
    // An absolute path: a bare name would otherwise be looked up in PATH.
    if (std::filesystem::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0)
        return {std::filesystem::absolute(path, ec).string()};
    return {"xdg-open", path};
}

bool ShellOpen(const std::string& path)
{
    const int pid = StartProcess(ShellOpenCommand(path), true);
    if (pid < 0) {
        LogWarning("Cannot open " + path);
        return false;
    }
    // Reaps the child when it ends so that it leaves no zombie behind.
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    return true;
}

int StartProcess(const std::vector<std::string>& command, bool searchPath, std::string* error)
{
    if (command.empty()) {
        if (error)
            *error = "no program";
        return -1;
    }
    // These pointers refer into command's strings, so command must stay unchanged until the spawn
    // returns.
    std::vector<char*> argv;
    for (const auto& arg : command)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = searchPath ? ::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ)
                              : ::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    // The spawn functions return the error number itself rather than setting errno.
    if (rc != 0) {
        if (error)
            *error = std::strerror(rc);
        return -1;
    }
    return int(pid);
}

std::string ResolveProgramPath(const std::string& dataPath)
{
    if (dataPath.find("://") != std::string::npos)
        return dataPath;
    const std::string native = ToNativeSeparators(dataPath);
    if (native.starts_with('/'))
        return native;
    return FindPathNoCase(ProgramFolder, dataPath);
}

bool OpenHelpFile(const std::string& fileName)
{
    const std::string path = FindPathNoCase(ProgramFolder, "Help\\" + fileName);
    std::error_code ec;
    return std::filesystem::exists(path, ec) && ShellOpen(path);
}

} // namespace kastro
