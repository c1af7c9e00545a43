#pragma once
// What the formula strip shows around a formula: its title and formula index for the
// property the element editor asks for, the size words by a board's orientation, and
// how a clicked dimension word joins the text before the caret.

#include <array>
#include <string>

namespace kastro {

struct TFormulaTitle {
    std::string title;
    // The object's formula index (0 X, 1 Y, 2 Z, 3 height, 4 width, 5 depth, 6..8
    // angles); -1 for a property the editor does not offer.
    int formula = -1;
};

// The title ("D1 Visina =", "D1 X =", "D1 Y Kut =") of the property `index` of a board
// or an element, as the element editor numbers them.
TFormulaTitle FormulaTitleFor(bool board, const std::string& name, int index);

// The size words shown with the X, Y and Z sizes, as indexes into the words height,
// width, depth, thickness (0..3); orientation 3 for anything but a board.
std::array<int, 3> SizeWordsForOrientation(int orientation);

// What a click on a dimension word inserts: the word after "." so that it refers to
// the name before it, or the word alone at the start or after ( ) * + - . /.
// `before` is the character before the caret, 0 at the start of the field.
std::string DimensionInsertion(char32_t before, const std::string& word);

} // namespace kastro
