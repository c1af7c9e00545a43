#pragma once
// The number forms of machine programs and drawings: "." as the decimal separator,
// no thousands separator, halves away from zero.

#include <string>

namespace kastro {

// At most 5 (or 6) significant digits, the shortest text; the exponent form, with at
// least two exponent digits, for more integer digits than that or magnitudes below
// 0.00001.
std::string G5(double v);
std::string G6(double v);
// Rounded to six significant digits and at most two decimals, then written with
// exactly two decimals: 12345.678 gives "12345.70"; more than six integer digits go
// to the exponent form.
std::string Fixed2(double v);

} // namespace kastro
