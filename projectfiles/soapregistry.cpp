/*
 * Keeps SOAP interfaces and types by name, where a repeated name replaces the earlier entry.
 * RegisterSoapInterfaces fills the one shared registry and must run before lookups, since unknown
 * names give null or an empty action.
 */
#include "projectfiles/soapregistry.h"

#include "projectfiles/soapkastro.h"
#include "projectfiles/soapwebservis.h"

#include <mutex>

namespace kastro {

void TSoapRegistry::RegisterInterface(TInvokableInterface entry)
{
    // Copied first, because the move below may empty the entry's name.
    const std::string key = entry.name;
    interfaces_[key] = std::move(entry);
}

void TSoapRegistry::RegisterType(TRemotableType entry)
{
    const std::string key = entry.className;
    types_[key] = std::move(entry);
}

const TInvokableInterface* TSoapRegistry::Interface(const std::string& name) const
{
    const auto it = interfaces_.find(name);
    return it == interfaces_.end() ? nullptr : &it->second;
}

const TRemotableType* TSoapRegistry::Type(const std::string& className) const
{
    const auto it = types_.find(className);
    return it == types_.end() ? nullptr : &it->second;
}

std::string TSoapRegistry::ActionFor(const std::string& interfaceName, const std::string& operation) const
{
    const TInvokableInterface* entry = Interface(interfaceName);
    if (!entry)
        return {};
    // A copy, so the stored pattern keeps its placeholder for the next operation.
    std::string action = entry->soapAction;
    constexpr std::string_view Placeholder = "%operationName%";
    if (const std::size_t at = action.find(Placeholder); at != std::string::npos)
        action.replace(at, Placeholder.size(), operation);
    return action;
}

TSoapRegistry& SoapRegistry()
{
    static TSoapRegistry registry;
    return registry;
}

void RegisterSoapInterfaces()
{
    static std::once_flag once;
    // Threads arriving together wait until the registry is filled; if filling throws, the next
    // call tries again.
    std::call_once(once, [] {
        RegisterKastroSoapTypes(SoapRegistry());
        RegisterWebServisTypes(SoapRegistry());
    });
}

} // namespace kastro
