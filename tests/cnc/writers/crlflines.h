#pragma once
// The lines of a machine program that ends every line, the last one too, with CR LF.

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kastro {

// The text split at CR LF; a failed expectation when text follows the last CR LF.
inline std::vector<std::string> ProgramCrLfLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", from)) {
        lines.push_back(text.substr(from, at - from));
        from = at + 2;
    }
    EXPECT_EQ(from, text.size()) << "every line ends with CR LF";
    return lines;
}

} // namespace kastro
