#pragma once
// How board material textures use their normal maps; set from the settings' BumpMode
// at start-up and read by the material catalogue when it binds a texture.

namespace kastro {

extern int BoardTextureBumpMode;

} // namespace kastro
