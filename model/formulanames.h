#pragma once
// The names a prepared formula parser knows before it asks: an element's own sizes
// and the attributes of its parts (N.x, N.Visina, N.S ...). Each stands for the
// part's formula text when it has one, else for its value when the part was added.
// A formula uses few of them, so each is looked up when a text first uses it.

#include "foundation/expressionparser.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kastro {

class TElement;
class TKastroObject;
class Tdaska;

class TFormulaNames : public TExprNameSource {
public:
    // Room for that many parts (sizes, boards and elements) added at once.
    explicit TFormulaNames(std::size_t parts = 0);
    ~TFormulaNames() override;

    // "Visina", "V", "ŠIRINA", "SIRINA", "Š", the depth words and every height, width
    // and depth alias. Board formulas (Calc1) know the depth as "D" and the width
    // without "S"; element parsers know "S" and the depth as "DU".
    void AddSizes(double height, double width, double depth, bool boardFormulas);
    void AddBoard(const Tdaska& board);
    // A locked size is its value, not its formula.
    void AddElement(const TElement& element);
    // The names of a board's own evaluation: its position, thickness and height, its
    // element's sizes and the other boards of its element.
    void AddBoardSiblings(const TKastroObject& object);

    bool FindValue(std::string_view name, double& value) const override;
    bool FindFormula(std::string_view name, std::string& formula) const override;

private:
    // Which names a part has: the word tables of formulanames.cpp.
    enum class Words { ElementSizes, BoardSizes, Board, Element, Position, OwnBoard, Sibling };
    struct Part;

    // The slots of valueOnlySlots (bits by formula index) stand for their values.
    Part& AddPart(const TKastroObject& object, Words words, unsigned valueOnlySlots = 0);
    // Calls visit(word, slot, aliasOf) for each name of the part in the order the
    // names are defined, until it returns true.
    template <typename Visit>
    static bool ForEachName(const Part& part, Visit visit);

    std::vector<Part> parts_;
};

} // namespace kastro
