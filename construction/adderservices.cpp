/*
 * Holds the one service table, built on the first call.
 */
#include "construction/adderservices.h"

namespace kastro {

TAdderServices& AdderServices()
{
    static TAdderServices services;
    return services;
}

} // namespace kastro
