#pragma once
// Starting the outside converter a machine writer names with its EXEC key, through
// the program's launcher: EXEC must be an absolute path of an executable file, the
// arguments are passed as they are, and a failed start or a bad end goes to the NC
// log under the name of what was converted.

#include <string>
#include <vector>

namespace kastro {

// Nothing for an empty EXEC (no converter set up). False when it did not start.
bool StartCncConverter(const std::string& exec, std::vector<std::string> arguments, bool wait, const std::string& what);

} // namespace kastro
