#pragma once
// Saving a machine program: its lines in Windows-1250 without a byte-order mark,
// CR LF after every line (the last one too), written over any existing file at once
// so that a failure leaves the old file as it was.

#include <string>
#include <vector>

namespace kastro {

struct TProgramTextOptions {
    // The XNC machines want LF between lines and CR LF only after the last one.
    bool lfBetweenLines = false;
};

// False with the reason in error (and logged) when the file cannot be written.
bool SaveProgramText(const std::string& path, const std::vector<std::string>& lines, std::string* error = nullptr,
                     TProgramTextOptions options = {});
// The lines added after what the file holds (a missing file is made), saved the same
// safe way: a failure leaves the file as it was.
bool AppendProgramText(const std::string& path, const std::vector<std::string>& lines, std::string* error = nullptr);

} // namespace kastro
