#pragma once
// The names a prepared formula parser knows before it asks: an element's own sizes
// and the attributes of its parts (N.x, N.Visina, N.S ...). Each stands for the
// part's formula text when it has one, else for its value when the part was added.
// A formula uses few of them, so each is looked up when a text first uses it.

#include "foundation/expressionparser.h"

#include <absl/container/flat_hash_map.h>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kastro {

class TElement;
class TKastroObject;
class Tdaska;

// The formula values of an element's parts while its child elements recalculate:
// each part formula that depends only on the element's names is evaluated once in
// that pass, by the first child that needs it, and the others take its value. One
// pass per element and thread; parsers prepared for the element find it.
class TChildFormulaValues {
public:
    explicit TChildFormulaValues(const TElement& element);
    ~TChildFormulaValues();
    TChildFormulaValues(const TChildFormulaValues&) = delete;
    TChildFormulaValues& operator=(const TChildFormulaValues&) = delete;

    // The pass of the element on this thread, if one runs.
    static TChildFormulaValues* Of(const TElement& element);
    // By formula name: every parser prepared for the element resolves a name alike.
    bool Find(std::string_view name, double& value) const;
    void Keep(std::string_view name, double value);

private:
    const TElement& element_;
    absl::flat_hash_map<std::string, double> values_;
};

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
    // Every board (AddBoard) and then every child element (AddElement) of the element,
    // each looked up by its name when a formula first uses it and taken as it is then;
    // `early` (one of them) is taken now, as it changes while its formulas run.
    void AddChildrenOf(const TElement& element, const TKastroObject* early = nullptr);
    // The names of a board's own evaluation: its position, thickness and height, its
    // element's sizes and the other boards of its element.
    void AddBoardSiblings(const TKastroObject& object);

    bool FindValue(std::string_view name, double& value) const override;
    bool FindFormula(std::string_view name, std::string& formula) const override;
    bool FindKeptValue(std::string_view name, double& value) const override;
    void KeepValue(std::string_view name, double value) const override;

private:
    // Which names a part has: the word tables of formulanames.cpp.
    enum class Words { ElementSizes, BoardSizes, Board, Element, Position, OwnBoard, Sibling };
    struct Part;

    // The slots of valueOnlySlots (bits by formula index) stand for their values.
    Part& AddPart(const TKastroObject& object, Words words, unsigned valueOnlySlots = 0);
    static Part MakePart(const TKastroObject& object, Words words, unsigned valueOnlySlots);
    static Part MakeChildPart(const TKastroObject& child);
    // The parts a name can belong to, in the order they were defined: the parts added,
    // then the children of the element that have the name's text before one of its dots.
    void CandidateParts(std::string_view name, std::vector<const Part*>& out) const;
    const Part& ChildPart(const TKastroObject& child) const;
    // Calls visit(word, slot, aliasOf) for each name of the part in the order the
    // names are defined, until it returns true.
    template <typename Visit>
    static bool ForEachName(const Part& part, Visit visit);

    std::vector<Part> parts_;
    const TElement* children_ = nullptr;
    // The children's pass of the element whose names these are, while it runs.
    TChildFormulaValues* kept_ = nullptr;
    // The children's parts in the order they were made, which is the order they go in.
    mutable std::vector<std::unique_ptr<Part>> childPartList_;
    mutable absl::flat_hash_map<const TKastroObject*, const Part*> childParts_;
};

} // namespace kastro
