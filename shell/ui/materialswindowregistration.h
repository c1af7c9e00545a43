#pragma once
// What the materials window asks of the program above it: the material kinds and
// applied materials the reports' searches find, and the open project's room.
namespace kastro {

// Fills the materials window's kinds, current uses and room.
void RegisterMaterialsWindowHooks();

} // namespace kastro
