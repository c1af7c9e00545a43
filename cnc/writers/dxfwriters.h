#pragma once
// Start-up registration of the drawing writers and the custom ISO writer: the
// factories of "AutoCadR12 (2D)", "TwinCam", "CUSTOM ISO", "EnRoute" and "RouterCad",
// and the panel writers' entry of the run dispatch.

namespace kastro {

void RegisterDxfWriters();

} // namespace kastro
