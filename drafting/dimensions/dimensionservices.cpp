#include "drafting/dimensions/dimensionservices.h"

#include "drafting/dimensions/kastromark.h"
#include "drafting/dimensions/kotasystem.h"
#include "model/element.h"
#include "model/modelservices.h"

namespace kastro {

void RegisterElementDimensions()
{
    TModelServices& services = ModelServices();
    services.NewKotaSystem = [](TKastroObject& owner) { return std::make_unique<TkotaSystem>(&owner); };
    services.NewMark = [](TKastroObject& owner) { return std::make_unique<TKastroMark>(&owner); };
    // An element's copy has its boards and child elements by now: its rows bind to them.
    services.CopyDimensions = [](const TElement& source, TElement& copy) { copy.CopyKota(source); };
}

} // namespace kastro
