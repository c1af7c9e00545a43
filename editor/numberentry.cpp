/*
 * Turns typed texts into numbers and amounts into display texts. The entry functions answer with
 * an empty optional when a text does not convert, and TakeNumber turns that into a message while
 * leaving the target value alone. The key filter judges one key at a time, so unfinished texts
 * such as "." can still arise, and PickQuantity reads those as 0.
 */
#include "editor/numberentry.h"

#include "foundation/numformat.h"
#include "foundation/numtext.h"
#include "foundation/translator.h"
#include "foundation/useralerts.h"

#include <cctype>

namespace kastro {

namespace {

bool IsDigit(char key)
{
    // The cast matters because isdigit is undefined for negative char values.
    return std::isdigit(static_cast<unsigned char>(key)) != 0;
}

bool IsControlKey(char key)
{
    return key == '\b' || key == '\r' || key == '\n';
}

} // namespace

std::optional<long long> IntegerEntry(const std::string& text)
{
    long long value = 0;
    if (!TextToInt(text, value))
        return std::nullopt;
    return value;
}

std::optional<double> NumberEntry(const std::string& text)
{
    double value = 0;
    if (!TextToFloat(text, value))
        return std::nullopt;
    return value;
}

// Commas are dropped wherever they stand: "1,234.50" gives 1234.5 and "1,5" gives 15. A text of
// commas alone counts as empty.
std::optional<double> PriceEntry(const std::string& text)
{
    std::string digits;
    for (char c : text)
        if (c != ',')
            digits += c;
    if (digits.empty())
        return 0.0;
    return NumberEntry(digits);
}

std::string NotANumberMessage(const std::string& text)
{
    return "\"" + text + "\" " + TranslateText("nije ispravan broj");
}

template <class T>
bool TakeNumber(const std::optional<T>& entry, const std::string& text, T& value)
{
    if (!entry) {
        ShowMessage(NotANumberMessage(text));
        return false;
    }
    value = *entry;
    return true;
}
// The template body lives in this source file, so another value type needs its own instantiation
// here.
template bool TakeNumber<double>(const std::optional<double>&, const std::string&, double&);
template bool TakeNumber<long long>(const std::optional<long long>&, const std::string&, long long&);

std::string PriceText(double value, int significant)
{
    return FloatToStrF(value, 3, significant, 2);
}

double PriceValue(double value, int significant)
{
    return double(FloatToStrFValue(value, significant, 2));
}

std::string AmountText(double value)
{
    return FormatText("%6.2f", {FormatArg::Of(value)});
}

bool AcceptPickQuantityKey(const std::string& current, char key)
{
    if (IsDigit(key) || IsControlKey(key))
        return true;
    return key == '.' && current.find('.') == std::string::npos;
}

float PickQuantity(const std::string& text)
{
    return float(NumberEntry(text).value_or(0));
}

} // namespace kastro
