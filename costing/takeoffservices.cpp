#include "costing/takeoffservices.h"

#include "costing/takeoff.h"
#include "model/element.h"
#include "model/modelservices.h"
#include "model/projectservices.h"

namespace kastro {

void InstallTakeOffServices()
{
    const auto area = [](TElement& element) { return ElementTakeOffArea(&element); };
    ProjectServices().ElementAreaFunc = area;
    ModelServices().ElementArea = area;
}

} // namespace kastro
