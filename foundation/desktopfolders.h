#pragma once
// Folders the desktop keeps for the user, and the version of the program's files.

#include <string>

namespace kastro {

// Folder identifiers callers and scripts pass: the user's documents, and the
// application data shared by all users of the program.
constexpr int kFolderDocuments = 5;
constexpr int kFolderCommonAppData = 0x23;

// The user's temporary folder, ending with "/".
std::string GetTempFolder();

// The documents folder (XDG_DOCUMENTS_DIR of user-dirs.dirs, else ~/Documents) or
// the user's data folder (XDG_DATA_HOME, else ~/.local/share); empty for any other
// identifier or when no home folder is known.
std::string GetSpecialFolderPath(int folderId);

// The version the build gave the program's own executables (kastro, startula,
// postavko, brisovac in the program folder); empty for any other file.
std::string GetFileVersionText(const std::string& fileName);

} // namespace kastro
