#pragma once
// Fills the project's entries of the walls subsystem at start-up: the rows' dimension
// lines, the move-and-snap tool and smart placement of new elements.

namespace kastro {

void RegisterWallServices();

} // namespace kastro
