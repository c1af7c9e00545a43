/*
 * Lists folders and files under a base folder and hands file loading to the installed element
 * reader. A listing joins base and folder, walks the directory with error codes instead of
 * exceptions, and filters file names through lower-case wildcard masks. The base folder is state
 * set beforehand, and folder entries point back to the library that made them. Binding puts a
 * fresh disk library into the shared ElementLibrary pointer.
 */
#include "model/elementlibrary.h"

#include "foundation/paths.h"
#include "model/element.h"
#include "model/elementreader.h"

#include <algorithm>
#include <filesystem>

namespace kastro {

namespace fs = std::filesystem;

std::shared_ptr<ILoadElementList> ElementLibrary;

namespace {

// Empty parts are dropped and the rest is lowered: "*.ABC;;*.x" gives "*.abc" and "*.x". An empty
// string gives no masks at all.
std::vector<std::string> SplitMasks(const std::string& ext)
{
    std::vector<std::string> masks;
    std::size_t start = 0;
    while (start <= ext.size()) {
        const std::size_t end = std::min(ext.find(';', start), ext.size());
        if (end > start)
            masks.push_back(LowerAscii(ext.substr(start, end - start)));
        start = end + 1;
    }
    return masks;
}

// Matches "*" and "?" against a lower-case name.
bool MatchesMask(std::string_view name, std::string_view mask)
{
    // On a mismatch the last star takes one more character and matching resumes behind it. For
    // "abab" against "*ab", the star first takes nothing and the mask runs out after two
    // characters; it then grows to "ab" and the rest fits.
    std::size_t n = 0, m = 0, starM = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || mask[m] == name[n])) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            starM = m++;
            starN = n;
        } else if (starM != std::string_view::npos) {
            m = starM + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left at the end match nothing, so "abc" fits "abc*".
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

void SortNoCase(std::vector<TLibraryEntry>& entries)
{
    // Names that differ only in letter case compare equal, and their order among themselves is not
    // fixed.
    std::sort(entries.begin(), entries.end(),
              [](const TLibraryEntry& a, const TLibraryEntry& b) { return LowerAscii(a.Name) < LowerAscii(b.Name); });
}

fs::path LibraryPath(const std::string& base, const std::string& folder)
{
    // No separator is added, so either the base must end with one or the folder must begin with
    // one.
    return ToNativeSeparators(base + folder);
}

} // namespace

std::optional<TLibraryList> TElement_LoadFromDisk::Get_FolderList(const std::string& folder,
                                                                   const std::string& ext) const
{
    if (FBaseFolder.empty())
        return std::nullopt;
    if (!ext.empty())
        return FileList(folder, ext);
    // The folders in the order the file system gives; the process's current folder
    // stays where it is, since every thread shares it.
    TLibraryList list;
    std::error_code ec;
    // A folder that cannot be opened sets ec and gives an empty list, which differs from the
    // nullopt of a missing base; an error on the way keeps the names found so far.
    for (fs::directory_iterator it(LibraryPath(FBaseFolder, folder), ec), end; !ec && it != end; it.increment(ec)) {
        // The entry keeps a bare pointer to this library, so a listing must not be used after the
        // library is gone.
        if (it->is_directory(ec))
            list.push_back({it->path().filename().string(), this});
    }
    return list;
}

TLibraryList TElement_LoadFromDisk::FileList(const std::string& folder, const std::string& ext) const
{
    const std::string path = FBaseFolder + folder;
    if (path.empty())
        return {};
    // Without masks no file can match, and the result holds the subfolders only.
    const std::vector<std::string> masks = SplitMasks(ext);
    TLibraryList files, folders;
    std::error_code ec;
    for (fs::directory_iterator it(LibraryPath(FBaseFolder, folder), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (it->is_directory(ec)) {
            folders.push_back({name, this});
        } else {
            const std::string lower = LowerAscii(name);
            if (std::any_of(masks.begin(), masks.end(), [&](const std::string& m) { return MatchesMask(lower, m); }))
                files.push_back({name, nullptr});
        }
    }
    SortNoCase(files);
    SortNoCase(folders);
    files.insert(files.end(), folders.begin(), folders.end());
    return files;
}

std::unique_ptr<TElement> TElement_LoadFromDisk::LoadFile(const std::string& fileName,
                                                                const std::string& folder, int mode)
{
    // The reader is fetched on each call, so one installed later is picked up.
    IElementReader* reader = ElementReader();
    if (!reader || (mode != 0 && mode != 1))
        return nullptr;
    // The browser joins library paths with "\"; the folder stays as it is, since
    // import names keep that form.
    return reader->LoadElementFile(ToNativeSeparators(fileName), folder, mode);
}

std::unique_ptr<TElement> TElement_LoadFromDisk::LoadIndependentFile(const std::string&, const std::string&,
                                                                           int)
{
    return nullptr;
}

std::unique_ptr<TElement> TElement_LoadFromDisk::FindFileInFolder(const std::string&, const std::string&)
{
    return nullptr;
}

void BindElementLibrary()
{
    // The new library has an empty base folder, so Get_FolderList gives nullopt until
    // Set_BaseFolder is called; binding again drops the earlier setting.
    ElementLibrary = std::make_shared<TElement_LoadFromDisk>();
}

} // namespace kastro
