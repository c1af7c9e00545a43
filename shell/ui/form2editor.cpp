// The project window opening the element editor: from the context menu and by a
// double click on an element of the 3D view.

#include "shell/ui/form2editor.h"

#include "foundation/log.h"
#include "model/element.h"
#include "shell/ui/form2.h"

#include <exception>

namespace kastro {

TElementEditor& ElementEditor()
{
    static TElementEditor editor;
    return editor;
}

void TForm2::EditElement(TElement* e)
{
    const TElementEditor& edit = ElementEditor();
    if (!e || !edit)
        return;
    try {
        edit(*e);
    } catch (const std::exception& error) {
        // The edit ends here; the undo step recorded before it stays.
        LogError(std::string("Element editor: ") + error.what());
        SetActiveSelf();
        return;
    }
    sc1->first = true;
    if (ONChangeNotify)
        ONChangeNotify();
    RedrawAll();
    SetActiveSelf();
}

void TForm2::FormDblClick()
{
    auto* element = dynamic_cast<TElement*>(sc1->Select(MouseDownPos.x, MouseDownPos.y));
    if (!element || !ElementEditor())
        return;
    EditElement(element);
    holder_->RefreshTree();
}

} // namespace kastro
