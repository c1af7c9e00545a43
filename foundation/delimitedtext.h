#pragma once
// Delimited text as the string list reads it: items split at the delimiter and at
// blanks and control characters outside double quotes ("" inside quotes is one quote);
// a text ending with the delimiter gives a last empty item. Comma text is the same
// with ",".

#include <string>
#include <string_view>
#include <vector>

namespace kastro {

std::vector<std::string> SplitDelimitedText(std::string_view text, char delimiter);

} // namespace kastro
