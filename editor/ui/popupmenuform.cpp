/*
 * Passes edit requests on to the element editor and rotations to the selection of the current
 * holder.
 */
#include "editor/ui/popupmenuform.h"

#include "editor/ui/editelement.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/selection.h"

namespace kastro {

void TPopUpMenuForm::DoEditCommand(TKastroObject* object)
{
    auto* element = dynamic_cast<TElement*>(object);
    if (!element)
        return;
    // Stored before the editor opens, so Element() already returns this element while EditElement
    // runs.
    fElement = element;
    EditElement(element);
}

void TPopUpMenuForm::DoCommandRotate(int angle)
{
    if (CurrentHolder && CurrentHolder->Selekcija())
        CurrentHolder->Selekcija()->RotateAngle(angle);
}

TPopUpMenuForm& getPopupMenuForm()
{
    static TPopUpMenuForm* form = new TPopUpMenuForm;  // lives to the end of the program
    return *form;
}

} // namespace kastro
