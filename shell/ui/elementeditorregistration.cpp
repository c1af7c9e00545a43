#include "shell/ui/elementeditorregistration.h"

#include "editor/ui/editelement.h"
#include "editor/ui/editordialogs.h"
#include "editor/ui/editorhooks.h"
#include "model/mainwindowservices.h"
#include "shell/ui/cncpreviewcommand.h"
#include "shell/ui/dfaultform.h"
#include "shell/ui/form2editor.h"
#include "shell/ui/imagelistform.h"

namespace kastro {

void RegisterElementEditor()
{
    ElementEditor() = [](TElement& element) { EditElement(&element); };
    MainWindowServices().EditElement = [](TElement& element) { EditElement(&element); };
    // The editor's panels and dialogs, and the defaults dialog they open.
    RegisterEditorDialogs();
    RegisterEditorCncPreview();
    ElementEditorHooks().DoorDefaults = [](QWidget* owner) { ShowDfaultform(owner, DefaultsDoorPage); };
    // The editor's pages take the element editor's strips of the shared lists.
    ElementEditorHooks().ToolbarImages = [](int page) -> TToolbarImageLists {
        if (!ImageLisTForm)
            return {};
        TImageLisTForm& l = *ImageLisTForm;
        switch (page) {
        case 0: return {&l.Tool1Wait, &l.Tool1On, &l.Tool1Off};
        case 1: return {&l.Tool2Wait, &l.Tool2on, &l.Tool2off};
        case 2: return {&l.Tool3Wait, &l.Tool3On, &l.Tool3Off};
        case 3: return {&l.Tool4Wait, &l.Tool4On, &l.Tool4Off};
        default: return {};
        }
    };
}

} // namespace kastro
