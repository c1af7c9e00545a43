/*
 * Holds the one services record, created empty on first use.
 */
#include "scripting/scripthostservices.h"

namespace kastro {

TScriptHostServices& ScriptHostServices()
{
    static TScriptHostServices services;
    return services;
}

} // namespace kastro
