/*
 * Starts the installer as a separate process and returns an error text, empty on success.
 * StartInstaller checks the path from InstallerPath before spawning, and SystemMessage words the
 * error in both failure cases.
 */
#include "install/launcher.h"

#include <cstring>
#include <locale.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace kastro::install {

std::string SystemMessage(int error)
{
    // Created once and kept for the life of the process. It is null when the system lacks this
    // locale, which selects the plain strerror.
    static const locale_t croatian = newlocale(LC_MESSAGES_MASK, "hr_HR.UTF-8", locale_t(nullptr));
    return croatian ? strerror_l(error, croatian) : std::strerror(error);
}

std::string InstallerPath(const std::string& launcherFolder)
{
    return launcherFolder + "Kastro/postavko";
}

std::string StartInstaller(const std::string& launcherFolder)
{
    const std::string program = InstallerPath(launcherFolder);
    const std::string folder = launcherFolder + "Kastro";
    // The message names the file the user is to look for.
    if (::access(program.c_str(), X_OK) != 0)
        return program + ":\n" + SystemMessage(errno);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::string name = program;
    char* argv[] = {name.data(), nullptr};
    pid_t pid = 0;
    // posix_spawn returns its error number, so rc is reported rather than errno.
    const int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return program + ":\n" + SystemMessage(rc);
    // The launcher stays open; the child is reaped when it ends.
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    return {};
}

} // namespace kastro::install
