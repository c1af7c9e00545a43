#include "foundation/numtext.h"

#include "foundation/numformat.h"
#include "foundation/textcase.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace kastro {
namespace {

// Powers of ten that doubles hold exactly.
constexpr double ExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Where a text ends: at a given end, or at its 0 (the 0-terminated texts of parsed
// documents need not be measured first).
struct TEndAt {
    const char* end;
    bool operator()(const char* p) const { return p == end; }
};
struct TEndAtZero {
    bool operator()(const char* p) const { return *p == 0; }
};

// The common short form of the files, [-]digits[.digits] without an exponent or
// blanks, read without the general conversion: with at most 15 digits both the whole
// number they make and the power of ten are exact doubles, so one correctly rounded
// division gives the same value as from_chars. False for any other text, which then
// takes the general way.
template <class AtEnd>
bool ShortDecimal(const char* p, AtEnd atEnd, double& value)
{
    constexpr std::ptrdiff_t MaxDigits = 15;
    const bool negative = !atEnd(p) && *p == '-';
    p += negative;
    const char* const first = p;
    std::uint64_t mantissa = 0;
    // Longer texts may wrap the mantissa: they are refused by their length below.
    for (; !atEnd(p) && unsigned(*p - '0') <= 9; ++p)
        mantissa = mantissa * 10 + unsigned(*p - '0');
    std::ptrdiff_t digits = p - first, decimals = 0;
    if (!atEnd(p) && *p == '.') {
        const char* const point = ++p;
        for (; !atEnd(p) && unsigned(*p - '0') <= 9; ++p)
            mantissa = mantissa * 10 + unsigned(*p - '0');
        decimals = p - point;
        digits += decimals;
    }
    if (!atEnd(p) || digits == 0 || digits > MaxDigits)
        return false;
    double parsed = double(mantissa);
    if (decimals > 0)
        parsed /= ExactPowersOfTen[decimals];
    value = negative ? -parsed : parsed;
    return true;
}

bool ShortDecimal(std::string_view text, double& value)
{
    return ShortDecimal(text.data(), TEndAt{text.data() + text.size()}, value);
}

// [-]digits, at most 18 of them (which cannot overflow) and nothing around them.
template <class AtEnd>
bool PlainWholeNumber(const char* p, AtEnd atEnd, long long& value)
{
    constexpr std::ptrdiff_t MaxDigits = 18;
    const bool negative = !atEnd(p) && *p == '-';
    p += negative;
    const char* const first = p;
    // Longer texts may wrap the number: they are refused by their length below.
    std::uint64_t parsed = 0;
    for (; !atEnd(p) && unsigned(*p - '0') <= 9; ++p)
        parsed = parsed * 10 + unsigned(*p - '0');
    const std::ptrdiff_t digits = p - first;
    if (!atEnd(p) || digits == 0 || digits > MaxDigits)
        return false;
    value = negative ? -static_cast<long long>(parsed) : static_cast<long long>(parsed);
    return true;
}

bool PlainWholeNumber(std::string_view text, long long& value)
{
    return PlainWholeNumber(text.data(), TEndAt{text.data() + text.size()}, value);
}

} // namespace

std::string FloatToText(double value, int precision)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value > 0 ? "INF" : "-INF";
    if (value == 0)
        return "0";
    if (precision < 1)
        precision = 1;
    if (precision > 18)
        precision = 18;

    // Scientific digits give both the rounded mantissa and the decimal exponent.
    std::string sci = ToChars(value, std::chars_format::scientific, precision - 1);
    const size_t ePos = sci.find('e');
    const int exponent = std::atoi(sci.c_str() + ePos + 1);
    std::string mantissa = sci.substr(0, ePos);

    auto stripZeros = [](std::string& s) {
        if (s.find('.') == std::string::npos)
            return;
        while (!s.empty() && s.back() == '0')
            s.pop_back();
        if (!s.empty() && s.back() == '.')
            s.pop_back();
    };

    if (exponent < -5 || exponent >= precision) {
        stripZeros(mantissa);
        return mantissa + "E" + std::to_string(exponent);
    }
    const int decimals = std::max(0, precision - 1 - exponent);
    std::string fixed = ToChars(value, std::chars_format::fixed, decimals);
    stripZeros(fixed);
    if (fixed == "-0")
        fixed = "0";
    return fixed;
}

std::string FloatToFixed(double value, int decimals)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value > 0 ? "INF" : "-INF";
    return ToChars(value, std::chars_format::fixed, std::max(0, decimals));
}

double PowerOfTen(int exponent)
{
    return exponent >= 0 && exponent < int(std::size(ExactPowersOfTen)) ? ExactPowersOfTen[exponent]
                                                                        : std::pow(10.0, exponent);
}

namespace {

// Every other form than the short one: kept out of line, so that the quick way needs
// no frame of its own.
[[gnu::noinline]] bool GeneralTextToFloat(std::string_view text, double& value)
{
    text = TrimSpaces(text);
    if (text.empty())
        return false;
    // One sign, then digits or a point: "nan" and "inf" are words, not values.
    const std::size_t first = text.front() == '+' || text.front() == '-' ? 1 : 0;
    if (first >= text.size() || !(std::isdigit(static_cast<unsigned char>(text[first])) || text[first] == '.'))
        return false;
    std::string_view body = text;
    if (body.front() == '+')
        body.remove_prefix(1);
    if (ShortDecimal(body, value))
        return true;
    double parsed = 0;
    auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), parsed, std::chars_format::general);
    if (ec != std::errc() || end != body.data() + body.size())
        return false;
    value = parsed;
    return true;
}

[[gnu::noinline]] bool GeneralTextToInt(std::string_view text, long long& value)
{
    text = TrimSpaces(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    // Longer texts take from_chars's range check.
    if (text.size() - (text.front() == '-') <= 18)
        return PlainWholeNumber(text, value);
    long long parsed = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (ec != std::errc() || end != text.data() + text.size())
        return false;
    value = parsed;
    return true;
}

} // namespace

bool TextToFloat(std::string_view text, double& value)
{
    // The form the files hold takes the quick way.
    return ShortDecimal(text, value) || GeneralTextToFloat(text, value);
}

double TextToFloatDef(std::string_view text, double fallback)
{
    double v = fallback;
    return TextToFloat(text, v) ? v : fallback;
}

bool TextToFloat(const char* text, double& value)
{
    return ShortDecimal(text, TEndAtZero{}, value) || GeneralTextToFloat(text, value);
}

bool TextToInt(std::string_view text, long long& value)
{
    return PlainWholeNumber(text, value) || GeneralTextToInt(text, value);
}

bool TextToInt(const char* text, long long& value)
{
    return PlainWholeNumber(text, TEndAtZero{}, value) || GeneralTextToInt(text, value);
}

} // namespace kastro
