#pragma once
// Paths as data files write them ("System\LNG\Hrvatski\Forms.lng") mapped onto this
// file system: "\" becomes "/", and names inside the program folder are found
// without regard to letter case.

#include <string>
#include <string_view>

namespace kastro {

// "\" to "/".
std::string ToNativeSeparators(std::string_view path);
// The name after the last "/" or "\" (a data-file path or a native one).
std::string FileNamePart(std::string_view path);

// Joins base and a relative data-file path and returns the existing file or folder
// whose components match ignoring case. When a component does not exist, the rest
// is appended as written (with "/" separators), so the result names where the file
// would be created.
std::string FindPathNoCase(const std::string& base, std::string_view relative);

// Whether a data-file path names something below the folder it is taken from: no
// ".." among its parts ("\" and "/" both separate; a leading separator, as every
// empty part, is skipped when the path is joined to its folder).
bool StaysInside(std::string_view relative);
// FindPathNoCase for a path that stays inside base; empty for one that does not, and
// then nothing is asked of the file system.
std::string FindPathInside(const std::string& base, std::string_view relative);

// Calls the watcher with every path FindPathNoCase answers (none by default): tests
// see which files a reader went looking for.
using TPathLookupWatcher = void (*)(const std::string& path);
void WatchPathLookups(TPathLookupWatcher watcher);

// Case-insensitive comparison of ASCII letters (data-file keys and names).
bool SameTextAscii(std::string_view a, std::string_view b);
std::string UpperAscii(std::string_view s);
std::string LowerAscii(std::string_view s);

} // namespace kastro
