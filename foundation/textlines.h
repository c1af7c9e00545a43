#pragma once
// Plain text files as lists of lines, and the blank trimming of the original class library.

#include <string>
#include <string_view>
#include <vector>

namespace kastro {

// Reads the lines of a text file (CR LF, LF or CR ends a line). False when it cannot be opened.
bool ReadTextLines(const std::string& fileName, std::vector<std::string>& lines);
// Writes each line followed by CR LF. False when the file cannot be written.
bool WriteTextLines(const std::string& fileName, const std::vector<std::string>& lines);

// Removes blanks and control characters (every byte up to 32) at both ends.
std::string TrimBlanks(std::string_view s);

} // namespace kastro
