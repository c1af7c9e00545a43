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
    // Columns count letters, not the bytes of a UTF-8 letter.
    const auto isLetter = [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; };
    std::string result;
    std::size_t start = 0;
    std::size_t cut = std::string::npos; // the last break character of the piece, outside quotes
    int column = 0;                      // letters of the piece so far
    char quote = 0;
    for (std::size_t k = 0; k < line.size(); ++k) {
        const char ch = line[k];
        column += isLetter(ch);
        if (quote) {
            if (ch == quote)
                quote = 0;
        } else if (ch == '\'' || ch == '"') {
            quote = ch;
        } else if (breakChars[static_cast<unsigned char>(ch)]) {
            cut = k;
        }
        // A piece grown past the column breaks after its last break character; a word
        // longer than the column stays whole and breaks at the first one after it.
        if (!quote && cut != std::string::npos && column > maxCol && cut + 1 < line.size()) {
            result += line.substr(start, cut + 1 - start) + breakText;
            start = cut + 1;
            cut = std::string::npos;
            column = int(std::count_if(line.begin() + std::ptrdiff_t(start), line.begin() + std::ptrdiff_t(k + 1),
                                       isLetter));
        }
    }
    return result + line.substr(start);
}

} // namespace kastro::bindings
