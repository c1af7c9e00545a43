// Recalculation of an element's formulas: the synchronous one of a subtree, the full
// one the queue runs, and a child element's own formulas in its parent's context.

#include "foundation/log.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/formula.h"
#include "model/formulanames.h"
#include "model/potrosni.h"
#include "model/recalcqueue.h"

#include <exception>

namespace kastro {

namespace {

void LogSwallowed(const TElement& element, const char* what)
{
    LogError(std::string("Recalculation of ") + element.getNamePath("/", 0) + " stopped: " + what);
}

// The element's boards with a parser prepared for the element.
void UpdateBoards(TElement& element)
{
    // Leaving early spares an element without boards the cost of preparing a parser; otherwise one
    // parser serves all its boards.
    if (element.ChildDaska().Count() == 0)
        return;
    TFormula formula;
    formula.PrepareParser(&element);
    for (int i = 0; i < element.ChildDaska().Count(); ++i)
        static_cast<Tdaska*>(element.ChildDaska().Item(i))->UpdateFormula(formula);
}

// Runs the subtree's recalculation; a failure stops only this subtree and is logged.
template <typename Recalc>
void Guarded(TElement& element, Recalc recalc)
{
    // Each child element runs its own guard, so a failure deep in the tree ends there and the
    // siblings and parents still get calculated.
    try {
        recalc();
    } catch (const std::exception& e) {
        // The exception has skipped the decrement at the end of RecalcFormula, so the counter is
        // put back by hand.
        element.REFRESH_COUNT = 0;
        LogSwallowed(element, e.what());
    } catch (...) {
        element.REFRESH_COUNT = 0;
        LogSwallowed(element, "unknown error");
    }
}

} // namespace

void TElement::RecalcFormula(TKastroObject* caller)
{
    if (!RecalcEnabled || !RecalcFromTop())
        return;
    Guarded(*this, [&] {
        ++REFRESH_COUNT;
        // A top element has no parent context, so its own position, size and angle formulas are
        // not calculated in this pass.
        if (Parent())
            RecalcOwnFormula();
        UpdateBoards(*this);
        TChildFormulaValues pass(*this);
        // Leaving out the caller keeps a child's change from coming back to it; AfterSizeChange,
        // for one, has recalculated the child before it calls the parent.
        for (int i = 0; i < ElmList().Count(); ++i)
            if (TKastroObject* child = ElmList().Item(i); child != caller)
                child->RecalcFormula(this);
        --REFRESH_COUNT;
    });
}

// Same order as RecalcFormula, but without its entry tests and without touching REFRESH_COUNT.
// RecalcOwnFormula still tests RecalcEnabled for itself.
void TElement::DoThredRecalcFormula(TKastroObject* caller)
{
    Guarded(*this, [&] {
        if (Parent())
            RecalcOwnFormula();
        UpdateBoards(*this);
        TChildFormulaValues pass(*this);
        for (int i = 0; i < ElmList().Count(); ++i)
            if (TKastroObject* child = ElmList().Item(i); child != caller)
                child->DoThredRecalcFormula(this);
    });
}

void TElement::RecalcOwnFormula()
{
    if (!RecalcEnabled)
        return;
    TFormula formula;
    TKastroObject* parent = ParentObject();
    if (auto* parentElement = dynamic_cast<TElement*>(parent)) {
        formula.PrepareParser(parentElement, this);
    } else if (auto* board = dynamic_cast<Tdaska*>(parent)) {
        // A board is no naming context of its own, so the parser takes the element that holds the
        // board and then adds this element's names.
        formula.PrepareParser(board->ParentElement());
        formula.AddElementNames(*this);
    } else {
        formula.PrepareParser(this);
    }
    // Positions first, then height, depth, width, then the angles.
    static constexpr int order[] = {fiX, fiY, fiZ, fiH, fiD, fiS, fiKX, fiKY, fiKZ};
    // Each result is stored before the next text is calculated. An empty text leaves the present
    // value as it is.
    for (int index : order) {
        const std::string& text = GetFormula(index);
        if (!text.empty())
            ApplyOwnValue(index, formula.Calc2(text, this));
    }
    Potrosni()->SetAcceptableAccessories(nullptr);
    TransformChanged();
}

// Sizes go through the SetF setters, which round and respect locks but do not start a
// recalculation as SetVisina and its fellows do. Unchanged sizes are skipped, so anchored parts
// get no empty update.
void TElement::ApplyOwnValue(int index, double value)
{
    switch (index) {
    case fiX:
    case fiY:
    case fiZ:
        StorePosition(index == fiX ? FXpos : index == fiY ? FyPos : FzPos, value);
        break;
    case fiH:
        if (value != Visina())
            SetFvisina(value);
        break;
    case fiS:
        if (value != Sirina())
            SetFsirina(value);
        break;
    case fiD:
        if (value != Dubina())
            SetFdubina(value);
        break;
    default:
        // The subtraction turns the formula index into the angle number 0, 1 or 2, so the three
        // angle indexes must stay consecutive. The base class call bypasses TElement::SetKut with
        // its change marks.
        TKastroObject::SetKut(index - fiKX, value);
    }
}

void TElement::SetFormula(int index, const std::string& value)
{
    if (index < 0 || index >= FormulaCount)
        return;
    // The text is kept even when recalculation is off or the text is empty; only the calculation
    // is skipped then.
    SetFormulaText(index, value);
    if (!RecalcEnabled || value.empty())
        return;
    ApplyFormulaValue(index, ProgramFormula().Calc(value, this));
}

} // namespace kastro
