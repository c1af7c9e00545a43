#pragma once
// The element library behind the main window and the project window: "Ucitaj element
// ..." keeps the element browser open for inserts into the open project, "Ucitaj
// aparat" inserts one appliance model, the context menu picks one element of a kind,
// and the element readers ask for a model file an element names but the library lacks.

namespace kastro {

void RegisterLibraryCommands();

} // namespace kastro
