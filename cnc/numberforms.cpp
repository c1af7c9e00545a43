/*
 * Formats doubles as program text; only the G forms first round to whole thousandths.
 */
#include "cnc/numberforms.h"

#include "foundation/numformat.h"

#include <cmath>

namespace kastro {

double WithoutNoise(double v)
{
    if (!std::isfinite(v) || std::fabs(v) >= 1e12)
        return v;
    const double whole = std::round(v * 1000) / 1000;
    // Rounding -0.0004 gives negative zero, which compares equal to 0; returning a plain 0 keeps
    // the minus sign out of the text.
    return whole == 0 ? 0 : whole;
}

std::string G5(double v)
{
    return FloatGeneral(WithoutNoise(v), 5, 2);
}

std::string G6(double v)
{
    return FloatGeneral(WithoutNoise(v), 6, 2);
}

std::string G7(double v)
{
    return FloatGeneral(WithoutNoise(v), 7, 3);
}

std::string Fixed2(double v)
{
    return FloatToStrF(v, 2, 6, 2);
}

std::string Decimals2(double v)
{
    return FormatFloatMask("####0.00", v);
}

std::string Exponent15(double v)
{
    return FloatExponent(v, 15, 3);
}

} // namespace kastro
