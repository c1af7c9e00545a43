/*
 * Connects the script window classes to the script system: numbered steps register them, a hook
 * lets the PDF object read bitmaps, and a binder sets Application.
 */
#include "scripting/ui/scriptguiimports.h"

#include "scripting/engine/machine.h"
#include "scripting/pdf/pdfbindings.h"
#include "scripting/scriptregistry.h"
#include "scripting/ui/scriptguihost.h"

#include <QApplication>

namespace kastro {

void RegisterScriptGuiImports()
{
    // Each step declares its classes and binds them; later steps use earlier types.
    SetScriptCompileStep(4, scriptgui::RegisterGraphics);
    SetScriptCompileStep(5, scriptgui::RegisterControls);
    SetScriptCompileStep(6, scriptgui::RegisterStandardControls);
    SetScriptCompileStep(7, scriptgui::RegisterForms);
    SetScriptCompileStep(8, scriptgui::RegisterDialogs);
    SetScriptCompileStep(9, scriptgui::RegisterExtendedControls);
    SetScriptCompileStep(10, scriptgui::RegisterButtons);
    // The PDF object draws script bitmaps.
    PdfBitmapImage() = scriptgui::BitmapImage;
    // A repeated call sets the steps and the hook again but adds the binder only once.
    static bool bound = false;
    if (bound)
        return;
    bound = true;
    AddScriptVariableBinder([](script::Machine& machine) {
        const script::ClassInfo* cls = machine.Reg().FindClass("TApplication");
        // The null keeps the script from freeing qApp; without a TApplication class the variable
        // gets an empty value.
        machine.SetVariable("Application", cls ? machine.MakeObject(cls, qApp, nullptr) : script::Value());
    });
}

} // namespace kastro
