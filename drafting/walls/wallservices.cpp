/*
 * Hands the project's services three callables that create their object only when called.
 */
#include "drafting/walls/wallservices.h"

#include "drafting/walls/moveandsnap.h"
#include "drafting/walls/smartplace.h"
#include "drafting/walls/walldimensions.h"
#include "model/projectservices.h"

namespace kastro {

void RegisterWallServices()
{
    TProjectServices& services = ProjectServices();
    services.NewWallDimensions = [] { return std::make_unique<TListaKota>(); };
    services.NewMoveAndSnap = [](TElementHolder& holder) { return std::make_unique<TMoveAndSnap>(holder); };
    // The placer lives for this one call, so Asmjer starts at 1 for each element.
    services.SmartPlace = [](TElementHolder& holder, TElement& element) { TSmartPlace(holder).Place(element); };
}

} // namespace kastro
