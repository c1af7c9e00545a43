#include "foundation/numtext.h"

#include "foundation/textcase.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace kastro {
namespace {

// Locale-independent formatting ("." always).
std::string ToChars(double value, std::chars_format format, int precision)
{
    char buf[400];
    auto result = std::to_chars(buf, buf + sizeof buf, value, format, precision);
    return std::string(buf, result.ptr);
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

bool TextToFloat(std::string_view text, double& value)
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
    double parsed = 0;
    auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), parsed, std::chars_format::general);
    if (ec != std::errc() || end != body.data() + body.size())
        return false;
    value = parsed;
    return true;
}

double TextToFloatDef(std::string_view text, double fallback)
{
    double v = fallback;
    return TextToFloat(text, v) ? v : fallback;
}

bool TextToInt(std::string_view text, long long& value)
{
    text = TrimSpaces(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    long long parsed = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (ec != std::errc() || end != text.data() + text.size())
        return false;
    value = parsed;
    return true;
}

} // namespace kastro
