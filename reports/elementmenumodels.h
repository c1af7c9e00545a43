#pragma once
// The model catalogue's part of the element library menu: the project's work models
// with their used element kinds and the kinds' items.

#include "foundation/elementmenu.h"

#include <vector>

namespace kastro {

// None when the catalogue is missing, holds no models or its system is off.
std::vector<TMenuWorkModel> LibraryMenuWorkModels();

// Makes it the library menu's model source.
void RegisterLibraryMenuModels();

} // namespace kastro
