/*
 * Runs a fresh take-off over one element for its area; anything but an element gives 0.
 */
#include "costing/takeoff.h"
#include "model/element.h"

namespace kastro {

double ElementTakeOffArea(TKastroObject* object)
{
    auto* element = dynamic_cast<TElement*>(object);
    if (!element)
        return 0;
    TUtrosak takeOff(false);
    takeOff.GenerirajPotroseno(element, true, 1);
    return takeOff.GetPovrsina();
}

} // namespace kastro
