/*
 * Rounds floating-point numbers in decimal and lays them out as text. A value loses its sign, is
 * converted by std::to_chars and becomes a TDecimalDigits, which stands for 0.digits times ten to
 * the power exp and has no digits when it is zero; the layout functions then add sign, point,
 * grouping and exponent. A double is rounded on its exact binary value, a long double on its
 * decimal value at 20 significant digits, so the two public overloads can give different results.
 * FormatFloatMask and FormatText interpret their format strings and pass the numbers to the same
 * rounding code.
 */
#include "foundation/numformat.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <type_traits>

namespace kastro {
namespace {

// The shortest exact decimal of a Double has at most 767 significant digits and of
// an Extended a few thousand; no format asks for more than this.
constexpr int MaxDigits = 1100;

// std::to_chars into a stack buffer, a larger one only for huge fixed texts.
template <class T>
std::string ExactChars(T v, std::chars_format format, int precision)
{
    // Most texts fit here and need no heap buffer; to_chars reports an error when one does not.
    char small[128];
    auto res = std::to_chars(small, small + sizeof small, v, format, precision);
    if (res.ec == std::errc())
        return std::string(small, res.ptr);
    // The integer part of an 80-bit long double has at most 4933 digits, so 6000 plus the decimals
    // is enough and the second call needs no check.
    std::string big(6000 + precision, '\0');
    res = std::to_chars(big.data(), big.data() + big.size(), v, format, precision);
    big.resize(res.ptr - big.data());
    return big;
}

// How many binary digits the exact value has after the point; its exact decimal
// expansion has as many digits after the point, the last of them a 5.
template <class T>
int FractionBits(T a)
{
    // The value must be finite and not zero, which callers test first. It equals mantissa times 2
    // to the power e - bits, so the lowest set bit gives the length of the fraction. For 0.125, e
    // is -2 and the mantissa is 2^52: -2 - 53 + 52 = -3, three digits.
    int e = 0;
    const T f = std::frexp(a, &e);
    constexpr int bits = std::numeric_limits<T>::digits;
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(f, bits));
    const int lowest = e - bits + std::countr_zero(mantissa);
    return lowest < 0 ? -lowest : 0;
}

// Adds one unit in the last place of a digit text ("129" -> "130", "99" -> "100").
void Increment(std::string& digits)
{
    // The text grows only when it is all nines or empty. Callers compare the size before and after
    // to move the point, and RoundKept relies on an empty text becoming "1".
    for (auto k = digits.size(); k-- > 0;) {
        if (digits[k] != '9') {
            ++digits[k];
            return;
        }
        digits[k] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// From digit text with `intDigits` digits before the point (may be <= 0 or carry
// leading zeros) to the normal form.
TDecimalDigits Normalise(std::string digits, int intDigits)
{
    // Strips zeros at both ends. "0012340" with 5 digits before the point is 123.4 and becomes
    // "1234" with exp 5 - 2 = 3; "005" with 1 is 0.05 and becomes "5" with exp -1. Zeros alone
    // give the empty form that other functions test for.
    TDecimalDigits d;
    std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return d;
    const std::size_t last = digits.find_last_not_of('0');
    d.digits = digits.substr(first, last - first + 1);
    d.exp = intDigits - static_cast<int>(first);
    return d;
}

// Splits a fixed text ("12.340") into its digits and the count before the point.
TDecimalDigits FromFixed(const std::string& text)
{
    const std::size_t point = text.find('.');
    if (point == std::string::npos)
        return Normalise(text, static_cast<int>(text.size()));
    return Normalise(text.substr(0, point) + text.substr(point + 1), static_cast<int>(point));
}

// Splits a scientific text ("1.2345e+02") into its digits and exponent.
std::string MantissaDigits(const std::string& text, int& exponent)
{
    // from_chars does not accept a plus sign, so it is stepped over. The exponent returned belongs
    // to d.ddd notation; callers add 1 to get the exp of the 0.ddd form.
    const std::size_t e = text.find('e');
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
    std::string digits;
    digits.reserve(e);
    for (std::size_t k = 0; k < e; ++k)
        if (text[k] != '.')
            digits += text[k];
    return digits;
}

// Rounds decimal digits to `keep` significant ones (none or fewer give zero or one unit).
TDecimalDigits RoundKept(TDecimalDigits d, int keep, TRounding rounding)
{
    // With no digit to drop there is nothing to round, so the digits pass through unchanged.
    if (d.digits.empty() || keep >= static_cast<int>(d.digits.size()))
        return d;
    // The first digit then lies at least one place below the rounding position, so the value is
    // under half a unit: 0.004 to one decimal has exp -2 and keep -1.
    if (keep < 0)
        return {};
    // For half-even the digit before a lone 5 decides. When keep is 0 that digit is an implied 0,
    // which is even, so such a half goes down.
    const char next = d.digits[keep];
    // the digits carry no trailing zeros: anything after a 5 makes it more than half
    const bool up = next > '5' ||
                    (next == '5' && (rounding == TRounding::HalfAway || keep + 1 < static_cast<int>(d.digits.size()) ||
                                     (keep > 0 && (d.digits[keep - 1] - '0') % 2 == 1)));
    d.digits.resize(keep);
    // Rounding 0.06 to one decimal has keep 0: the emptied text is incremented to "1" and exp goes
    // from -1 to 0, giving 0.1. In the same way "99" becomes "100" and exp rises by one.
    if (up) {
        const std::size_t before = d.digits.size();
        Increment(d.digits);
        d.exp += static_cast<int>(d.digits.size() - before);
    }
    return Normalise(std::move(d.digits), d.exp);
}

// An Extended counts by its decimal value at 20 significant digits, as the script
// language's reference implementation rounds it.
TDecimalDigits ExtendedDecimal(long double a)
{
    // Precision 19 means one digit before the point and 19 after it, 20 in all. Whatever lies past
    // the 20th digit can no longer break a tie in RoundKept.
    int exponent = 0;
    std::string digits = MantissaDigits(ExactChars(a, std::chars_format::scientific, 19), exponent);
    return Normalise(std::move(digits), exponent + 1);
}

// The C++ conversions round exact halves to even; a half away from zero needs the
// unit added when the exact value lies exactly half-way.
template <class T>
TDecimalDigits Decimals(T v, int decimals, TRounding rounding)
{
    const T a = std::fabs(v);
    if (a == 0 || !std::isfinite(a))
        return {};
    // Limits the size of the buffers and texts that a caller's number of decimals can ask for.
    decimals = std::clamp(decimals, 0, MaxDigits);
    if constexpr (std::is_same_v<T, long double>) {
        // The digits to keep are those before the point plus the decimals. 12.345 has exp 2, so
        // two decimals keep 4 digits; the 5 after them gives 12.35 half away and 12.34 half even.
        const TDecimalDigits d = ExtendedDecimal(a);
        return RoundKept(d, d.exp + decimals, rounding);
    }
    // A value is half-way at this decimal exactly when its fraction has one binary digit more than
    // the decimals kept. 0.125 to two decimals has three: its exact text loses the final 5, 0.12
    // is incremented, and the result is 0.13, where to_chars alone gives 0.12.
    if (rounding == TRounding::HalfAway && FractionBits(a) == decimals + 1) {
        std::string exact = ExactChars(a, std::chars_format::fixed, decimals + 1);
        exact.pop_back();
        // With no decimals, 2.5 has become "2." by now and the point must go too.
        if (exact.back() == '.')
            exact.pop_back();
        const std::size_t point = exact.find('.');
        std::string digits = point == std::string::npos ? exact : exact.substr(0, point) + exact.substr(point + 1);
        const std::size_t before = digits.size();
        Increment(digits);
        // A carry through all digits adds one before the point: 9.5 becomes "9", then "10" with
        // two integer digits.
        const int intDigits = (point == std::string::npos ? static_cast<int>(before) : static_cast<int>(point)) +
                              static_cast<int>(digits.size() - before);
        return Normalise(std::move(digits), intDigits);
    }
    return FromFixed(ExactChars(a, std::chars_format::fixed, decimals));
}

// Rounds to n significant digits, n being at least 1. to_chars settles everything but exact
// halves, which it sends to even; for half away from zero a tie is detected separately and the
// digits are rebuilt.
template <class T>
TDecimalDigits Significant(T v, int n, TRounding rounding)
{
    const T a = std::fabs(v);
    if (a == 0 || !std::isfinite(a))
        return {};
    n = std::clamp(n, 1, MaxDigits);
    if constexpr (std::is_same_v<T, long double>)
        return RoundKept(ExtendedDecimal(a), n, rounding);
    int exponent = 0;
    std::string digits = MantissaDigits(ExactChars(a, std::chars_format::scientific, n - 1), exponent);
    if (rounding == TRounding::HalfAway) {
        bool tie = false;
        const int fraction = FractionBits(a);
        // The last kept digit is decimal n - 1 - exponent, so this is the fraction test of
        // Decimals again. 2.5 to one digit has exponent 0 and one binary fraction digit, which
        // equals 1 - 0.
        if (exponent < n) {
            tie = fraction == n - exponent;
        } else if (fraction == 0) {
            // rounding inside the integer part: its exact digits tell
            const std::string whole = ExactChars(a, std::chars_format::fixed, 0);
            // A tie needs a 5 right after the kept digits and only zeros behind it: 250 to one
            // digit is a tie, 251 is not. A value with a fraction never gets here, since the
            // fraction puts it off the half.
            tie = static_cast<int>(whole.size()) > n && whole[n] == '5' &&
                  whole.find_first_not_of('0', n + 1) == std::string::npos;
        }
        if (tie) {
            // The digits must be taken again with one more place, because to_chars may already
            // have rounded up. 3.5 came back as "4"; from "35" the 5 is dropped and 3 becomes 4,
            // not 5. The exponent is read again as well.
            digits = MantissaDigits(ExactChars(a, std::chars_format::scientific, n), exponent);
            digits.pop_back();
            const std::size_t before = digits.size();
            Increment(digits);
            exponent += static_cast<int>(digits.size() - before);
        }
    }
    return Normalise(std::move(digits), exponent + 1);
}

// Positions outside the stored digits read as zero, before the first as well as after the last.
// That is how the layouts get their padding: 0.05 is "5" with exp -1, and its decimals are read at
// positions -1 and 0.
char DigitAt(const TDecimalDigits& d, int k) // k-th digit from the first significant position
{
    return k >= 0 && k < static_cast<int>(d.digits.size()) ? d.digits[k] : '0';
}

// Expects digits without a sign, which would be counted as a digit. A comma goes wherever the
// number of digits left is a multiple of three: "1234567" gives "1,234,567".
std::string GroupThousands(const std::string& intPart)
{
    std::string out;
    const int n = static_cast<int>(intPart.size());
    for (int k = 0; k < n; ++k) {
        if (k > 0 && (n - k) % 3 == 0)
            out += ',';
        out += intPart[k];
    }
    return out;
}

std::string SpecialText(long double v)
{
    if (std::isnan(v))
        return "Nan";
    return v > 0 ? "+Inf" : "-Inf";
}

// A minus is shown regardless of alwaysSign, and expDigits is a minimum width: 5 with three digits
// and a sign gives "+005".
std::string ExponentText(int exp, int expDigits, bool alwaysSign)
{
    std::string e = std::to_string(std::abs(exp));
    if (static_cast<int>(e.size()) < expDigits)
        e.insert(0, expDigits - e.size(), '0');
    return std::string(exp < 0 ? "-" : alwaysSign ? "+" : "") + e;
}

// Digits laid out in fixed notation with exactly `decimals` decimals.
std::string FixedText(const TDecimalDigits& d, bool negative, int decimals, bool thousands)
{
    // Expects digits already rounded to these decimals: any further ones are cut off, not rounded.
    std::string intPart;
    for (int k = 0; k < d.exp; ++k)
        intPart += DigitAt(d, k);
    if (intPart.empty())
        intPart = "0";
    if (thousands)
        intPart = GroupThousands(intPart);
    std::string out;
    out.reserve(intPart.size() + decimals + 2);
    // A value that rounded to zero has no digits left and so gets no minus sign.
    if (negative && !d.digits.empty())
        out += '-';
    out += intPart;
    if (decimals > 0) {
        out += '.';
        for (int k = 0; k < decimals; ++k)
            out += DigitAt(d, d.exp + k);
    }
    return out;
}

// Trailing zeros are not shown, since the digits carry none. The choice of notation uses the
// exponent after rounding: 999.6 at precision 3 becomes 1000 with exponent 3 and prints as "1E3".
// On the small side 0.00001 stays fixed and 0.000001 becomes "1E-6".
template <class T>
std::string General(T v, int precision, int expDigits, TRounding rounding)
{
    if (!std::isfinite(v))
        return SpecialText(v);
    const TDecimalDigits d = Significant(v, precision, rounding);
    if (d.digits.empty())
        return "0";
    std::string out = std::signbit(v) ? "-" : "";
    const int exp = d.exp - 1;
    if (exp >= precision || exp < -5) {
        out += d.digits[0];
        if (d.digits.size() > 1) {
            out += '.';
            out.append(d.digits, 1);
        }
        return out + "E" + ExponentText(exp, expDigits, expDigits > 0);
    }
    if (d.exp <= 0) {
        out += "0.";
        // 0.00123 has digits "123" and exp -2, so two zeros follow the point.
        out.append(-d.exp, '0');
        out += d.digits;
    } else {
        // Reading through DigitAt restores the stripped zeros: "12" with exp 4 prints 1200.
        for (int k = 0; k < d.exp; ++k)
            out += DigitAt(d, k);
        if (static_cast<int>(d.digits.size()) > d.exp) {
            out += '.';
            out.append(d.digits, d.exp);
        }
    }
    return out;
}

template <class T>
std::string Fixed(T v, int decimals, bool thousands, TRounding rounding)
{
    if (!std::isfinite(v))
        return SpecialText(v);
    decimals = std::clamp(decimals, 0, MaxDigits);
    if constexpr (std::is_same_v<T, double>) {
        // the common case straight from the conversion: no exact half, no grouping
        const T a = std::fabs(v);
        // Only an exact half rounded away from zero, or grouping, needs the digit form. The test
        // for zero must come before FractionBits, which has no answer for it.
        if (!thousands && (rounding == TRounding::HalfEven || a == 0 || FractionBits(a) != decimals + 1)) {
            std::string text = ExactChars(a, std::chars_format::fixed, decimals);
            // Without the search for a nonzero digit, -0.001 at two decimals would print as
            // "-0.00".
            if (std::signbit(v) && text.find_first_not_of("0.") != std::string::npos)
                text.insert(text.begin(), '-');
            return text;
        }
    }
    return FixedText(Decimals(v, decimals, rounding), std::signbit(v), decimals, thousands);
}

// The precision counts all significant digits, including the one before the point, and zeros fill
// it up: 1234.5 with precision 3 and three exponent digits gives "1.23E+003". Zero is written with
// exponent 0.
template <class T>
std::string Exponent(T v, int precision, int expDigits, TRounding rounding)
{
    if (!std::isfinite(v))
        return SpecialText(v);
    precision = std::max(precision, 1);
    const TDecimalDigits d = Significant(v, precision, rounding);
    const int exp = d.digits.empty() ? 0 : d.exp - 1;
    std::string out = std::signbit(v) && !d.digits.empty() ? "-" : "";
    out += DigitAt(d, 0);
    out += '.';
    for (int k = 1; k < precision; ++k)
        out += DigitAt(d, k);
    return out + "E" + ExponentText(exp, expDigits, true);
}

// Doubles round on their exact value, Extended values as Extended.
template <class T>
std::string Mask(const std::string& mask, T v, TRounding rounding)
{
    // An empty mask means general format with 15 digits. Otherwise the mask is split into
    // sections, one is chosen and measured, and the number is built in either exponent or fixed
    // form with the section's literal text around it.
    if (mask.empty())
        return General(v, 15, 0, rounding);
    // sections: positive;negative;zero
    std::vector<std::string> sections{""};
    // A semicolon inside quotes is text, not a separator. The quotes stay in the sections because
    // the later passes need them to tell literals from placeholders.
    bool quoted = false;
    char quote = 0;
    for (char c : mask) {
        if (quoted) {
            if (c == quote)
                quoted = false;
        } else if (c == '"' || c == '\'') {
            quoted = true;
            quote = c;
        } else if (c == ';') {
            sections.emplace_back();
            continue;
        }
        sections.back() += c;
    }
    std::string section = sections[0];
    bool useAbs = false;
    // The negative section supplies its own sign, so the number goes in without one: "0;(0)" turns
    // -5 into "(5)". If that section is empty the first one is used and a minus is added.
    if (v < 0 && sections.size() > 1 && !sections[1].empty()) {
        section = sections[1];
        useAbs = true;
    }
    // decide zero after rounding with the chosen section
    auto analyse = [](const std::string& s, int& intZeros, int& decimals, int& optional, bool& thousands, int& expAt) {
        // For "#,##0.0#" this yields one integer zero, one fixed and one optional decimal, and
        // grouping. A # before the point adds nothing, and an E counts as an exponent only with a
        // sign right after it.
        intZeros = 0; decimals = 0; optional = 0; thousands = false; expAt = -1;
        bool afterPoint = false;
        bool q = false;
        char qc = 0;
        for (std::size_t k = 0; k < s.size(); ++k) {
            const char c = s[k];
            if (q) { if (c == qc) q = false; continue; }
            if (c == '"' || c == '\'') { q = true; qc = c; continue; }
            if ((c == 'E' || c == 'e') && k + 1 < s.size() && (s[k + 1] == '+' || s[k + 1] == '-')) { expAt = static_cast<int>(k); break; }
            if (c == '.') afterPoint = true;
            else if (c == ',') thousands = true;
            else if (c == '0') { if (afterPoint) ++decimals; else ++intZeros; }
            else if (c == '#') { if (afterPoint) ++optional; }
        }
    };
    int intZeros, decimals, optional, expAt;
    bool thousands;
    analyse(section, intZeros, decimals, optional, thousands, expAt);
    const T av = useAbs ? std::fabs(v) : v;
    if (sections.size() > 2 && !sections[2].empty()) {
        // The test is on the rounded text, so 0.04 under "0.0;;-" counts as zero and prints "-".
        // The new section has its own placeholders and must be measured again.
        const std::string rounded = Fixed(std::fabs(v), decimals + optional, false, rounding);
        if (rounded.find_first_not_of("0.") == std::string::npos) {
            section = sections[2];
            analyse(section, intZeros, decimals, optional, thousands, expAt);
        }
    }
    std::string number;
    if (expAt >= 0) {
        int expZeros = 0;
        for (std::size_t k = expAt + 2; k < section.size() && section[k] == '0'; ++k)
            ++expZeros;
        // The integer zeros set how many digits stand before the point, and the exponent is
        // lowered to match. 12345 gives "1.23E+04" under "0.00E+00" and "12.3E+3" under "00.0E+0".
        const int sig = std::max(1, intZeros) + decimals + optional;
        const TDecimalDigits d = Significant(av, sig, rounding);
        const int exp = d.digits.empty() ? 0 : d.exp - std::max(1, intZeros);
        std::string out;
        for (int k = 0; k < std::max(1, intZeros); ++k)
            out += DigitAt(d, k);
        std::string frac;
        for (int k = 0; k < decimals + optional; ++k)
            frac += DigitAt(d, std::max(1, intZeros) + k);
        // Only the decimals from # placeholders may disappear; those from 0 placeholders stay.
        while (static_cast<int>(frac.size()) > decimals && frac.back() == '0')
            frac.pop_back();
        if (!frac.empty())
            out += "." + frac;
        std::string e = std::to_string(std::abs(exp));
        while (static_cast<int>(e.size()) < expZeros)
            e.insert(e.begin(), '0');
        const char signMode = section[expAt + 1];
        out += std::string(1, section[expAt]) + (exp < 0 ? "-" : signMode == '+' ? "+" : "") + e;
        number = (av < 0 ? "-" : "") + out;
        std::string prefix;
        for (int k = 0; k < expAt; ++k) {
            const char c = section[k];
            if (c != '0' && c != '#' && c != '.' && c != ',')
                prefix += c;
        }
        return prefix + number;
    }
    std::string fixed = Fixed(std::fabs(av), decimals + optional, false, rounding);
    std::string intPart = fixed.substr(0, fixed.find('.'));
    std::string frac = fixed.find('.') == std::string::npos ? "" : fixed.substr(fixed.find('.') + 1);
    while (static_cast<int>(frac.size()) > decimals && frac.back() == '0')
        frac.pop_back();
    // A mask with no 0 before the point drops a lone zero: 0.5 under "#.00" gives ".50".
    if (intPart == "0" && intZeros == 0)
        intPart.clear();
    // Padding comes before grouping so that the added zeros are grouped too: 12 under "0,000"
    // gives "0,012".
    while (static_cast<int>(intPart.size()) < intZeros)
        intPart.insert(intPart.begin(), '0');
    if (thousands)
        intPart = GroupThousands(intPart);
    number = intPart + (frac.empty() ? "" : "." + frac);
    // The sign depends on the digits shown, so a negative value that rounds to zeros gets none.
    const bool negative = av < 0 && number.find_first_not_of("0.,") != std::string::npos;
    // put literal text around the digits where the mask has it
    std::string prefix, suffix;
    // Literals go in front until the first placeholder is met and behind the number from then on.
    // The minus stands directly before the digits: "$0" turns -5 into "$-5".
    bool seenDigit = false;
    bool q = false;
    char qc = 0;
    for (char c : section) {
        if (q) {
            if (c == qc) { q = false; continue; }
            (seenDigit ? suffix : prefix) += c;
            continue;
        }
        if (c == '"' || c == '\'') { q = true; qc = c; continue; }
        if (c == '0' || c == '#' || c == '.' || c == ',') { seenDigit = true; continue; }
        (seenDigit ? suffix : prefix) += c;
    }
    return prefix + (negative ? "-" : "") + number + suffix;
}

} // namespace

std::string ToChars(double v, std::chars_format format, int precision) { return ExactChars(v, format, precision); }
std::string ToChars(long double v, std::chars_format format, int precision)
{
    return ExactChars(v, format, precision);
}

// The overload decides the rounding rule. A double passed as long double would be cut to 20 digits
// first, which matters when later digits decide a half.
TDecimalDigits RoundSignificant(long double v, int n, TRounding rounding) { return Significant(v, n, rounding); }
TDecimalDigits RoundSignificant(double v, int n, TRounding rounding) { return Significant(v, n, rounding); }
TDecimalDigits RoundDecimals(long double v, int decimals, TRounding rounding) { return Decimals(v, decimals, rounding); }
TDecimalDigits RoundDecimals(double v, int decimals, TRounding rounding) { return Decimals(v, decimals, rounding); }

std::string FloatGeneral(long double v, int precision, int expDigits, TRounding rounding)
{
    return General(v, precision, expDigits, rounding);
}

std::string FloatGeneral(double v, int precision, int expDigits, TRounding rounding)
{
    return General(v, precision, expDigits, rounding);
}

std::string FloatFixed(long double v, int decimals, bool thousands, TRounding rounding)
{
    return Fixed(v, decimals, thousands, rounding);
}

std::string FloatFixed(double v, int decimals, bool thousands, TRounding rounding)
{
    return Fixed(v, decimals, thousands, rounding);
}

std::string FloatExponent(long double v, int precision, int expDigits, TRounding rounding)
{
    return Exponent(v, precision, expDigits, rounding);
}

std::string FloatExponent(double v, int precision, int expDigits, TRounding rounding)
{
    return Exponent(v, precision, expDigits, rounding);
}

namespace {

// The value of rounded digits, negative when asked.
template <class T>
T DigitsValue(const TDecimalDigits& d, bool negative)
{
    // Zero returns before the sign is applied, so a negative value that rounds away gives plain 0.
    // Other digits go through text so that from_chars picks the nearest value of T, without errors
    // from multiplying by powers of ten.
    if (d.digits.empty())
        return 0;
    const std::string text = "0." + d.digits + "e" + std::to_string(d.exp);
    T value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return negative ? -value : value;
}

// FloatToStrF's one rounding of the fixed and number formats, at the precision's last
// digit or the last decimal shown; false when the number takes the exponent form.
bool NumberDigits(long double v, int precision, int digits, TRounding rounding, TDecimalDigits& d)
{
    // This first rounding only tells how many digits precede the point. 1234.567 with precision 6
    // and 3 digits has exp 4, so min(3, 6 - 4) = 2 decimals are kept; they are rounded from v
    // itself, not from the rounded digits, giving 1234.57.
    const TDecimalDigits bySignificance = Significant(v, precision, rounding);
    if (bySignificance.exp > precision) {
        d = bySignificance;
        return false;
    }
    const int decimals = std::min(digits, precision - bySignificance.exp);
    d = decimals >= 0 ? Decimals(v, decimals, rounding) : bySignificance;
    return true;
}

} // namespace

std::string FloatToStrF(long double v, int format, int precision, int digits, TRounding rounding)
{
    // Format 1 is exponent form, 2 is fixed, 3 is fixed with thousands separators, and other
    // numbers fall to general form.
    switch (format) {
    case 1: return FloatExponent(v, precision, digits, rounding);
    case 2: case 3: {
        if (!std::isfinite(v))
            return SpecialText(v);
        precision = std::clamp(precision, 1, 18);
        digits = std::clamp(digits, 0, 18);
        TDecimalDigits d;
        // Too many integer digits for the precision: 1234567 at precision 6 becomes
        // "1.23457E+0006".
        if (!NumberDigits(v, precision, digits, rounding, d))
            return FloatExponent(v, precision, 4, rounding);
        // The decimals asked for are all printed, even when the precision kept fewer: 1234.57 with
        // 3 digits appears as 1234.570.
        return FixedText(d, std::signbit(v), digits, format == 3);
    }
    default: return FloatGeneral(v, precision, 0, rounding);
    }
}

// The numeric counterpart of FloatFixed: 0.125 at two decimals, half away, returns the double
// nearest 0.13. Infinities and NaN come back unchanged.
double FixedValue(double v, int decimals, TRounding rounding)
{
    if (!std::isfinite(v))
        return v;
    return DigitsValue<double>(Decimals(v, std::clamp(decimals, 0, MaxDigits), rounding), std::signbit(v));
}

long double FloatToStrFValue(long double v, int precision, int digits, TRounding rounding)
{
    if (!std::isfinite(v))
        return v;
    TDecimalDigits d;
    // The clamps must match those in FloatToStrF, or the value would differ from the text printed.
    // The result flag can be ignored because d is filled in both cases.
    NumberDigits(v, std::clamp(precision, 1, 18), std::clamp(digits, 0, 18), rounding, d);
    return DigitsValue<long double>(d, std::signbit(v));
}

std::string FormatFloatMask(const std::string& mask, long double v, TRounding rounding)
{
    return Mask(mask, v, rounding);
}

std::string FormatFloatMask(const std::string& mask, double v, TRounding rounding)
{
    return Mask(mask, v, rounding);
}

// Reads specifiers of the form %index:-width.precision type, where all but the type are optional
// and %% is a percent sign. A bad type, a cut-off specifier, a missing argument or one of the
// wrong kind throws std::runtime_error.
std::string FormatText(const std::string& format, const std::vector<FormatArg>& args, TRounding rounding)
{
    std::string out;
    // Index of the next argument. An explicit index moves it for the following specifiers too:
    // "%1:s %s" takes arguments 1 and 2.
    std::size_t next = 0;
    auto invalid = [&] { throw std::runtime_error("Invalid argument index in format \"" + format + "\""); };
    for (std::size_t k = 0; k < format.size(); ++k) {
        if (format[k] != '%') {
            out += format[k];
            continue;
        }
        if (++k >= format.size())
            throw std::runtime_error("Invalid format specifier : " + format);
        if (format[k] == '%') {
            out += '%';
            continue;
        }
        // Reads digits, or takes the value from an integer argument when it finds a star, and
        // moves k past what it read. At the end of the format, format[k] is the null character, so
        // it reports no number.
        auto number = [&](int& value) {
            if (format[k] == '*') {
                if (next >= args.size() || args[next].kind != FormatArg::Int)
                    invalid();
                value = static_cast<int>(args[next++].i);
                ++k;
                return true;
            }
            if (!std::isdigit(static_cast<unsigned char>(format[k])))
                return false;
            value = 0;
            while (k < format.size() && std::isdigit(static_cast<unsigned char>(format[k])))
                value = value * 10 + (format[k++] - '0');
            return true;
        };
        int first = -1;
        const std::size_t save = k;
        // Digits here may be an index or a width, and only a colon after them tells. Without one,
        // k goes back and they are read again as the width. A star is kept out because the
        // argument it consumes would not be given back.
        if (format[k] != '*' && number(first) && k < format.size() && format[k] == ':') {
            next = static_cast<std::size_t>(first);
            ++k;
            first = -1;
        } else {
            k = save;
            first = -1;
        }
        bool left = false;
        if (format[k] == '-') {
            left = true;
            ++k;
        }
        int width = -1;
        number(width);
        int prec = -1;
        if (k < format.size() && format[k] == '.') {
            ++k;
            // A point with no number after it means precision 0, which differs from -1, no
            // precision given.
            prec = 0;
            number(prec);
        }
        if (k >= format.size())
            throw std::runtime_error("Invalid format specifier : " + format);
        const char type = static_cast<char>(std::toupper(static_cast<unsigned char>(format[k])));
        if (next >= args.size())
            invalid();
        const FormatArg& a = args[next++];
        std::string text;
        auto needFloat = [&] {
            if (a.kind != FormatArg::Float && a.kind != FormatArg::Int)
                throw std::runtime_error("Invalid argument index in format \"" + format + "\"");
        };
        // Doubles round on their exact value, Extended values as Extended
        auto floatText = [&](auto toText) {
            // Integers are accepted too and are formatted as long double. The callback is generic
            // so that each branch reaches the matching overload and its rounding rule.
            needFloat();
            if (a.kind == FormatArg::Float && !a.extended)
                return toText(static_cast<double>(a.x));
            return toText(a.kind == FormatArg::Float ? a.x : static_cast<long double>(a.i));
        };
        switch (type) {
        case 'D': case 'U': {
            if (a.kind != FormatArg::Int)
                invalid();
            long long v = a.i;
            // U keeps the low 32 bits, so -1 prints 4294967295. D negates in unsigned arithmetic
            // because the smallest long long has no positive counterpart.
            std::string digits = type == 'U' ? std::to_string(static_cast<unsigned long long>(v) & 0xFFFFFFFFULL)
                                             : std::to_string(v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v));
            // Here precision is a minimum number of digits and the sign is added afterwards: -5
            // with precision 3 gives "-005".
            while (prec > 0 && static_cast<int>(digits.size()) < prec)
                digits.insert(digits.begin(), '0');
            text = (type == 'D' && v < 0 ? "-" : "") + digits;
            break;
        }
        case 'X': {
            if (a.kind != FormatArg::Int)
                invalid();
            static const char hex[] = "0123456789ABCDEF";
            unsigned long long v = static_cast<unsigned long long>(a.i);
            // The loop runs once even for zero, which prints "0". Negative values show all 64
            // bits, so -1 gives sixteen F digits.
            do {
                text.insert(text.begin(), hex[v & 15]);
                v >>= 4;
            } while (v);
            while (prec > 0 && static_cast<int>(text.size()) < prec)
                text.insert(text.begin(), '0');
            break;
        }
        case 'E':
            text = floatText([&](auto x) { return FloatExponent(x, prec < 0 ? 17 : std::max(prec, 1), 3, rounding); });
            break;
        case 'F': text = floatText([&](auto x) { return FloatFixed(x, prec < 0 ? 2 : prec, false, rounding); }); break;
        case 'N': text = floatText([&](auto x) { return FloatFixed(x, prec < 0 ? 2 : prec, true, rounding); }); break;
        case 'M':
            text = floatText([&](auto x) { return FloatFixed(x, prec < 0 ? 2 : prec, true, rounding); }) + "$";
            break;
        case 'G':
            text = floatText([&](auto x) { return FloatGeneral(x, prec < 0 ? 15 : std::max(prec, 1), 0, rounding); });
            break;
        case 'S':
            if (a.kind == FormatArg::String) text = a.s;
            else if (a.kind == FormatArg::Char) text = std::string(1, static_cast<char>(a.i));
            else invalid();
            // For strings precision is a maximum length, counted in bytes.
            if (prec >= 0 && static_cast<int>(text.size()) > prec)
                text.resize(prec);
            break;
        default:
            throw std::runtime_error("Invalid format specifier : " + format);
        }
        // Width only pads, with blanks on the left unless a minus was given; longer text is never
        // cut.
        if (width > static_cast<int>(text.size()))
            text = left ? text + std::string(width - text.size(), ' ') : std::string(width - text.size(), ' ') + text;
        out += text;
    }
    return out;
}

} // namespace kastro
