/*
 * Turns program lines into Windows-1250 bytes and saves them by replacing the whole file. Saving
 * and appending both end in SavedProgram, which tells the one listener of a path only after a
 * successful write.
 */
#include "cnc/programtext.h"

#include "foundation/codepage.h"
#include "foundation/safefilewrite.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kastro {
namespace {

std::function<void(const std::string&)> ProgramFileListener;

bool SavedProgram(const std::string& path, bool saved)
{
    if (saved && ProgramFileListener)
        ProgramFileListener(path);
    return saved;
}

std::string ProgramBytes(const std::vector<std::string>& lines, TProgramTextOptions options)
{
    std::string text;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        text += lines[k];
        // The last line gets CR LF in either mode: lines a and b in LF mode give "a\nb\r\n".
        text += options.lfBetweenLines && k + 1 < lines.size() ? "\n" : "\r\n";
    }
    return Utf8ToCp1250(text);
}

} // namespace

bool SaveProgramText(const std::string& path, const std::vector<std::string>& lines, std::string* error,
                     TProgramTextOptions options)
{
    if (lines.empty()) {
        if (error)
            *error = path + ": nothing to write";
        return false;
    }
    return SavedProgram(path, WriteFileReplacing(path, ProgramBytes(lines, options), error));
}

bool AppendProgramText(const std::string& path, const std::vector<std::string>& lines, std::string* error)
{
    // The old content is carried over byte for byte and only the new lines are converted; a
    // missing file counts as empty. Unlike in SaveProgramText, an empty list of lines is not
    // refused here.
    std::string bytes;
    if (std::filesystem::is_regular_file(path)) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            if (error)
                *error = "Cannot read " + path;
            return false;
        }
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return SavedProgram(path, WriteFileReplacing(path, bytes + ProgramBytes(lines, {}), error));
}

void SetProgramFileListener(std::function<void(const std::string& path)> listener)
{
    ProgramFileListener = std::move(listener);
}

} // namespace kastro
