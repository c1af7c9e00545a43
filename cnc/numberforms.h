#pragma once
// The number forms of machine programs and drawings: "." as the decimal separator,
// no thousands separator, halves away from zero.

#include <string>

namespace kastro {

// A millimetre value of a program at whole thousandths: Single arithmetic over a
// board leaves noise below that (8.999939 for 9, 761.0001 for 761) which no machine
// can tell from the whole value, so it never reaches a program; near 0 (what a mirror
// leaves of a point on the far edge) that is 0, never a "-0.0000238" off the board.
double WithoutNoise(double v);
// At most 5, 6 (or 7) significant digits of the value without noise, the shortest
// text; the exponent form, with at least two (for G7 three) exponent digits, for
// more integer digits than that or magnitudes below 0.00001.
std::string G5(double v);
std::string G6(double v);
std::string G7(double v);
// Rounded to six significant digits and at most two decimals, then written with
// exactly two decimals: 12345.678 gives "12345.70"; more than six integer digits go
// to the exponent form.
std::string Fixed2(double v);
// The pattern "####0.00": exactly two decimals, at least one integer digit, a minus
// sign for a negative value, however many integer digits it has.
std::string Decimals2(double v);
// The exponent form with fifteen significant digits and a signed exponent of at
// least three digits: 12.5 gives "1.25000000000000E+001".
std::string Exponent15(double v);

} // namespace kastro
