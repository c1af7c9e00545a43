/*
 * Works out the user's folders from environment variables and, for the desktop, from
 * user-dirs.dirs; nothing is created or checked for existence.
 */
#include "install/xdgfolders.h"

#include <cstdlib>
#include <fstream>

namespace kastro::install {

namespace {

std::string Home()
{
    const char* home = std::getenv("HOME");
    return home ? home : "";
}

// An unset, empty or relative value is ignored in favour of the fallback.
std::string AbsoluteEnv(const char* name, const std::string& fallback)
{
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : fallback;
}

} // namespace

std::string UserConfigFolder()
{
    return AbsoluteEnv("XDG_CONFIG_HOME", Home() + "/.config");
}

std::string UserDataFolder()
{
    return AbsoluteEnv("XDG_DATA_HOME", Home() + "/.local/share");
}

std::string UserApplicationsFolder()
{
    return UserDataFolder() + "/applications";
}

std::string UserTrashFolder()
{
    return UserDataFolder() + "/Trash";
}

std::string UserDesktopFolder()
{
    // A line such as XDG_DESKTOP_DIR="$HOME/Schreibtisch".
    std::ifstream dirs(UserConfigFolder() + "/user-dirs.dirs");
    std::string line;
    while (std::getline(dirs, line)) {
        if (!line.starts_with("XDG_DESKTOP_DIR="))
            continue;
        // The key with its "=" has 16 characters. With HOME as /home/u, "$HOME/Schreibtisch" loses
        // its quotes and becomes /home/u/Schreibtisch.
        std::string value = line.substr(16);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (value.starts_with("$HOME"))
            value = Home() + value.substr(5);
        // A value that is not absolute is skipped and the search goes on; a missing file leads
        // straight to the default below.
        if (!value.empty() && value.front() == '/')
            return value;
    }
    return Home() + "/Desktop";
}

} // namespace kastro::install
