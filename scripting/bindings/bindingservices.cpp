/*
 * Hands out one program-wide service table, built on first use.
 */
#include "scripting/bindings/bindingservices.h"

namespace kastro {

TScriptBindingServices& ScriptBindingServices()
{
    static TScriptBindingServices services;
    return services;
}

} // namespace kastro
