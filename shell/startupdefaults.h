#pragma once
// Loading the program defaults when the program starts.

#include "shell/programdefaultsfile.h"

#include <functional>
#include <string>

namespace kastro {

inline constexpr const char* DefaultsFileName = "Default.kpo";

// Loads "Default.kpo" from the program folder (whatever the letter case of the
// name on disk). When the file holds a value that does not convert, or an older
// binary file is damaged, the program starts with what was read: the file, line
// and key go to the log and the user is told once through `tellUser`.
DefaultsLoadResult LoadDefaultsAtStart(const std::string& programFolder, Tdefaultdata& data,
                                       TOutlineInfo& outline, const DefaultsLinks& links,
                                       const std::function<void(const std::string& message)>& tellUser);

} // namespace kastro
