#include "shell/ui/elementeditorregistration.h"

#include "editor/ui/editelement.h"
#include "shell/mainwindowservices.h"
#include "shell/ui/form2editor.h"

namespace kastro {

void RegisterElementEditor()
{
    ElementEditor() = [](TElement& element) { EditElement(&element); };
    MainWindowServices().EditElement = [](TElement& element) { EditElement(&element); };
}

} // namespace kastro
