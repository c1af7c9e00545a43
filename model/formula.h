#pragma once
// The object formula evaluator: position and size formulas of boards and elements,
// evaluated in the object's context. Names the parser does not know are the
// variables of the object and, unless FNoParent is set, of its ancestors.

#include <string>

namespace kastro {

class TKastroObject;

class TFormula {
public:
    // 0 for an empty text.
    double Calc(const std::string& text, TKastroObject* object);
    // A new parser for the text; "NAN", "INF" and errors give 0.
    double DoNewParser(const std::string& text, TKastroObject* object);

    bool FNoParent = false;
};

} // namespace kastro
