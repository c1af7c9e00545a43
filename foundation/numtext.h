#pragma once
// Numbers as text the way the program's files and formulas hold them: "." as the
// decimal separator whatever the user's locale, and the shortest general format
// that the program's files hold ("1.5", "1E20", "1E-7", "NAN", "INF", "-INF").

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace kastro {

// General format with the given number of significant digits (15 by default):
// fixed notation unless the decimal exponent is below -5 or at least `precision`,
// then "d.dddE[-]x"; trailing zeros dropped.
std::string FloatToText(double value, int precision = 15);

// Fixed notation with exactly `decimals` digits after the point.
std::string FloatToFixed(double value, int decimals);

// Parses a decimal number with "." as separator and an optional exponent; leading
// and trailing blanks are allowed, nothing else. Returns false when the text is
// not a number (the value is then left alone).
bool TextToFloat(std::string_view text, double& value);
// The same for a 0-terminated text, whose short forms are read without measuring it.
bool TextToFloat(const char* text, double& value);

// 10 to that power; from a table for the powers a double holds exactly (0 to 22).
double PowerOfTen(int exponent);

// TextToFloat or the given default.
double TextToFloatDef(std::string_view text, double fallback);

// Parses a whole decimal number (optional sign, blanks around it allowed).
bool TextToInt(std::string_view text, long long& value);
bool TextToInt(const char* text, long long& value);

// Whether a whole number read that way fits the integer or enumeration type T
// unchanged: readers refuse the others rather than wrap them into another value.
template <typename T>
constexpr bool FitsInteger(long long value)
{
    using Integer = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>,
                                                std::type_identity<T>>::type;
    return std::in_range<Integer>(value);
}

// A whole number that fits an int, read as TextToInt reads it; false (the value left
// alone) for any other text.
inline bool TextToInt(std::string_view text, int& value)
{
    long long read = 0;
    if (!TextToInt(text, read) || !FitsInteger<int>(read))
        return false;
    value = static_cast<int>(read);
    return true;
}

} // namespace kastro
