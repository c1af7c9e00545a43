#pragma once
// The program-wide material catalogue's life: made at start for the program folder's
// "ElmTex" root, freed at the end with the rendering resource context current, so
// that the material textures are deleted in the context every view shares them from.

#include <string>

namespace kastro {

// Makes and publishes the catalogue of `programFolder` + "ElmTex"; a catalogue made
// before is freed first.
void OpenProgramMaterialCatalogue(const std::string& programFolder);
// Frees the published catalogue under the resource context (when there is one);
// nothing when none is open.
void FreeProgramMaterialCatalogue();

} // namespace kastro
