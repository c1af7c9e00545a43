/*
 * Turns single values into record text and back. Writing keeps a float exact through a save and a
 * load; reading turns bad input into 0 instead of failing, so callers get no error to handle.
 */
#include "joints/holerecords.h"

#include "foundation/numtext.h"
#include "foundation/stringlist.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace kastro {

void AddEntry(std::string& text, std::string_view key, std::string_view value)
{
    text += '"';
    for (const char c : key)
        text += c == '"' ? std::string("\"\"") : std::string(1, c);
    text += '=';
    for (const char c : value)
        text += c == '"' ? std::string("\"\"") : std::string(1, c);
    text += "\",";
}

std::string SingleText(float value)
{
    for (int precision = 7; precision < 9; ++precision) {
        const std::string text = FloatToText(value, precision);
        double back = 0;
        if (TextToFloat(text, back) && float(back) == value)
            return text;
    }
    return FloatToText(value, 9);
}

std::string ExtendedText(double value)
{
    return FloatToText(value);
}

std::string RollText(float value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%3.1f", double(value));
    return text;
}

double AnyEntryNumber(std::string_view text)
{
    double value = 0;
    // Infinity and NaN are refused too, so neither reaches a size or a position.
    if (!TextToFloat(text, value) || !std::isfinite(value))
        return 0;
    return value;
}

int AnyEntryInt(std::string_view text)
{
    long long value = 0;
    // The range is checked before narrowing: 3000000000 gives 0, not a wrapped negative number.
    if (!TextToInt(text, value) || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return 0;
    return int(value);
}

void ForEachEntry(const std::string& text, const std::function<void(const std::string&, const std::string&)>& f)
{
    for (const std::string& item : SplitCommaText(text))
        f(NameOfLine(item), ValueOfLine(item));
}

void AddTextChild(pugi::xml_node node, const char* name, const std::string& text)
{
    node.append_child(name).text().set(text.c_str());
}

} // namespace kastro
