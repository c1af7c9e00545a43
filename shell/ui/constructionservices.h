#pragma once
// What the shelves, the adders and the drawer wizard ask of the subsystems above
// them: the joints delete the links of a board a shelf layout drops, the project
// window gives the adders its room, the material list the longest piece of a
// board's material, and the element browser's preview view draws the wizard's drawer.
namespace kastro {

// Fills the opening, adder and drawer-preview entries of the construction.
void RegisterConstructionServices();

} // namespace kastro
