#pragma once
// Whether a newly entered position or size formula depends on the value it sets: the
// formula is evaluated on a copy of the object's element before and after that value
// of the copy is raised by 100. A formula that follows its own value would recalculate
// without end.

#include <memory>
#include <string>

namespace kastro {

class TElement;
class TKastroObject;
class TUndoable;

// Which formula is tested: 1 X, 2 Y, 3 Z, 4 height, 5 width, 6 depth (elements only).
enum TFormulaCheckKind { fcX = 1, fcY, fcZ, fcHeight, fcWidth, fcDepth };

class TformulaChecker {
public:
    // True when the formula does not depend on the value it sets; otherwise shows
    // "Formula :", the formula and the endless-loop message, and returns false.
    static bool CheckFormula(int kind, const std::string& formula, TKastroObject* object);

private:
    TformulaChecker(int kind, const std::string& formula, TKastroObject* object);
    ~TformulaChecker();
    bool Passes();
    // Clears the copy's formula of the kind and raises its value by 100.
    void ApplyTestChange();

    float oldcalc = 0, newcalc = 0;
    std::string FFormula;
    TKastroObject* Objekt;
    TElement* Parento = nullptr;
    TKastroObject* OCopy = nullptr;
    std::unique_ptr<TUndoable> PCopy;
    int Ftip;
};

} // namespace kastro
