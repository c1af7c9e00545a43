#pragma once
// The font families the user may pick for texts drawn by the program.

#include <string>
#include <vector>

namespace kastro {

// Appends the families of the scalable fonts installed, sorted, leaving out a name
// equal (letter case ignored) to the one added just before.
void GetFontNames(std::vector<std::string>& names);

} // namespace kastro
