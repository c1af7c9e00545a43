#pragma once
// Fills the project's entries of the sketch subsystem at start-up: each project gets
// its drawing-plane collection, and the dimension style saved by the user is loaded.

namespace kastro {

void RegisterSketchServices();

} // namespace kastro
