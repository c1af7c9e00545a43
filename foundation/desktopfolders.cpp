/*
 * Finds the user's temporary, documents and data folders and tells the version of the program's
 * own files. The folder lookups start from the environment and, for documents, the desktop's
 * user-dirs.dirs, then fall back to paths under the home folder. A lookup that cannot be resolved
 * gives empty text, except the temporary folder, which becomes /tmp.
 */
#include "foundation/desktopfolders.h"

#include "foundation/folders.h"
#include "foundation/paths.h"
#include "foundation/stringlist.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifndef KASTRO_VERSION
#define KASTRO_VERSION "1.0.0.0"
#endif

namespace fs = std::filesystem;

namespace kastro {

namespace {

std::string Env(const char* name)
{
    // getenv returns null for an unset variable, so unset and empty look the same to callers.
    const char* value = std::getenv(name);
    return value ? value : "";
}

// XDG_DOCUMENTS_DIR from the user's user-dirs.dirs, "$HOME" expanded.
std::string DocumentsFromUserDirs(const std::string& home)
{
    std::string config = Env("XDG_CONFIG_HOME");
    if (config.empty())
        config = home + "/.config";
    StringList lines;
    if (!lines.LoadFromFile(config + "/user-dirs.dirs"))
        return {};
    std::string value = lines.Value("XDG_DOCUMENTS_DIR");
    // The size check keeps a single quote character from counting as both the opening and closing
    // one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    // Skips the five characters of $HOME: with home /home/u, "$HOME/Docs" becomes /home/u/Docs.
    if (value.rfind("$HOME", 0) == 0)
        value = home + value.substr(5);
    // A relative path is refused, which sends the caller to its own default.
    return !value.empty() && value.front() == '/' ? value : std::string();
}

} // namespace

std::string GetTempFolder()
{
    std::error_code ec;
    std::string folder = fs::temp_directory_path(ec).string();
    if (ec || folder.empty())
        folder = "/tmp";
    // The fallback above guarantees a non-empty folder, so back() is valid.
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

std::string GetSpecialFolderPath(int folderId)
{
    const std::string home = Env("HOME");
    if (folderId == kFolderDocuments) {
        if (home.empty())
            return {};
        const std::string documents = DocumentsFromUserDirs(home);
        return documents.empty() ? home + "/Documents" : documents;
    }
    if (folderId == kFolderCommonAppData) {
        const std::string data = Env("XDG_DATA_HOME");
        if (!data.empty() && data.front() == '/')
            return data;
        return home.empty() ? std::string() : home + "/.local/share";
    }
    return {};
}

std::string GetFileVersionText(const std::string& fileName)
{
    static const char* const ownPrograms[] = {"kastro", "startula", "postavko", "brisovac"};
    std::error_code ec;
    // Both paths are made canonical, so links and relative parts do not spoil the folder
    // comparison; a missing file fails here.
    const fs::path file = fs::canonical(ToNativeSeparators(fileName), ec);
    if (ec || !fs::is_regular_file(file, ec) || ProgramFolder.empty())
        return {};
    const fs::path programFolder = fs::canonical(ProgramFolder, ec);
    if (ec || file.parent_path() != programFolder)
        return {};
    // stem() drops the last extension, so kastro and kastro.exe both match.
    for (const char* name : ownPrograms)
        if (SameTextAscii(file.stem().string(), name))
            return KASTRO_VERSION;
    return {};
}

} // namespace kastro
