#pragma once
// The program-wide material catalogue's life: made at start for the program folder's
// "ElmTex" root together with the rendering resource context every view shares its
// lists with, freed at the end with that context current, so that the material
// textures are deleted where they live; the context goes with it.

#include <string>

namespace kastro {

// Makes and publishes the catalogue of `programFolder` + "ElmTex" and, where there is
// a window system with OpenGL, the resource context; a catalogue made before is freed
// first.
void OpenProgramMaterialCatalogue(const std::string& programFolder);
// Frees the published catalogue under the resource context (when there is one);
// nothing when none is open.
void FreeProgramMaterialCatalogue();

} // namespace kastro
