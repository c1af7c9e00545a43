#pragma once
// The drafting windows in the program: the desktop input box that code without
// windows asks through, the mirror tool's panel, the shape toolbar and the wall
// picker and wall list of the main window, and the project window's room views;
// start-up registers them once.

namespace kastro {

void RegisterDraftingWindows();
// The wall picker and the wall list that shows the row it picks (part of the above).
void RegisterWallFrames();

} // namespace kastro
