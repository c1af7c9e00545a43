/*
 * Turns numbers into text in several styles: fixed, exponent, shortest general form, a picture
 * mask, and a percent-style format string. Finite values are first expanded by Exact into a string
 * of decimal digits with a point position, and RoundSig rounds that string, so rounding and
 * carrying happen on decimal text instead of binary floats. The formatters then lay out digits
 * through DigitAt, which supplies zeros outside the stored range. FloatToStrF, FormatFloatMask and
 * FormatText choose among the basic formatters and add their own padding, literals and sign rules.
 * Bad format strings or arguments in FormatText end in std::runtime_error.
 */
#include "scripting/engine/numformat.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace kastro::script {
namespace {

// The decimal digits of |v| rounded half up: value = 0.digits * 10^(exp).
struct Decimal {
    std::string digits; // no leading zeros; empty for zero
    // Places the decimal point relative to the first digit: 1234.5 is digits 12345 with exp 4, and
    // 0.05 is digit 5 with exp -1.
    int exp = 0;
};

// Takes a finite value and drops its sign, which callers read from the original value. Twenty
// decimals in scientific form give 21 significant digits, so later rounding works on those and
// positions beyond them read as zero.
Decimal Exact(long double v)
{
    Decimal d;
    v = std::fabs(v);
    if (v == 0)
        return d;
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 20);
    const std::string text(buf, res.ptr);
    const std::size_t e = text.find('e');
    for (std::size_t k = 0; k < e; ++k)
        if (text[k] != '.')
            d.digits += text[k];
    // The scientific form has one digit before its point while Decimal has none, hence the added
    // one: 1234.5 prints with e+03 and gets exp 4.
    d.exp = std::stoi(text.substr(e + 1)) + 1;
    return d;
}

// Keeps `n` significant digits (n may be 0 or negative: rounds to zero or one unit).
Decimal RoundSig(Decimal d, int n)
{
    if (d.digits.empty())
        return d;
    // A negative count means the first digit lies more than one place below the last kept
    // position, so the value is under a tenth of a unit and becomes zero: 0.06 with no decimals
    // gives n = -1.
    if (n < 0) {
        d.digits.clear();
        return d;
    }
    if (static_cast<int>(d.digits.size()) <= n)
        return d;
    // Looking at the first dropped digit alone is enough for half up. Since the sign is gone, ties
    // move away from zero: 2.5 and -2.5 become 3 and -3.
    const bool up = d.digits[n] >= '5';
    d.digits.resize(n);
    if (up) {
        int k = n - 1;
        while (k >= 0 && d.digits[k] == '9')
            d.digits[k--] = '0';
        // The carry ran past the first digit, so the number gains an integer place. 9.996 kept to
        // three digits goes from 999 to 000, then 100 with exp 2, which is 10.0. With n = 0
        // nothing was kept and the result is one unit: 0.6 becomes digit 1 with exp 1.
        if (k < 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.exp += 1;
            d.digits.pop_back();
            if (n == 0)
                d.digits = "1";
        } else {
            ++d.digits[k];
        }
    }
    // Stripping zeros leaves a value that rounded to nothing with empty digits, which callers test
    // to detect zero and suppress the minus sign.
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

// Positions outside the stored digits read as zero on both sides. For 0.05 the first decimal is
// position -1 and yields 0, the second is position 0 and yields 5.
std::string DigitAt(const Decimal& d, int k) // k-th digit counted from the first significant position
{
    return k >= 0 && k < static_cast<int>(d.digits.size()) ? std::string(1, d.digits[k]) : "0";
}

// Expects bare digits without a sign. A comma goes in wherever the count of remaining digits is a
// multiple of three, except at the start: 1234567 becomes 1,234,567.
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

// NaN must be tested first, because it fails every ordering comparison and would otherwise come
// out as negative infinity.
std::string SpecialText(long double v)
{
    if (std::isnan(v))
        return "Nan";
    return v > 0 ? "+Inf" : "-Inf";
}

} // namespace

