/*
 * Looks up the current size words and turns numbers into the text that the builders join into
 * formulas.
 */
#include "construction/carcass/carcasswords.h"

#include "foundation/numtext.h"
#include "foundation/varmultinames.h"

#include <cmath>

namespace kastro {

TSizeWords SizeWords()
{
    // The words are looked up again on each call. Their order must match the fields of TSizeWords,
    // which the braces fill by position.
    TVarMuliNamesSystem& names = SystemVarNames();
    return {names.GetFirstName("VISINA"),        names.GetFirstName("SIRINA"),
            names.GetFirstName("DUBINA"),        names.GetFirstName("DEBLJINA"),
            names.GetFirstName("visina_nogica"), names.GetFirstName("Polica_uza"),
            names.GetFirstName("BOKOVI")};
}

std::string ValueText(double value)
{
    return FloatToText(value, 15);
}

std::string WholeNumberText(double value)
{
    return std::to_string(std::llround(value));
}

double RoundHalfEven(double value)
{
    return std::nearbyint(value);
}

} // namespace kastro
