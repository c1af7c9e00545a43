#include "drafting/sketch/sketchservices.h"

#include "drafting/sketch/plane.h"
#include "model/projectservices.h"

namespace kastro {

void RegisterSketchServices()
{
    ProjectServices().NewPlaneCollection = [](TElementHolder&) { return std::make_unique<TPlaneCollection>(); };
}

} // namespace kastro
