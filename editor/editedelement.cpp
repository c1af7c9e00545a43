#include "editor/editedelement.h"

#include "joints/drillcalculator.h"
#include "joints/drillinboardchecker.h"
#include "model/element.h"
#include "model/holder.h"

namespace kastro {

void FinishEditedElement(TElement& element)
{
    element.RunPredMacro();
    element.RunPostMacro();
    TDrillCalculator::Drill(element);
    TDrillInBoardChecker::Check(element);
    element.SetChanged(true);
    // A changed width or offset moves the element's neighbours on its wall row.
    auto* top = dynamic_cast<TElement*>(element.TopParent());
    if (top && top->ParentHolder)
        top->ParentHolder->ElementChg();
}

} // namespace kastro
