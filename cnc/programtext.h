#pragma once
// Saving a machine program: its lines in Windows-1250 without a byte-order mark,
// CR LF after every line (the last one too), written over any existing file at once
// so that a failure leaves the old file as it was.

#include <functional>
#include <string>
#include <vector>

namespace kastro {

struct TProgramTextOptions {
    // The XNC machines want LF between lines and CR LF only after the last one.
    bool lfBetweenLines = false;
};

// False with the reason in error (and logged) when the file cannot be written. A
// program without lines writes no file: false with "nothing to write".
bool SaveProgramText(const std::string& path, const std::vector<std::string>& lines, std::string* error = nullptr,
                     TProgramTextOptions options = {});
// The lines added after what the file holds (a missing file is made), saved the same
// safe way: a failure leaves the file as it was.
bool AppendProgramText(const std::string& path, const std::vector<std::string>& lines, std::string* error = nullptr);

// Told the path of every program file saved; a CNC run listens to count its files.
// One listener at a time: setting one replaces the last, none stops listening.
void SetProgramFileListener(std::function<void(const std::string& path)> listener);

} // namespace kastro
