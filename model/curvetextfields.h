#pragma once
// Fields of the curve-system text: each a double-quoted "KEY=value" followed by a
// comma, with double quotes inside doubled.

#include <string>
#include <string_view>

namespace kastro {

void AppendTextField(std::string& out, std::string_view key, std::string_view value);

// The general forms of the readers below, out of line.
bool ReadAnyIntField(std::string_view text, int& value);
bool ReadAnyRealField(std::string_view text, double& value, bool commaToo);

// Readers of field values; false (the target untouched) when the text is not one.
// Single digits, most of the flags, ordinals and coordinates written, are read here
// without a call.
inline bool ReadIntField(std::string_view text, int& value)
{
    if (text.size() == 1 && unsigned(text[0]) - '0' <= 9) {
        value = text[0] - '0';
        return true;
    }
    return ReadAnyIntField(text, value);
}
// Either "." or "," as the decimal separator when commaToo.
inline bool ReadRealField(std::string_view text, double& value, bool commaToo = false)
{
    if (text.size() == 1 && text[0] == '0') {
        value = 0;
        return true;
    }
    return ReadAnyRealField(text, value, commaToo);
}
bool ReadFloatField(std::string_view text, float& value, bool commaToo = false);
// An ordinal of an enumeration of `count` values.
template <class E>
bool ReadOrdinalField(std::string_view text, E& value, int count)
{
    int n = 0;
    if (!ReadIntField(text, n))
        return false;
    if (n < 0 || n >= count)
        return false;
    value = E(n);
    return true;
}

} // namespace kastro