std::string FloatFixed(long double v, int decimals, bool thousands)
{
    if (!std::isfinite(v))
        return SpecialText(v);
    Decimal d = Exact(v);
    // Integer digits plus decimals is the number of significant digits to keep: 1234.567 with two
    // decimals keeps 4 + 2. RoundSig may raise exp through a carry, so the loops below must use
    // the rounded d.
    d = RoundSig(d, d.exp + decimals);
    std::string intPart;
    for (int k = 0; k < d.exp; ++k)
        intPart += DigitAt(d, k);
    if (intPart.empty())
        intPart = "0";
    if (thousands)
        intPart = GroupThousands(intPart);
    std::string frac;
    for (int k = 0; k < decimals; ++k)
        frac += DigitAt(d, d.exp + k);
    // The sign depends on the rounded digits, so -0.001 with two decimals prints 0.00 and not
    // -0.00.
    const bool negative = std::signbit(v) && !d.digits.empty();
    return (negative ? "-" : "") + intPart + (decimals > 0 ? "." + frac : "");
}

// Here precision counts all significant digits, including the one before the point, and expDigits
// is a minimum width for the exponent. 1234.5 with precision 3 and expDigits 3 gives 1.23E+003.
std::string FloatExponent(long double v, int precision, int expDigits)
{
    if (!std::isfinite(v))
        return SpecialText(v);
    if (precision < 1)
        precision = 1;
    Decimal d = RoundSig(Exact(v), precision);
    // Converts back to an exponent for one digit before the point; zero has no meaningful exponent
    // and is shown with 0.
    const int exp = d.digits.empty() ? 0 : d.exp - 1;
    std::string out = std::signbit(v) && !d.digits.empty() ? "-" : "";
    out += DigitAt(d, 0);
    out += '.';
    for (int k = 1; k < precision; ++k)
        out += DigitAt(d, k);
    std::string e = std::to_string(std::abs(exp));
    while (static_cast<int>(e.size()) < expDigits)
        e.insert(e.begin(), '0');
    return out + "E" + (exp < 0 ? "-" : "+") + e;
}

std::string FloatGeneral(long double v, int precision)
{
    if (!std::isfinite(v))
        return SpecialText(v);
    Decimal d = RoundSig(Exact(v), precision);
    if (d.digits.empty())
        return "0";
    const std::string sign = std::signbit(v) ? "-" : "";
    const int exp = d.exp - 1;
    // Switches to exponent form when the integer part needs more than precision digits or the
    // value is below 0.00001. With precision 15, 1E15 takes this branch, while 0.00001 has exp -5
    // and stays in plain form.
    if (exp >= precision || exp < -5) {
        std::string out = sign + d.digits.substr(0, 1);
        if (d.digits.size() > 1)
            out += "." + d.digits.substr(1);
        return out + "E" + std::to_string(exp);
    }
    std::string out = sign;
    // Below one, the zeros after the point come from exp: 0.00123 has exp -2, giving 0. then 00
    // then 123.
    if (d.exp <= 0) {
        out += "0." + std::string(-d.exp, '0') + d.digits;
    } else {
        for (int k = 0; k < d.exp; ++k)
            out += DigitAt(d, k);
        if (static_cast<int>(d.digits.size()) > d.exp)
            out += "." + d.digits.substr(d.exp);
    }
    return out;
}

// The meaning of digits depends on format: minimum exponent width for 1, number of decimals for 2
// and 3, and unused for the general form.
std::string FloatToStrF(long double v, int format, int precision, int digits)
{
    switch (format) {
    case 1: return FloatExponent(v, precision, digits);
    case 2: case 3: {
        // more digits than the precision holds are not shown as exact
        if (std::isfinite(v) && std::fabs(v) >= std::pow(10.0L, precision))
            return FloatExponent(v, precision, 4);
        return FloatFixed(v, digits, format == 3);
    }
    default: return FloatGeneral(v, precision);
    }
}

