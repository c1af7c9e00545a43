/*
 * Turns numbers into text and text into numbers, with a different answer to bad input in each
 * reader: StrToIntOrZero and StrToFloatRounded give 0, StrToFloatAnySeparator throws.
 */
#include "foundation/textnumbers.h"

#include "foundation/defaultdata.h"
#include "foundation/numformat.h"
#include "foundation/numtext.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kastro {

std::string FormatNumber(double x)
{
    if (!std::isfinite(x))
        return {};
    return FormatFloatMask("0.###", x);
}

double RoundToDecimals(int decimals, double x)
{
    const double scale = PowerOfTen(decimals);
    // With one decimal, 2.25 is scaled to 22.5, rounded to 23 and returned as 2.3.
    return std::round(x * scale) / scale;
}

int StrToIntOrZero(std::string_view text)
{
    long long value = 0;
    // The range is tested on the wide value, before the cast could cut it down to a wrong number.
    if (!TextToInt(text, value) || value < INT32_MIN || value > INT32_MAX)
        return 0;
    return static_cast<int>(value);
}

double StrToFloatRounded(std::string_view text)
{
    double value = 0;
    if (!TextToFloat(text, value))
        return 0;
    // The number of decimals is read at each call, so a changed default affects later calls.
    return RoundToDecimals(ProgramDefaults.DefProjekt.BrojDecimala, value);
}

double StrToFloatAnySeparator(std::string_view text)
{
    std::string normalised(text);
    const bool comma = normalised.find(',') != std::string::npos;
    // A text with both signs is passed on unchanged.
    if (comma && normalised.find('.') == std::string::npos)
        std::replace(normalised.begin(), normalised.end(), ',', '.');
    double value = 0;
    if (!TextToFloat(normalised, value))
        throw std::invalid_argument("'" + std::string(text) + "' is not a valid floating point value");
    return value;
}

bool IsNumberText(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace kastro
