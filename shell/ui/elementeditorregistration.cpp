#include "shell/ui/elementeditorregistration.h"

#include "editor/ui/editelement.h"
#include "editor/ui/editordialogs.h"
#include "editor/ui/editorhooks.h"
#include "shell/mainwindowservices.h"
#include "shell/ui/dfaultform.h"
#include "shell/ui/form2editor.h"

namespace kastro {

void RegisterElementEditor()
{
    ElementEditor() = [](TElement& element) { EditElement(&element); };
    MainWindowServices().EditElement = [](TElement& element) { EditElement(&element); };
    // The editor's panels and dialogs, and the defaults dialog they open.
    RegisterEditorDialogs();
    ElementEditorHooks().DoorDefaults = [](QWidget* owner) { ShowDfaultform(owner, DefaultsDoorPage); };
}

} // namespace kastro
