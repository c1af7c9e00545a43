#pragma once
// Writing a whole file so that a failure never costs the old one: the bytes go to a
// temporary file beside the target, which is flushed to disk and then renamed over
// the target. On any failure the temporary file is removed and the target is left
// exactly as it was.

#include <string>
#include <string_view>

namespace kastro {

// False on failure, with the reason (file and system message) in error when given.
bool WriteFileReplacing(const std::string& path, std::string_view bytes, std::string* error = nullptr);

} // namespace kastro
