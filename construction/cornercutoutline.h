#pragma once
// The outline of a board lying across a corner at 45 degrees: its four corners cut
// off along the arms of the corner carcass. The cuts are the outline variables PT1X
// (near the start) and PT3X (near the end) with PT2X = L - PT1X and PT4X = L - PT3X;
// a board cut alike at both ends names PT1X for both.

#include <string>

namespace kastro {

class Tdaska;

// Fixed notation with two decimals, padded with blanks on the left to the width
// (what the outline variables hold).
std::string PaddedFixed(double value, std::size_t width);

// Adds the variables and sets the six points of the main outline. pt3 empty: cut
// at both ends by PT1X.
void SetCornerCutOutline(Tdaska& board, const std::string& pt1, const std::string& pt3);

} // namespace kastro
