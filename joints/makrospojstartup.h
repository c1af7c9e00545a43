#pragma once
// System\Default.KDS: loaded into the program-wide automatic joint makers when the
// program starts, written back when the makers' editor closes; and the cabinet
// model's entry through which builders join new boards by role.

#include <functional>
#include <string>

namespace kastro {

inline constexpr const char* DefaultKdsFileName = "Default.KDS";

// The file's path in the System folder (found without regard to letter case).
std::string DefaultKdsFile();

// Loads the file; a value that is no integer stops the load there (the makers read
// before it stay), is logged and told through `tellUser`.
void LoadAutomaticJointsAtStart(const std::function<void(const std::string& message)>& tellUser);

// Lets the cabinet model's builders reach the program-wide makers.
void RegisterAutomaticJoints();

} // namespace kastro
