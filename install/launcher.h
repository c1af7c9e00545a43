#pragma once
// The install launcher's one action: start the installer "Kastro/postavko" of the
// launcher's folder with that sub-folder as working folder, directly (no shell).

#include <string>

namespace kastro::install {

// The system's text for an error number in the program's language, Croatian, where the
// system has it, whatever the user's locale; else in the locale's language.
std::string SystemMessage(int error);

// The installer's path under the launcher folder (ending with "/").
std::string InstallerPath(const std::string& launcherFolder);

// Starts the installer without waiting for it; an empty text, else the installer's
// path and the system's message for the error.
std::string StartInstaller(const std::string& launcherFolder);

} // namespace kastro::install
