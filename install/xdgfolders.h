#pragma once
// The user's desktop folders the install tools write to, after the XDG base-directory
// and user-dirs rules: configuration, data (applications, MIME packages, trash) and
// the desktop.

#include <string>

namespace kastro::install {

std::string UserConfigFolder();       // $XDG_CONFIG_HOME, else ~/.config
std::string UserDataFolder();         // $XDG_DATA_HOME, else ~/.local/share
std::string UserApplicationsFolder(); // data folder + "/applications"
std::string UserDesktopFolder();      // XDG_DESKTOP_DIR of user-dirs.dirs, else ~/Desktop
std::string UserTrashFolder();        // data folder + "/Trash"

} // namespace kastro::install
