/*
 * Reads and writes text files as lists of lines, with the bytes passed through as they are and no
 * change of encoding, and trims blanks from both ends of a text.
 */
#include "foundation/textlines.h"

#include <fstream>
#include <iterator>

namespace kastro {

bool ReadTextLines(const std::string& fileName, std::vector<std::string>& lines)
{
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        return false;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Cleared only once the file is open, so a failed open leaves the caller's lines alone.
    lines.clear();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return true;
}

bool WriteTextLines(const std::string& fileName, const std::vector<std::string>& lines)
{
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    for (const auto& line : lines)
        out << line << "\r\n";
    // Flushing brings out the buffered bytes before the state is tested; otherwise a failed write
    // could go unreported.
    return static_cast<bool>(out.flush());
}

std::string TrimBlanks(std::string_view s)
{
    // Compared as unsigned, since bytes from 128 up, as in UTF-8 letters, could be negative chars
    // and be cut off as blanks.
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ')
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ')
        s.remove_suffix(1);
    return std::string(s);
}

} // namespace kastro
