#pragma once
// Numbers typed by users or shown to them, always with "." as the decimal separator
// (the program's number format) whatever the desktop's locale.

#include <string>
#include <string_view>

namespace kastro {

// Up to three decimals, trailing zeros dropped ("2.5", "3", "1.235"), halves away
// from zero ("0.0625" gives "0.063"); empty for a
// value that has no decimal form (not a number, infinite).
std::string FormatNumber(double x);

// x rounded to `decimals` places, halves away from zero.
double RoundToDecimals(int decimals, double x);

// 0 for an empty text or one that is not a whole 32-bit number.
int StrToIntOrZero(std::string_view text);

// The number, rounded to the program defaults' number of decimals; 0 when the text
// is empty or not a number.
double StrToFloatRounded(std::string_view text);

// Reads "1,5" as well as "1.5": with a "," the comma is the decimal separator (and a
// "." is then out of place); otherwise the point is. Throws std::invalid_argument
// with the text when it is not a number.
double StrToFloatAnySeparator(std::string_view text);

// True when the text is not empty and every character is a decimal digit.
bool IsNumberText(std::string_view text);

} // namespace kastro
