#pragma once
// What the carcass construction gives the rest of the program at start-up.

namespace kastro {

// Registers the front and handle element classes for the file readers and lets the
// selection copy child elements through the element factory.
void RegisterCarcassConstruction();

} // namespace kastro
