#include "shell/ui/scripthostregistration.h"

#include "editor/ui/editelement.h"
#include "foundation/stringlist.h"
#include "projectfiles/elementfile.h"
#include "projectfiles/webfile.h"
#include "scripting/scripthostservices.h"
#include "scripting/scriptrunner.h"
#include "scripting/ui/editappintfs.h"
#include "scripting/ui/scriptactiveform.h"
#include "scripting/ui/scriptguiimports.h"
#include "shell/ui/desktopalertcustom.h"
#include "shell/programfolders.h"

#include <QApplication>

namespace kastro {

void RegisterScriptHost()
{
    TScriptHostServices& services = ScriptHostServices();
    services.IsInStore = [](const std::string& file) { return WebFileStore && WebFileStore->isInStack(file); };
    services.LoadFromStore = [](const std::string& file, std::string& text) {
        if (WebFileStore)
            WebFileStore->LoadToString(file, text);
    };
    services.LoadToStringlist = [](StringList& lines, const std::string& file) {
        return WebFileStore && WebFileStore->LoadToStringlist(lines, file);
    };
    services.ScriptFolder = [] { return ScriptFolder; };
    services.LoadParentedElement = LoadParentedElement;
    services.ProcessMessage = [] { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); };
    TScriptActiveFormServices& forms = ScriptActiveFormServices();
    forms.ActiveElementEditor = []() -> QWidget* { return qobject_cast<Teditelement*>(QApplication::activeWindow()); };
    forms.EditorPanel = [](QWidget* editor) { return editor ? editor->findChild<QWidget*>("Panel3") : nullptr; };
    forms.NewAlertForm = [](QWidget* parent) -> QWidget* { return new TDesktopAlertCustom(parent); };
    RegisterScriptGuiImports();
    // The script editor factory lives for the program's run.
    GI_EditorFactory();
    RegisterScriptRunner();
}

} // namespace kastro
