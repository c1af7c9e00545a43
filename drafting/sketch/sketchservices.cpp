/*
 * Installs the factory that makes a new plane collection per call and loads the default style at
 * once, so SystemFolder must already be set.
 */
#include "drafting/sketch/sketchservices.h"

#include "drafting/sketch/kotastyle.h"
#include "drafting/sketch/plane.h"
#include "foundation/folders.h"
#include "model/projectservices.h"

namespace kastro {

void RegisterSketchServices()
{
    ProjectServices().NewPlaneCollection = [](TElementHolder&) { return std::make_unique<TPlaneCollection>(); };
    LoadDefaultKotaStyle(SystemFolder + "DefKotaText.dat");
}

} // namespace kastro
