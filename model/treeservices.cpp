/*
 * Holds the one shared service table, built on first use.
 */
#include "model/treeservices.h"

namespace kastro {

TTreeServices& TreeServices()
{
    static TTreeServices services;
    return services;
}

} // namespace kastro
