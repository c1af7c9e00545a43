#pragma once
// Names of files that macros and joint files give (a nested macro's NAME, a stored
// macro's name, a joint file's MAKROn and PATHn) come from files users pass around.
// Each is resolved inside its base folder: only a relative name without drive or
// root, whose path stays inside the folder, letter case found as the folder has it.

#include <optional>
#include <string>
#include <string_view>

namespace kastro {

// The path of the name inside base (existing, or where it would be made); none, with
// a log warning, for a name that is empty, rooted, has a drive or leaves the folder.
std::optional<std::string> PathInsideFolder(const std::string& base, std::string_view name);
// The same for a file that must exist; a missing file is none as well.
std::optional<std::string> ExistingFileInsideFolder(const std::string& base, std::string_view name);

} // namespace kastro
