/*
 * Registers the front classes first, then gives ProjectServices a copy function that passes source
 * and parent on to TelementFactory::GetKopija.
 */
#include "construction/carcass/carcassservices.h"

#include "construction/carcass/elementfactory.h"
#include "construction/carcass/fronts.h"
#include "model/projectservices.h"

namespace kastro {

void RegisterCarcassConstruction()
{
    RegisterFrontClasses();
    ProjectServices().GetKopija = [](TElement& source, TKastroObject& parent) {
        return TelementFactory::GetKopija(&source, &parent);
    };
}

} // namespace kastro
