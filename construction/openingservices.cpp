/*
 * Holds the program-wide entries in a local static, built on first use.
 */
#include "construction/openingservices.h"

namespace kastro {

TOpeningServices& OpeningServices()
{
    static TOpeningServices services;
    return services;
}

} // namespace kastro