std::string FormatFloatMask(const std::string& mask, long double v)
{
    if (mask.empty())
        return FloatGeneral(v, 15);
    // sections: positive;negative;zero
    std::vector<std::string> sections{""};
    bool quoted = false;
    char quote = 0;
    // Semicolons inside quotes do not split. The quote characters stay in the section text because
    // the later passes need them to recognise literals.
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
    // A section of its own for negatives replaces the minus sign, so -5 under 0;(0) gives (5). An
    // empty second section falls back to the first, with the sign kept.
    if (v < 0 && sections.size() > 1 && !sections[1].empty()) {
        section = sections[1];
        useAbs = true;
    }
    // decide zero after rounding with the chosen section
    auto analyse = [](const std::string& s, int& intZeros, int& decimals, int& optional, bool& thousands, int& expAt) {
        intZeros = 0; decimals = 0; optional = 0; thousands = false; expAt = -1;
        bool afterPoint = false;
        bool q = false;
        char qc = 0;
        for (std::size_t k = 0; k < s.size(); ++k) {
            const char c = s[k];
            // Quoted characters are skipped so a 0 or # inside a literal does not count as a
            // placeholder. An E counts as an exponent only with a sign after it, and the scan ends
            // there so the exponent's zeros are not taken for integer zeros.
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
    const long double av = useAbs ? std::fabs(v) : v;
    if (sections.size() > 2 && !sections[2].empty()) {
        // Zero is judged by what would be displayed: 0.004 under 0.00;;zero rounds to 0.00, so the
        // third section is used. The counts must then be taken again from that section.
        const std::string rounded = FloatFixed(std::fabs(v), decimals + optional, false);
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
        // The mask's integer zeros set how many digits stand before the point, at least one. Under
        // 00.0E+00, 1234.5 keeps 3 digits and exp becomes 4 - 2, giving 12.3E+02.
        const int sig = std::max(1, intZeros) + decimals + optional;
        Decimal d = RoundSig(Exact(av), sig);
        const int exp = d.digits.empty() ? 0 : d.exp - std::max(1, intZeros);
        std::string out;
        for (int k = 0; k < std::max(1, intZeros); ++k)
            out += DigitAt(d, k);
        std::string frac;
        for (int k = 0; k < decimals + optional; ++k)
            frac += DigitAt(d, std::max(1, intZeros) + k);
        while (static_cast<int>(frac.size()) > decimals && frac.back() == '0')
            frac.pop_back();
        if (!frac.empty())
            out += "." + frac;
        std::string e = std::to_string(std::abs(exp));
        while (static_cast<int>(e.size()) < expZeros)
            e.insert(e.begin(), '0');
        const char signMode = section[expAt + 1];
        // A negative exponent shows its sign under either mode; a plus appears only when the mask
        // has E+.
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
    // Rounds to the largest number of decimals the mask allows, then trims zeros back to the
    // required count: under 0.0#, 1.25 stays 1.25 and 1.2 does not become 1.20.
    std::string fixed = FloatFixed(std::fabs(av), decimals + optional, false);
    std::string intPart = fixed.substr(0, fixed.find('.'));
    std::string frac = fixed.find('.') == std::string::npos ? "" : fixed.substr(fixed.find('.') + 1);
    while (static_cast<int>(frac.size()) > decimals && frac.back() == '0')
        frac.pop_back();
    // Without a 0 before the point the mask does not ask for a leading zero, so 0.5 under #.##
    // prints .5.
    if (intPart == "0" && intZeros == 0)
        intPart.clear();
    while (static_cast<int>(intPart.size()) < intZeros)
        intPart.insert(intPart.begin(), '0');
    // Grouping follows the zero padding so that padded digits are grouped too: 7 under 0,000
    // becomes 0,007.
    if (thousands)
        intPart = GroupThousands(intPart);
    number = intPart + (frac.empty() ? "" : "." + frac);
    // A minus is shown only if a nonzero digit survived rounding. It is placed after the literal
    // prefix, directly before the digits.
    const bool negative = av < 0 && number.find_first_not_of("0.,") != std::string::npos;
    // put literal text around the digits where the mask has it
    std::string prefix, suffix;
    bool seenDigit = false;
    bool q = false;
    char qc = 0;
    // Text before the first placeholder becomes the prefix; all later text, even between
    // placeholders, goes after the whole number.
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

// Each specifier is read in the order index, minus flag, width, precision, type letter. Arguments
// are taken in sequence through next, which an explicit index moves.
std::string FormatText(const std::string& format, const std::vector<FormatArg>& args)
{
    std::string out;
    std::size_t next = 0;
    // Throws, so the code after a failed check is not reached. It also serves arguments of the
    // wrong kind.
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
        // Reads digits, or takes the value from the next integer argument for a star. Returns
        // false without moving k when neither is there, leaving the caller's default in place.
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
        // Digits are an argument index only when a colon follows; otherwise k goes back and they
        // are read again as the width, as in %5d. A star is excluded because trying it would
        // already consume an argument. After an index, later specifiers continue from that
        // argument onward.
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
            return a.kind == FormatArg::Float ? a.x : static_cast<long double>(a.i);
        };
        switch (type) {
        case 'D': case 'U': {
            if (a.kind != FormatArg::Int)
                invalid();
            long long v = a.i;
            // U keeps the low 32 bits, so -1 prints 4294967295. For D the magnitude is negated as
            // unsigned, since negating the smallest 64-bit value as signed would overflow.
            std::string digits = type == 'U' ? std::to_string(static_cast<unsigned long long>(v) & 0xFFFFFFFFULL)
                                             : std::to_string(v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v));
            while (prec > 0 && static_cast<int>(digits.size()) < prec)
                digits.insert(digits.begin(), '0');
            // The sign is added after zero padding, so precision counts digits only: -7 with %.3d
            // gives -007.
            text = (type == 'D' && v < 0 ? "-" : "") + digits;
            break;
        }
        case 'X': {
            if (a.kind != FormatArg::Int)
                invalid();
            static const char hex[] = "0123456789ABCDEF";
            unsigned long long v = static_cast<unsigned long long>(a.i);
            // The loop body runs at least once so zero yields one digit. Negative values appear as
            // their 64-bit two's complement, sixteen digits long.
            do {
                text.insert(text.begin(), hex[v & 15]);
                v >>= 4;
            } while (v);
            while (prec > 0 && static_cast<int>(text.size()) < prec)
                text.insert(text.begin(), '0');
            break;
        }
        // For the float types a negative prec means none was given and selects the default. In E
        // and G it counts significant digits, in F, N and M decimals.
        case 'E': text = FloatExponent(needFloat(), prec < 0 ? 17 : std::max(prec, 1), 3); break;
        case 'F': text = FloatFixed(needFloat(), prec < 0 ? 2 : prec, false); break;
        case 'N': text = FloatFixed(needFloat(), prec < 0 ? 2 : prec, true); break;
        case 'M': text = FloatFixed(needFloat(), prec < 0 ? 2 : prec, true) + "$"; break;
        case 'G': text = FloatGeneral(needFloat(), prec < 0 ? 15 : std::max(prec, 1)); break;
        case 'S':
            if (a.kind == FormatArg::String) text = a.s;
            else if (a.kind == FormatArg::Char) text = std::string(1, static_cast<char>(a.i));
            else invalid();
            // Precision is a maximum length here, counted in bytes.
            if (prec >= 0 && static_cast<int>(text.size()) > prec)
                text.resize(prec);
            break;
        default:
            throw std::runtime_error("Invalid format specifier : " + format);
        }
        // Width is a minimum: longer text is not cut, and an absent width of -1 adds nothing.
        if (width > static_cast<int>(text.size()))
            text = left ? text + std::string(width - text.size(), ' ') : std::string(width - text.size(), ' ') + text;
        out += text;
    }
    return out;
}

} // namespace kastro::script
