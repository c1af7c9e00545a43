#pragma once
// The drafting windows in the program: the desktop input box that code without
// windows asks through, the mirror tool's panel and the shape toolbar of the main
// window; start-up registers them once.

namespace kastro {

void RegisterDraftingWindows();

} // namespace kastro
