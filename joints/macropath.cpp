/*
 * Resolves a file name against a base folder and gives a path just when it stays inside that
 * folder. The name is first folded as text, then looked up without regard to letter case, and the
 * path found is compared with the base after links are resolved. A refused name is logged and
 * returned as none, so callers can treat it like a missing file.
 */
#include "joints/macropath.h"

#include "foundation/log.h"
#include "foundation/paths.h"

#include <filesystem>
#include <vector>

namespace kastro {
namespace fs = std::filesystem;
namespace {

bool HasDrive(std::string_view name)
{
    // Matches on the colon alone, so "C:file" counts as well as "C:/file".
    return name.size() >= 2 && name[1] == ':';
}

// The name's parts with "." and ".." folded; none when ".." climbs above the folder.
std::optional<std::string> Folded(std::string_view name)
{
    const std::string native = ToNativeSeparators(name);
    std::vector<std::string> parts;
    size_t start = 0;
    // The bound includes size() so that an empty name still passes once; start then becomes size()
    // + 1 and ends the loop.
    while (start <= native.size()) {
        size_t end = native.find('/', start);
        if (end == std::string::npos)
            end = native.size();
        const std::string part = native.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".")
            continue;
        // "a/./b/../c" folds to "a/c", while "a/../../c" has nothing left to drop at the second
        // ".." and gives none.
        if (part != "..")
            parts.push_back(part);
        else if (parts.empty())
            return std::nullopt;
        else
            parts.pop_back();
    }
    // A name such as "." or "a/.." stands for the folder itself and is refused.
    if (parts.empty())
        return std::nullopt;
    std::string folded;
    for (const std::string& part : parts)
        folded += (folded.empty() ? "" : "/") + part;
    return folded;
}

// The nearest existing folder of the path, resolved, lies inside the base (links
// that point out of the folder count as outside).
bool StaysInside(const std::string& base, const std::string& path)
{
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(fs::path(base.empty() ? "." : base), ec);
    if (ec)
        return false;
    const fs::path resolved = fs::weakly_canonical(fs::path(path), ec);
    if (ec)
        return false;
    auto r = root.begin();
    auto p = resolved.begin();
    // Whole path parts are compared, so "/data/macros2" is not taken as inside "/data/macros". An
    // empty last part, left by a trailing separator in the base, ends the comparison.
    for (; r != root.end() && !r->empty(); ++r, ++p)
        if (p == resolved.end() || *p != *r)
            return false;
    return true;
}

} // namespace

std::optional<std::string> PathInsideFolder(const std::string& base, std::string_view name)
{
    const bool rooted = !name.empty() && (name[0] == '/' || name[0] == '\\');
    const auto folded = rooted || HasDrive(name) ? std::nullopt : Folded(name);
    if (folded) {
        // The check runs on the path as found, because that is the one returned.
        std::string path = FindPathNoCase(base, *folded);
        if (StaysInside(base, path))
            return path;
    }
    LogWarning("File name \"" + std::string(name) + "\" does not lie inside " + base + "; taken as missing");
    return std::nullopt;
}

std::optional<std::string> ExistingFileInsideFolder(const std::string& base, std::string_view name)
{
    auto path = PathInsideFolder(base, name);
    std::error_code ec;
    // The error_code form does not throw; a missing file or a folder gives none, without the
    // warning.
    if (path && !fs::is_regular_file(*path, ec))
        return std::nullopt;
    return path;
}

} // namespace kastro
