#include "cnc/numberforms.h"

#include "foundation/numformat.h"

#include <cmath>

namespace kastro {

std::string G5(double v)
{
    return FloatGeneral(v, 5, 2);
}

std::string G6(double v)
{
    return FloatGeneral(v, 6, 2);
}

double CleanCoordinate(double v)
{
    return std::fabs(v) < 0.0001 ? 0 : v;
}

std::string Coordinate6(double v)
{
    return G6(CleanCoordinate(v));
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
