#pragma once
// The number and text formatting of the script routines FloatToStrc, FloatToStrC2 and
// WordWrap.

#include <bitset>
#include <string>

namespace kastro::bindings {

// Fixed notation with `decimals` digits, right-aligned in at least `width` characters.
std::string FixedNumberText(double value, int width, int decimals);
// Fixed notation with "," between thousands and "." before `decimals` digits; the
// number in scientific notation when its whole part has more than `precision`
// digits; empty for a value that is not a number.
std::string GroupedNumberText(double value, int precision, int decimals);
// The line broken so no piece is longer than maxCol letters: after the last break
// character that fits (never inside quotes), with `breakText` inserted; a word longer
// than maxCol breaks after the first break character that follows it.
std::string WrapWords(const std::string& line, const std::string& breakText, const std::bitset<256>& breakChars,
                      int maxCol);

} // namespace kastro::bindings
