#pragma once
// Reading the program settings at start-up, before any window exists.

namespace kastro {

// Makes the program-wide settings (WConfig) from System/Kastro.ini, with the program
// folder as the sheet-material folder, and hands the drawing settings on: the bump
// mode to board textures and the collision box colour and transparency to new
// bounding boxes.
void LoadSettings();

} // namespace kastro
