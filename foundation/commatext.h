#pragma once
// Comma text: the one-line form of a list of texts that project files and templates use
// ("RVARS=2",A=1,"B=x + 1",). Items holding blanks, control characters, commas or
// double quotes are quoted, with inner quotes doubled.

#include <string>
#include <string_view>
#include <vector>

namespace kastro {

std::string JoinCommaText(const std::vector<std::string>& items);

// Splits at commas and at blanks and control characters outside quotes; a text ending
// with a comma gives a last empty item.
std::vector<std::string> SplitCommaText(std::string_view text);

// The text before the first "=" and the text after it (empty when there is none).
std::string NameOfLine(std::string_view line);
std::string ValueOfLine(std::string_view line);

} // namespace kastro
