#pragma once
// Numbers as the program writes them into machine programs, drawings and script
// output: "." as the decimal separator and "," between thousands (only where asked)
// whatever the locale. Rounding works on the number's exact binary value (a Single
// widened to Double is exact), halves away from zero unless the caller asks for
// halves to even; the C library's formatting is never used. Extended values (the
// scripts') round their decimal value at 20 significant digits, as the script
// language's reference does.

#include <charconv>
#include <string>
#include <vector>

namespace kastro {

// The C++ library's exact conversion ("." always) at any length.
std::string ToChars(double v, std::chars_format format, int precision);
std::string ToChars(long double v, std::chars_format format, int precision);

enum class TRounding { HalfAway, HalfEven };

// The decimal digits of a magnitude: |value| = 0.digits x 10^exp, no leading zeros,
// no trailing zeros, empty for zero.
struct TDecimalDigits {
    std::string digits;
    int exp = 0;
};

// |v| rounded to n significant digits (n >= 1).
TDecimalDigits RoundSignificant(long double v, int n, TRounding rounding = TRounding::HalfAway);
TDecimalDigits RoundSignificant(double v, int n, TRounding rounding = TRounding::HalfAway);
// |v| rounded to the given number of decimals (0 or more).
TDecimalDigits RoundDecimals(long double v, int decimals, TRounding rounding = TRounding::HalfAway);
TDecimalDigits RoundDecimals(double v, int decimals, TRounding rounding = TRounding::HalfAway);

// General format: at most `precision` significant digits, trailing zeros and point
// dropped; exponent form when the integer part has more digits than `precision` or
// the magnitude is below 0.00001. The exponent has at least `expDigits` digits and,
// when a minimum is asked, always a sign ("1.5E+020"); without one only a minus
// ("1E20", "1E-7"). Not-a-number and infinities give "Nan", "+Inf" and "-Inf".
std::string FloatGeneral(long double v, int precision, int expDigits = 0, TRounding rounding = TRounding::HalfAway);
std::string FloatGeneral(double v, int precision, int expDigits = 0, TRounding rounding = TRounding::HalfAway);
// Fixed notation with exactly `decimals` decimals, optionally with thousands separators.
std::string FloatFixed(long double v, int decimals, bool thousands = false, TRounding rounding = TRounding::HalfAway);
std::string FloatFixed(double v, int decimals, bool thousands = false, TRounding rounding = TRounding::HalfAway);
// d.dddE+xxx with `precision` significant digits and at least `expDigits` exponent digits.
std::string FloatExponent(long double v, int precision, int expDigits, TRounding rounding = TRounding::HalfAway);
std::string FloatExponent(double v, int precision, int expDigits, TRounding rounding = TRounding::HalfAway);
// The float-to-text with a format code: 0 general, 1 exponent, 2 fixed, 3 number
// (fixed with thousands). Fixed and number round once, to `precision` significant
// digits or `digits` decimals, whichever comes first, and show `digits` decimals;
// more integer digits than `precision` give the exponent form.
std::string FloatToStrF(long double v, int format, int precision, int digits,
                        TRounding rounding = TRounding::HalfAway);
// The values those texts show, for totals that must add up to the sum of the texts:
// v rounded as FloatFixed (and a mask's fixed part) rounds it, and as FloatToStrF
// with format 2 or 3 rounds it (to `precision` significant digits in the exponent form).
double FixedValue(double v, int decimals, TRounding rounding = TRounding::HalfAway);
long double FloatToStrFValue(long double v, int precision, int digits, TRounding rounding = TRounding::HalfAway);
// Pattern formatting: "0.###", "####0.00", "0.00;(0.00);zero", "0.0E+00".
std::string FormatFloatMask(const std::string& mask, long double v, TRounding rounding = TRounding::HalfAway);
std::string FormatFloatMask(const std::string& mask, double v, TRounding rounding = TRounding::HalfAway);

// One argument of FormatText: its kind and value.
struct FormatArg {
    enum Kind { Int, Float, String, Char, Bool, Other } kind = Int;
    long long i = 0;
    long double x = 0;
    std::string s;
    // a Float of the scripts is an Extended; a Double rounds on its exact value
    bool extended = true;

    static FormatArg Of(long long value) { return {Int, value, 0, {}}; }
    static FormatArg Of(int value) { return {Int, value, 0, {}}; }
    static FormatArg Of(double value) { return {Float, 0, value, {}, false}; }
    static FormatArg Of(std::string value) { return {String, 0, 0, std::move(value)}; }
};
// Format with "%[index:][-][width][.prec]type" items, types d u x e f g n m s and
// "%%"; throws std::runtime_error on a bad format or argument.
std::string FormatText(const std::string& format, const std::vector<FormatArg>& args,
                       TRounding rounding = TRounding::HalfAway);

} // namespace kastro
