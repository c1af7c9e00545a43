#pragma once
// Whole text files as the program's data folders hold them: a byte-order mark picks
// UTF-8 or UTF-16; without one, text that is valid UTF-8 and not plain ASCII is
// UTF-8 and anything else is single-byte Windows-1250. In memory the text is UTF-8.

#include <string>
#include <string_view>
#include <vector>

namespace kastro {

enum class TextEncoding { Ansi, Utf8, Utf8Bom, Utf16LE, Utf16BE };

std::string DecodeText(std::string_view bytes, TextEncoding* detected = nullptr);
std::string EncodeText(std::string_view utf8, TextEncoding encoding);

// False when the file cannot be read; `utf8` is then left alone.
bool ReadTextFile(const std::string& path, std::string& utf8, TextEncoding* detected = nullptr);
// Replaces the file; false (with a log entry) when it cannot be written.
bool WriteTextFile(const std::string& path, std::string_view utf8, TextEncoding encoding);

// Lines end with CR LF, LF or a lone CR; a last line without an end counts.
std::vector<std::string> SplitLines(std::string_view text);
// Every line followed by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);

} // namespace kastro
