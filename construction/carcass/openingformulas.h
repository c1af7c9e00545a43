#pragma once
// Formulas that tie something placed into an opening to the opening's bounding
// objects (MinMaxObj: left, right, top, bottom), with the program-wide overlap kinds
// and Z offset of FrontOverlap: the pieces the drawer wizard builds from, and the
// fitting of an element or a board into the opening.

#include <string>

namespace kastro {

class TKastroObject;
class Tdaska;

// The object's name; empty for none.
std::string GetBoardName(const TKastroObject* object);

// Edge-band slots 0..3 of the board whose flag is set get the band of that material
// and are switched on; the bands then take the board's material as decor. Nothing
// for no board or a negative material.
void SetBoardEdgeBands(Tdaska* board, int material, bool left, bool right, bool front, bool back);

// The overlap of each boundary (text and value) and the opening's left edge.
struct TOpeningBounds {
    std::string LeftText, RightText, SideText, BottomText, TopText, LeftXText;
    double LeftValue = 0, RightValue = 0, BottomValue = 0, TopValue = 0, LeftX = 0;
};
TOpeningBounds GetOpeningBounds();

// The width of one of `count` fronts side by side in the opening: the part without
// the door gaps, and the whole formula. `extra` is subtracted unless it starts with
// a sign.
struct TOpeningWidth {
    std::string WidthPart, Result;
};
TOpeningWidth GetOpeningWidthFormula(const std::string& extra, int count);

// Gaps around an inserted object (millimetres); with useDefaults the door gaps of
// the program defaults are taken instead.
struct TOpeningGaps {
    double Left = 0, Right = 0, Top = 0, Bottom = 0, Between = 0;
};
// Above and below copy `index` (1 to count) of a stack: the outer gaps at the stack's
// ends, half the gap between copies (to 0.01) inside it.
struct TCopyGaps {
    double Top = 0, Bottom = 0;
};
TCopyGaps CopyGaps(const TOpeningGaps& gaps, int count, int index);

// Placement modes: 0 position and size both ways, 1 X only, 2 Y only, 3 X and width,
// 4 Y and height.
enum TInsertMode { imAll, imX, imY, imXWidth, imYHeight };

// Fits the object (an element or a board), copy `index` of `count`, into the opening
// by formulas; each formula is set only when the formula checker accepts it. Along a
// diagonal (flag set) the width runs between the two edges and the object turns.
// False, with nothing set, for no object.
bool InsertElementIntoOpening(TKastroObject* object, int count, int index, int mode, bool diagonal,
                              const TOpeningGaps& gaps, bool useDefaults);

} // namespace kastro
