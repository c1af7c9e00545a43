#pragma once
// The program-wide material list as the rendering engine asks for it: meshes and
// faces bind their materials and read texture sizes and normal maps through it. It is
// registered with the engine while a program-wide catalogue exists.

namespace kastro {

class TMaterialCatalogue;

const TMaterialCatalogue* MaterialListRenderCatalogue();

} // namespace kastro
