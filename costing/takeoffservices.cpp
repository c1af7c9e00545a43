/*
 * Connects the take-off's price calculator to the project and the cabinet model by storing
 * callbacks in their service tables. All the callbacks share one calculator.
 */
#include "costing/takeoffservices.h"

#include "costing/izracuncijena.h"
#include "model/element.h"
#include "model/modelservices.h"
#include "model/projectservices.h"

namespace kastro {

void InstallTakeOffServices()
{
    std::shared_ptr<IIzracunCijena>& callbacks = IzracunCijena();
    // A calculator that is already set is kept, so a repeated call only stores the callbacks
    // again.
    if (!callbacks)
        callbacks = std::make_shared<TIzracunCijena>();
    const std::shared_ptr<IIzracunCijena> price = callbacks;
    // The callback holds its own shared pointer, so the calculator lives as long as the callback
    // does, even if the global pointer is later replaced.
    const auto area = [price](TElement& element) { return price->PGetElementPovrsina(&element); };
    ProjectServices().ElementAreaFunc = area;
    TModelServices& model = ModelServices();
    model.ElementArea = area;
    model.GlobalVarsValue = [price](TElement& element, int index) {
        return price->GetGlobalVarsValueProc(&element, index);
    };
    model.ElementPrice = [price](TElement& element, int kind) { return price->PGetElementCijena(&element, kind); };
    model.EdgeBandTakeOff = [price](TElement& element, int bandType, bool asPrice) {
        return asPrice ? price->PGeCijenaTrakePoTipu(&element, bandType) : price->PGeDuljinaTrakePoTipu(&element, bandType);
    };
}

} // namespace kastro
