/*
 * Enters the web service's interface and its types in the registry, all under one namespace.
 */
#include "projectfiles/soapwebservis.h"

#include "projectfiles/soapregistry.h"

namespace kastro {

void RegisterWebServisTypes(TSoapRegistry& registry)
{
    constexpr const char* NameSpace = "urn:Kastrowsdl";
    registry.RegisterInterface({"KastrowsdlPortType", NameSpace, "urn:Kastrowsdl#hello", "UTF-8"});
    for (const char* name : {"Odgovor", "mydata", "Tmydataarray", "VarijableArray", "SetupArray", "Tmyfolder",
                             "Tmyfolderarray"})
        registry.RegisterType({name, name, NameSpace, {}});
    // A trailing underscore exists only in the C++ member; externalNames maps it to the XML name.
    registry.RegisterType({"DataArray", "DataArray", NameSpace, {{"File_", "File"}}});
    registry.RegisterType({"Varijabla", "Varijabla", NameSpace, {{"Type_", "Type"}}});
    registry.RegisterType({"Setup", "Setup", NameSpace, {}});
}

} // namespace kastro
