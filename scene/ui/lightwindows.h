#pragma once
// Registers the light, sun and lamp list windows as the scene's tool windows, and the
// lamp elements' light.

namespace kastro {

void RegisterLightWindows();

} // namespace kastro
