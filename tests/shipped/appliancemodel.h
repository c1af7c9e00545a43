#pragma once
// The appliance model the program folder ships in Modeli/, so that "Ucitaj aparat" has
// one to offer: a dishwasher for a 600 mm opening, written as a Wavefront OBJ with its
// material library in millimetres, which the model browser lists and imports.

#include <filesystem>

namespace kastro::shipped {

// Writes "<folder>/Aparati/Perilica posuda 60.obj" and its ".mtl" (folders made).
void WriteApplianceModel(const std::filesystem::path& modelFolder);

} // namespace kastro::shipped
