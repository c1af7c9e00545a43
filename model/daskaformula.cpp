// The board's side of an element recalculation.

#include "model/daska.h"
#include "model/formula.h"

namespace kastro {

// Each result is applied before the next formula is evaluated, so order matters. A setter runs
// only when the value differs, which spares an unchanged board the recalculation that the setters
// start.
void Tdaska::UpdateFormula(TFormula& formula)
{
    for (int index = 0; index < FormulaCount; ++index) {
        const std::string& text = GetFormula(index);
        if (text.empty())
            continue;
        const double value = formula.Calc2(text, this);
        switch (index) {
        case fiX: if (value != XPos()) SetXPos(value); break;
        case fiY: if (value != YPos()) SetYPos(value); break;
        case fiZ: if (value != ZPos()) SetZPos(value); break;
        case fiH: if (value != Visina()) SetFvisina(value); break;
        case fiS: if (value != Sirina()) SetFsirina(value); break;
        case fiD: if (value != GetDebljina()) SetDebljina(value); break;
        // The other indexes are angles counted from fiKX, so fiKX itself becomes axis 0.
        default: if (value != GetKut(index - fiKX)) SetKut(index - fiKX, value);
        }
    }
}

} // namespace kastro
