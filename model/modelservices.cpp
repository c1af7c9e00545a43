/*
 * Holds the program's single service table, built on the first call.
 */
#include "model/modelservices.h"

namespace kastro {

TModelServices& ModelServices()
{
    static TModelServices services;
    return services;
}

} // namespace kastro
