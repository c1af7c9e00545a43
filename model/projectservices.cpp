/*
 * Holds the single table of subsystem callbacks, created on first use and returned by reference,
 * so entries filled in later are seen by all callers.
 */
#include "model/projectservices.h"

namespace kastro {

TProjectServices& ProjectServices()
{
    static TProjectServices services;
    return services;
}

} // namespace kastro
