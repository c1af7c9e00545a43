#pragma once
// Shortcuts and the file type the desktop's way: a shortcut is a freedesktop
// ".desktop" entry, the file type a shared-mime-info package plus "MimeType=" on the
// program's own entry, and the "software key" a settings file in the user's
// configuration folder.

#include <string>

namespace kastro::install {

// One argument of an Exec= line, quoted as the Desktop Entry rules ask, and escaped
// once more for the string value the line is ("\" doubled, "%" as "%%").
std::string QuoteExecArgument(const std::string& argument);

// Writes an application entry at `entryPath` that starts `program` in its folder.
// With a MIME type the entry opens files of that type ("%f" in Exec=, MimeType=).
bool WriteDesktopEntry(const std::string& entryPath, const std::string& name, const std::string& program,
                       const std::string& mimeType = {});

// The MIME type the installer registers for an extension: "application/x-" + extension.
std::string MimeTypeFor(const std::string& extension);

// Registers the extension: a MIME package in the user's data folder, an entry for the
// program with MimeType= in the applications folder, then update-mime-database and
// update-desktop-database when they are installed.
bool RegisterFileType(const std::string& appRName, const std::string& extension, const std::string& description,
                      const std::string& programPath);

// Takes back what RegisterFileType wrote for the name: the MIME package and the
// program's entry, then refreshes the desktop's databases the same way, so that no
// glob or opener of the removed program stays.
void UnregisterFileType(const std::string& appRName);

// The application folder recorded under the name (no trailing "/"), empty when none.
std::string ReadApplicationKey(const std::string& appRName);
bool WriteApplicationKey(const std::string& appRName, const std::string& folder);

} // namespace kastro::install
