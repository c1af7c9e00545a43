#include "model/curvetextfields.h"

#include "foundation/numtext.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

namespace kastro {

void AppendTextField(std::string& out, std::string_view key, std::string_view value)
{
    out += '"';
    out += key;
    for (const char c : value) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += "\",";
}

std::string SingleToText(float value)
{
    std::string text;
    for (int digits = 7; digits <= 9; ++digits) {
        text = FloatToText(value, digits);
        double back = 0;
        if (TextToFloat(text, back) && float(back) == value)
            break;
    }
    return text;
}

namespace {

// Plain decimal digits, the usual field, read directly; nullopt leaves the text to
// the general reader (signs, blanks, anything else).
std::optional<long long> PlainDigits(std::string_view text)
{
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    long long n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

// "[-]digits[.digits]" of at most 15 digits, read directly: the digits as a whole
// number are exact in a double and so is the power of ten, so one division gives
// the correctly rounded value that the general reader gives. nullopt for any
// other text.
std::optional<double> PlainDecimal(std::string_view text)
{
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    if (text.empty() || text.size() > 16 || text.front() == '.' || text.back() == '.')
        return std::nullopt;
    long long digits = 0;
    int count = 0, decimals = -1;
    for (const char c : text) {
        if (c == '.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (c < '0' || c > '9' || ++count > 15)
            return std::nullopt;
        digits = digits * 10 + (c - '0');
        if (decimals >= 0)
            ++decimals;
    }
    const double v = double(digits) / kPowersOfTen[std::max(decimals, 0)];
    return negative ? -v : v;
}

} // namespace

bool ReadIntField(std::string_view text, int& value)
{
    if (const std::optional<long long> plain = PlainDigits(text)) {
        value = int(*plain);
        return true;
    }
    long long n = 0;
    if (!TextToInt(text, n) || n < INT_MIN || n > INT_MAX)
        return false;
    value = int(n);
    return true;
}

bool ReadRealField(std::string_view text, double& value, bool commaToo)
{
    double v = 0;
    if (const std::optional<double> plain = PlainDecimal(text)) {
        v = *plain;
    } else {
        std::string copy(text);
        if (commaToo)
            std::replace(copy.begin(), copy.end(), ',', '.');
        // Coordinates feed single-precision geometry: NAN, INF and values beyond a
        // single's range are no values there.
        if (!TextToFloat(copy, v) || !std::isfinite(v) || std::fabs(v) > 3.4e38)
            return false;
    }
    value = v == 0 ? 0 : v;  // "-0" is written back as "0"
    return true;
}

bool ReadFloatField(std::string_view text, float& value, bool commaToo)
{
    double v = 0;
    if (!ReadRealField(text, v, commaToo))
        return false;
    value = float(v);
    return true;
}

} // namespace kastro
