#pragma once
// Numbers as the script library writes them: "." as decimal separator and ","
// between thousands whatever the locale, halves rounded away from zero.
#include <string>
#include <vector>

namespace kastro::script {

// FloatToStr: general format with `precision` significant digits (15 for Double and
// Extended, 10 for Single); exponent form below 1E-5 and from 1E<precision>.
std::string FloatGeneral(long double v, int precision);
// Fixed notation with `decimals` digits, optionally with thousands separators.
std::string FloatFixed(long double v, int decimals, bool thousands);
// d.dddE+xxx with `precision` significant digits and at least `expDigits` exponent digits.
std::string FloatExponent(long double v, int precision, int expDigits);
// FloatToStrF with the format codes 0 general, 1 exponent, 2 fixed, 3 number.
std::string FloatToStrF(long double v, int format, int precision, int digits);
// FormatFloat with a "0.00;(0.00);zero" style mask.
std::string FormatFloatMask(const std::string& mask, long double v);

// One argument of Format: its kind (see BoxKind) and value.
struct FormatArg {
    enum Kind { Int, Float, String, Char, Bool, Other } kind = Int;
    long long i = 0;
    long double x = 0;
    std::string s;
};
// Format; throws std::runtime_error with the reference's message on a bad format.
std::string FormatText(const std::string& format, const std::vector<FormatArg>& args);

} // namespace kastro::script
