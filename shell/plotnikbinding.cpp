/*
 * Keeps the plug-in's handle and entry points in one shared record, starts the plug-in through it
 * and clears it on release. BindPlotnikModule has to run before CallPlotnik, which does nothing
 * while both start entries are empty.
 */
#include "shell/plotnikbinding.h"

#include "foundation/codepage.h"
#include "foundation/folders.h"
#include "foundation/useralerts.h"

#include <QCoreApplication>
#include <dlfcn.h>
#include <string>

namespace kastro {

TPlotnikBinding PlotnikBinding;

namespace {
template <class Entry>
void Bind(void* module, const char* name, Entry& entry)
{
    // The null test matters: on Linux dlsym takes a null handle as the default search scope and
    // could find a same-named symbol elsewhere in the program.
    entry = module ? reinterpret_cast<Entry>(dlsym(module, name)) : nullptr;
}
} // namespace

void BindPlotnikModule(void* module)
{
    TPlotnikBinding& b = PlotnikBinding;
    b.Module = module;
    Bind(module, "InitPlotnik", b.InitPlotnik);
    Bind(module, "InitPlotnikK4", b.InitPlotnikK4);
    Bind(module, "PlotVisible", b.PlotVisible);
    Bind(module, "ClosePlotnik", b.ClosePlotnik);
    Bind(module, "PostavkePlot", b.PostavkePlot);
    Bind(module, "SendVector", b.SendVector);
    Bind(module, "SendBitmap", b.SendBitmap);
    Bind(module, "SendPogledi", b.SendPogledi);
    Bind(module, "SendSastavnica", b.SendSastavnica);
}

void CallPlotnik()
{
    const auto application = reinterpret_cast<std::intptr_t>(QCoreApplication::instance());
    if (PlotnikBinding.InitPlotnikK4) {
        const std::string folder = LanguageFolderName();
        // Room for a length byte and up to 255 characters; "Croatian\" takes 9 of them.
        unsigned char language[256] = {};
        Utf8ToShortString((folder.empty() ? std::string("Croatian") : folder) + "\\", language);
        PlotnikBinding.InitPlotnikK4(application, language);
    } else if (PlotnikBinding.InitPlotnik) {
        PlotnikBinding.InitPlotnik(application);
    }
}

void FreePlotnikModule()
{
    void* module = PlotnikBinding.Module;
    // The entries are emptied before dlclose so that none is left pointing into unloaded code. The
    // reset also clears the handle, which is put back in case the release fails.
    PlotnikBinding = {};
    PlotnikBinding.Module = module;
    if (!module)
        return;
    if (dlclose(module) != 0) {
        ShowMessage("DLL Plot close Exception !!!");
        return;
    }
    PlotnikBinding.Module = nullptr;
}

} // namespace kastro
