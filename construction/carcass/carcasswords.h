#pragma once
// The words and numbers that the builders write into formulas: the first names of
// the size system variables, the default part names of the language, and numbers as
// the program writes them ("." as separator).

#include "foundation/nametables.h"

#include <string>

namespace kastro {

// The size words (first names of "VISINA", "SIRINA", "DUBINA", "DEBLJINA") and the
// variable names a carcass adds, as the system variable table names them now.
struct TSizeWords {
    std::string V, S, D, DE;
    std::string LegHeight, NarrowShelf, Arms;  // "visina_nogica", "Polica_uza", "BOKOVI"
};
TSizeWords SizeWords();

// The default name of a part, as the language names it now.
inline const std::string& PartName(PartNameKey key)
{
    return DefaultPartNames[key];
}

// General format, up to 15 significant digits; a single-precision default keeps its
// rounding (12.3f gives "12.3000001907349").
std::string ValueText(double value);
// A whole number without separators or exponent (halves away from zero).
std::string WholeNumberText(double value);
// Rounded to a whole number, halves to the even neighbour.
double RoundHalfEven(double value);

} // namespace kastro
