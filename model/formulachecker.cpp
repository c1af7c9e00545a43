/*
 * Detects a formula that depends on the very value it is meant to set. Passes evaluates it on a
 * part inside a duplicate of the parent element, lets ApplyTestChange shift that value by 100, and
 * evaluates again. Differing results mean a loop, which CheckFormula reports. Working on the
 * duplicate keeps the shift out of the real model.
 */
#include "model/formulachecker.h"

#include "foundation/messagetexts.h"
#include "foundation/useralerts.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/formula.h"

namespace kastro {

TformulaChecker::TformulaChecker(int kind, const std::string& formula, TKastroObject* object)
    : FFormula(formula), Objekt(object), Ftip(kind)
{
}

TformulaChecker::~TformulaChecker() = default;

bool TformulaChecker::CheckFormula(int kind, const std::string& formula, TKastroObject* object)
{
    if (TformulaChecker(kind, formula, object).Passes())
        return true;
    ShowMessage("Formula :\n" + formula + "\n" + MSG_Endless_Loop);
    return false;
}

bool TformulaChecker::Passes()
{
    if (!dynamic_cast<Tdaska*>(Objekt) && !dynamic_cast<TElement*>(Objekt))
        return true;
    Parento = dynamic_cast<TElement*>(Objekt->ParentObject());
    if (!Parento)
        return true;
    // The position in the flat list links original and copy: the same index picks the matching
    // part in the duplicate, provided both list their parts in the same order.
    const int index = Parento->GetMyObjectIndex(Objekt);
    PCopy = Parento->NapraviDuplikat();
    auto* parentCopy = dynamic_cast<TElement*>(PCopy.get());
    OCopy = parentCopy ? dynamic_cast<TKastroObject*>(parentCopy->GetMyObject(index)) : nullptr;
    if (!OCopy)
        return true;
    TFormula evaluator;
    oldcalc = float(evaluator.Calc(FFormula, OCopy));
    ApplyTestChange();
    newcalc = float(evaluator.Calc(FFormula, OCopy));
    // A result that goes from 610 to 710 along with the shifted value fails; one that stays at 600
    // passes.
    return oldcalc == newcalc;
}

void TformulaChecker::ApplyTestChange()
{
    // The part's own formula is emptied before the value is moved, so that the shifted value
    // stands on its own.
    const bool isElement = dynamic_cast<TElement*>(OCopy) != nullptr;
    TKastroObject& o = *OCopy;
    switch (Ftip) {
    case fcX: o.SetFormula(fiX, {}); o.SetXPos(o.XPos() + 100); break;
    case fcY: o.SetFormula(fiY, {}); o.SetYPos(o.YPos() + 100); break;
    case fcZ: o.SetFormula(fiZ, {}); o.SetZPos(o.ZPos() + 100); break;
    case fcHeight: o.SetFormula(fiH, {}); o.SetVisina(o.Visina() + 100); break;
    // An element's width formula is its S formula, a board's its D formula.
    case fcWidth: o.SetFormula(isElement ? fiS : fiD, {}); o.SetSirina(o.Sirina() + 100); break;
    case fcDepth:
        if (isElement) {
            o.SetFormula(fiD, {});
            o.SetDubina(o.Dubina() + 100);
        }
        break;
    // With nothing changed both results agree and the formula passes.
    default: break;
    }
}

} // namespace kastro
