/*
 * Fills the callback tables through which scripts reach the file store, the script folder and the
 * program's windows. RegisterScriptHost is the entry: it sets the host and active-window services,
 * then adds the GUI imports, the binding services, the editor factory and the script runner. The
 * callbacks look up the store, the folder and the active project window when they are called, so
 * registration does not need a project to be open.
 */
#include "shell/ui/scripthostregistration.h"

#include "editor/ui/custonvaredit.h"
#include "editor/ui/editelement.h"
#include "editor/ui/kantiranjeedit.h"
#include "scene/scene.h"
#include "scripting/bindings/bindingservices.h"
#include "scripting/ui/scriptformroutines.h"
#include "model/activeproject.h"
#include "shell/ui/form2.h"
#include "shell/ui/mainform.h"
#include "foundation/stringlist.h"
#include "projectfiles/elementfile.h"
#include "projectfiles/webfile.h"
#include "scripting/scripthostservices.h"
#include "scripting/scriptrunner.h"
#include "scripting/ui/editappintfs.h"
#include "scripting/ui/scriptactiveform.h"
#include "scripting/ui/scriptguiimports.h"
#include "shell/ui/desktopalertcustom.h"
#include "foundation/programfolders.h"

#include <QApplication>

namespace kastro {

namespace {

// What the model's script routines ask of the windows: the variable entry windows,
// the element editor, the room and pictures of the project window, the main window.
void RegisterScriptBindingServices()
{
    TScriptBindingServices& b = ScriptBindingServices();
    b.EditVarList = [](TEditableVarList& list) { DoEditVarlist(&list); };
    b.EditVarCategory = [](TEditableVarList& list, const std::string& category) { DoEditVarCategory(&list, category); };
    b.StartEditor = [](TElement& element) { EditElement(&element); };
    // With no project window open both room sizes read as 0, so a script gets a number in either
    // case.
    b.RoomWidth = [] { return ActiveForm2() ? double(ActiveForm2()->Scene().Soba.FWidth) : 0.0; };
    b.RoomLength = [] { return ActiveForm2() ? double(ActiveForm2()->Scene().Soba.Fduzina) : 0.0; };
    TScriptWindowServices& w = ScriptWindowServices();
    w.MainWindow = [] { return MainForm(); };
    // Without a project window the two picture callbacks answer a null QImage, which the receiver
    // can tell by isNull().
    w.PreviewImage = [] { return ActiveForm2() ? ActiveForm2()->getBufferBitmap() : QImage(); };
    w.RenderImage = [](int width, int height) {
        return ActiveForm2() ? ActiveForm2()->getPrintImage(width, height) : QImage();
    };
    w.NewEdgeBandingEditor = [](QWidget* form) -> QWidget* { return new TKantiranjeEdit(form); };
    w.SetEdgeBandingList = [](QWidget* editor, const std::vector<TKastroObject*>& boards) {
        // The cast gives nullptr for a null widget or one of another class, and the boards are
        // then ignored.
        if (auto* edit = qobject_cast<TKantiranjeEdit*>(editor))
            edit->SetList(boards);
    };
    RegisterScriptFormRoutines();
}

} // namespace

void RegisterScriptHost()
{
    TScriptHostServices& services = ScriptHostServices();
    services.IsInStore = [](const std::string& file) { return WebFileStore && WebFileStore->isInStack(file); };
    // Without a store the text stays as the caller passed it; nothing is reported back.
    services.LoadFromStore = [](const std::string& file, std::string& text) {
        if (WebFileStore)
            WebFileStore->LoadToString(file, text);
    };
    services.LoadToStringlist = [](StringList& lines, const std::string& file) {
        return WebFileStore && WebFileStore->LoadToStringlist(lines, file);
    };
    services.ScriptFolder = [] { return ScriptFolder; };
    services.LoadParentedElement = LoadParentedElement;
    // When no event is pending this blocks until one arrives, so a script that pumps messages in a
    // loop does not keep the processor busy.
    services.ProcessMessage = [] { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); };
    TScriptActiveFormServices& forms = ScriptActiveFormServices();
    // The answer is nullptr when no window of the program is active or the active one is of
    // another class.
    forms.ActiveElementEditor = []() -> QWidget* { return qobject_cast<Teditelement*>(QApplication::activeWindow()); };
    // The search goes through all descendants by object name, so renaming that panel in an editor
    // makes this answer nullptr.
    forms.EditorPanel = [](QWidget* editor) { return editor ? editor->findChild<QWidget*>("Panel3") : nullptr; };
    forms.NewAlertForm = [](QWidget* parent) -> QWidget* { return new TDesktopAlertCustom(parent); };
    RegisterScriptGuiImports();
    RegisterScriptBindingServices();
    // The script editor factory lives for the program's run.
    GI_EditorFactory();
    RegisterScriptRunner();
}

} // namespace kastro
