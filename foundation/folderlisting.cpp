/*
 * Lists a folder by taking a snapshot of one directory level, sorted by name, and filtering it by
 * type, extension or name. A folder that cannot be read looks to callers like an empty one.
 * ListFilesByExtension stores its result in the shared FileList, which has no lock here, while the
 * other listings return vectors of their own. The picture lookup lists nothing itself and tests
 * three candidate paths in order of preference.
 */
#include "foundation/folderlisting.h"

#include "foundation/folders.h"
#include "foundation/paths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace kastro {

namespace {

fs::path NativeFolder(const std::string& folder)
{
    return fs::path(ToNativeSeparators(folder));
}

// The folder's entries sorted by name; empty when it cannot be read.
std::vector<fs::directory_entry> Entries(const fs::path& folder)
{
    std::vector<fs::directory_entry> entries;
    std::error_code ec;
    // Stepping with increment(ec) reports a failing read through ec, where ++ would throw.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(*it);
    // A read that fails halfway drops the entries already gathered, so a caller gets the whole
    // listing or nothing.
    if (ec)
        entries.clear();
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
    return entries;
}

bool IsFile(const fs::directory_entry& entry)
{
    // Links are followed, so a link to a file counts as a file; an entry whose status cannot be
    // read gives false.
    std::error_code ec;
    return entry.is_regular_file(ec);
}

bool IsFolder(const fs::directory_entry& entry)
{
    std::error_code ec;
    return entry.is_directory(ec);
}

} // namespace

bool FileExists(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::vector<std::string> GetSubfolders(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : Entries(NativeFolder(folder)))
        if (IsFolder(entry))
            names.push_back(entry.path().filename().string());
    return names;
}

std::vector<std::string> GetFilesByExtension(const std::string& folder, const std::string& ext)
{
    std::vector<std::string> names;
    const std::string wanted = "." + LowerAscii(ext);
    for (const auto& entry : Entries(NativeFolder(folder)))
        if (IsFile(entry) && LowerAscii(entry.path().extension().string()) == wanted)
            names.push_back(entry.path().stem().string());
    return names;
}

std::vector<std::string> GetFilesOfFolder(const std::string& folder, const std::string& ext)
{
    std::vector<std::string> paths;
    // An empty ext gives ".", which matches a name ending in a dot but not a name without an
    // extension.
    const std::string wanted = "." + ext;
    for (const auto& entry : Entries(NativeFolder(folder)))
        if (IsFile(entry) && SameTextAscii(entry.path().extension().string(), wanted))
            paths.push_back(entry.path().string());
    return paths;
}

std::string LocateFileInFolder(const std::string& folder, const std::string& name)
{
    for (const auto& entry : Entries(NativeFolder(folder))) {
        // The entry is tested before its contents, so a folder can be the answer too, and a match
        // deep inside "a" wins over one lying beside "a" under a later name.
        if (SameTextAscii(entry.path().filename().string(), name))
            return entry.path().string();
        // Links to folders are not entered, since one pointing back up the tree would make the
        // recursion go round in circles.
        if (IsFolder(entry) && !entry.is_symlink()) {
            std::string found = LocateFileInFolder(entry.path().string(), name);
            if (!found.empty())
                return found;
        }
    }
    return {};
}

std::vector<std::string> FileList;

void ListFilesByExtension(const std::string& folder, const std::string& ext)
{
    FileList.clear();
    const std::string wanted = "." + ext;
    for (const auto& entry : Entries(NativeFolder(folder)))
        if (IsFile(entry) && SameTextAscii(entry.path().extension().string(), wanted))
            FileList.push_back(entry.path().stem().string());
}

void FreeFileList()
{
    FileList.clear();
    // clear alone keeps the vector's storage; this asks for it to be given back.
    FileList.shrink_to_fit();
}

void FindImageFile(const std::string& subfolder, const std::string& fileName, std::string& path)
{
    const std::string candidates[] = {
        FindPathNoCase(ElmTexFolder, subfolder + "\\" + fileName),
        FindPathNoCase(ProgramFolder, "img\\" + fileName),
        FindPathNoCase(AltElmTexFolder, subfolder + "\\" + fileName),
    };
    for (const std::string& candidate : candidates) {
        std::error_code ec;
        if (candidate.empty() || candidate.front() != '/')
            continue; // folders not set yet: never look in the current folder
        if (fs::is_regular_file(candidate, ec)) {
            path = candidate;
            return;
        }
    }
}

} // namespace kastro
