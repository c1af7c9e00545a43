#pragma once
// The program's folders, set once at start-up from the folder of the executable
// before the settings are read. Each ends with "/". Until then they are empty.

#include <string>

namespace kastro {

extern std::string ProgramFolder;
extern std::string SystemFolder;        // + "System"
extern std::string ElmTexFolder;        // + "ElmTex"
extern std::string AltElmTexFolder;     // the same as ElmTexFolder
extern std::string ConfigFolder;        // + "Config"

// Fills the folders from the program folder (existing folders are found without
// regard to letter case).
void SetProgramFolders(const std::string& programFolder);

// The language folder's name as the program keeps it, with a trailing "\"
// ("Croatian\" until the start-up sets it from the settings). The hardware name
// translators set it from their own threads, so it is read and set whole.
std::string LanguageFolderName();
void SetLanguageFolderName(std::string name);

// SystemFolder + "LNG/" + the language folder's name, ending with "/".
std::string LanguageFolder();
// The same for a given folder name (with its trailing "\").
std::string LanguageFolderOf(const std::string& name);

// A file of the language folder (found without regard to letter case).
std::string LanguageFile(const std::string& fileName);

} // namespace kastro
