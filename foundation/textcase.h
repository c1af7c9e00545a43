#pragma once
// Letter case and blanks of UTF-8 text without a locale: the Latin letters of the
// program's languages (ASCII, Latin-1 and Latin Extended-A, which hold č, ć, đ, š and
// ž) are folded; every other character is left as it is.

#include <string>
#include <string_view>

namespace kastro {

std::string UpperUtf8(std::string_view text);

// Equal ignoring the letter case above.
bool SameTextUtf8(std::string_view a, std::string_view b);

// Whether a sorts before b ignoring letter case, in the collation of the user's locale.
// Where that locale orders by code point (C, POSIX, C.UTF-8), letters with marks sort
// with their base letter ("Čep" before "Dno"), then by the case-folded text.
bool TextLessCollated(std::string_view a, std::string_view b);

// Removes blanks and tabs at both ends (numbers, INI lines). Inline: every number
// read from a file goes through it.
inline std::string_view TrimSpaces(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Removes blanks and control characters (every byte up to 32) at both ends.
std::string TrimBlanks(std::string_view s);

} // namespace kastro
