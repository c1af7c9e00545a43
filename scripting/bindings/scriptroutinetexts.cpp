#include "scripting/bindings/scriptroutinetexts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kastro::bindings {

std::string FixedNumberText(double value, int width, int decimals)
{
    decimals = std::clamp(decimals, 0, 18);
    width = std::clamp(width, 0, 255);
    char text[400];
    std::snprintf(text, sizeof text, "%*.*f", width, decimals, value);
    return text;
}

std::string GroupedNumberText(double value, int precision, int decimals)
{
    if (!std::isfinite(value))
        return {};
    decimals = std::clamp(decimals, 0, 18);
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", decimals, std::fabs(value));
    std::string plain = text;
    const std::size_t point = plain.find('.');
    const std::string whole = plain.substr(0, point);
    if (precision > 0 && int(whole.size()) > precision) {
        std::snprintf(text, sizeof text, "%.*E", std::clamp(precision - 1, 0, 18), value);
        return text;
    }
    std::string grouped;
    for (std::size_t k = 0; k < whole.size(); ++k) {
        if (k && (whole.size() - k) % 3 == 0)
            grouped += ',';
        grouped += whole[k];
    }
    if (point != std::string::npos)
        grouped += plain.substr(point);
    return (std::signbit(value) && std::stod(plain) != 0 ? "-" : "") + grouped;
}

std::string WrapWords(const std::string& line, const std::string& breakText, const std::bitset<256>& breakChars,
                      int maxCol)
{
    if (maxCol < 1)
        return line;
    std::string result;
    std::size_t start = 0;
    while (line.size() - start > std::size_t(maxCol)) {
        // The last break character within the column, outside quotes.
        std::size_t cut = std::string::npos;
        char quote = 0;
        for (std::size_t k = start; k < line.size() && k < start + std::size_t(maxCol); ++k) {
            const char ch = line[k];
            if (quote) {
                if (ch == quote)
                    quote = 0;
            } else if (ch == '\'' || ch == '"') {
                quote = ch;
            } else if (breakChars[static_cast<unsigned char>(ch)]) {
                cut = k;
            }
        }
        if (cut == std::string::npos)
            break; // nothing to break at: the rest stays whole
        result += line.substr(start, cut + 1 - start) + breakText;
        start = cut + 1;
    }
    return result + line.substr(start);
}

} // namespace kastro::bindings
