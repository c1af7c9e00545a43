#include "model/curvetextfields.h"

#include "foundation/numtext.h"

#include <algorithm>
#include <climits>
#include <cmath>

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

bool ReadAnyIntField(std::string_view text, int& value)
{
    long long n = 0;
    if (!TextToInt(text, n) || n < INT_MIN || n > INT_MAX)
        return false;
    value = int(n);
    return true;
}

bool ReadAnyRealField(std::string_view text, double& value, bool commaToo)
{
    double v = 0;
    // No number reads with a comma in it: the comma form is tried only when the
    // text does not read as it is.
    bool read = TextToFloat(text, v);
    if (!read && commaToo && text.find(',') != std::string_view::npos) {
        std::string copy(text);
        std::replace(copy.begin(), copy.end(), ',', '.');
        read = TextToFloat(copy, v);
    }
    // Coordinates feed single-precision geometry: NAN, INF and values beyond a
    // single's range are no values there.
    if (!read || !std::isfinite(v) || std::fabs(v) > 3.4e38)
        return false;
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
