#pragma once
// The program-wide material list behind the boards' catalogue entries: each board
// reads its material's kind, grain, categories, price rows and accompanying hardware
// from it (also for the formula words of its material's categories), and runs the
// material, thickness and edge-band checks against it.

namespace kastro {

void RegisterBoardMaterialCatalogue();

} // namespace kastro
