/*
 * Resolves data-file paths by walking them part by part and matching names without regard to ASCII
 * case. FindPathInside checks the text for ".." before FindPathNoCase touches the disk, and
 * FindPathNoCase reports its answer to the single watcher kept here. The text helpers hold no
 * state.
 */
#include "foundation/paths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace kastro {

namespace fs = std::filesystem;

namespace {

TPathLookupWatcher PathLookupWatcher = nullptr;

} // namespace

void WatchPathLookups(TPathLookupWatcher watcher)
{
    PathLookupWatcher = watcher;
}

bool StaysInside(std::string_view relative)
{
    const std::string path = ToNativeSeparators(relative);
    // Whole parts are compared, so "a..b" passes while "a/.." fails at start 2. The last part ends
    // at the text's size, which pushes start past it and ends the loop.
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (std::string_view(path).substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

std::string FindPathInside(const std::string& base, std::string_view relative)
{
    return StaysInside(relative) ? FindPathNoCase(base, relative) : std::string();
}

std::string ToNativeSeparators(std::string_view path)
{
    std::string out(path);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

std::string FileNamePart(std::string_view path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool SameTextAscii(std::string_view a, std::string_view b)
{
    // The size test comes first because std::equal reads as many characters from b as a has. Bytes
    // outside A to Z must match exactly.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lx = (x >= 'A' && x <= 'Z') ? char(x + 32) : x;
               auto ly = (y >= 'A' && y <= 'Z') ? char(y + 32) : y;
               return lx == ly;
           });
}

std::string UpperAscii(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = char(c - 32);
    return out;
}

std::string LowerAscii(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c + 32);
    return out;
}

std::string FindPathNoCase(const std::string& base, std::string_view relative)
{
    fs::path current = base.empty() ? fs::path(".") : fs::path(base);
    const std::string rel = ToNativeSeparators(relative);
    size_t start = 0;
    bool found = true;
    while (start <= rel.size()) {
        size_t end = rel.find('/', start);
        if (end == std::string::npos)
            end = rel.size();
        const std::string part = rel.substr(start, end - start);
        start = end + 1;
        // Appending an empty part would leave a trailing separator on the path.
        if (part.empty() || part == ".")
            continue;
        // A name the system refuses (too long, say) is simply not there.
        std::error_code ec;
        // An exact name wins over one that differs in case, and the folder is listed only without
        // it. Once a part is missing, found stays false and later parts are appended unchecked.
        if (found && !fs::exists(current / part, ec)) {
            found = false;
            for (const auto& entry : fs::directory_iterator(current, ec)) {
                // Among several names differing only in case, the first one listed wins.
                if (SameTextAscii(entry.path().filename().string(), part)) {
                    current = entry.path();
                    found = true;
                    break;
                }
            }
            // The entry's path already includes this part, so appending it again would double it.
            if (found)
                continue;
        }
        current /= part;
    }
    if (PathLookupWatcher)
        PathLookupWatcher(current.string());
    return current.string();
}

} // namespace kastro
