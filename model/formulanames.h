#pragma once
// The names a prepared formula parser knows before it asks: an element's own sizes
// and the attributes of its parts (N.x, N.Visina, N.S ...), each defined as the part's
// formula text when it has one, else as its current value.

namespace kastro {

class TElement;
class TKastroObject;
class TMyExpressionParser;
class Tdaska;

// "Visina", "V", "ŠIRINA", "SIRINA", "Š", the depth words and every height, width
// and depth alias. Board formulas (Calc1) know the depth as "D" and the width
// without "S"; element parsers know "S" and the depth as "DU".
void DefineSizeNames(TMyExpressionParser& parser, double height, double width, double depth, bool boardFormulas);
void DefineBoardNames(TMyExpressionParser& parser, Tdaska& board);
// A locked size is its value, not its formula.
void DefineElementNames(TMyExpressionParser& parser, TElement& element);
// The names of a board's own evaluation: its position, thickness and height, its
// element's sizes and the other boards of its element.
void DefineBoardSiblingNames(TMyExpressionParser& parser, TKastroObject& object);

} // namespace kastro
