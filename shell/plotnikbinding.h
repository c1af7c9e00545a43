#pragma once
// The main program's binding of the page-layout plug-in: its module handle and entry
// points, all empty until a caller that loads the library fills them. Every hand-over
// checks its entry point first, so with nothing bound nothing happens.
#include "plugins/plotnik/plotnikentry.h"

namespace kastro {

struct TPlotnikBinding {
    void* Module = nullptr; // dlopen handle
    TInitPlotnik InitPlotnik = nullptr;
    TInitPlotnikK4 InitPlotnikK4 = nullptr;
    TPlotVisible PlotVisible = nullptr;
    TClosePlotnik ClosePlotnik = nullptr;
    TPostavkePlot PostavkePlot = nullptr;
    TSendVector SendVector = nullptr;
    TSendBitmap SendBitmap = nullptr;
    TSendPogledi SendPogledi = nullptr;
    TSendSastavnica SendSastavnica = nullptr;
};

extern TPlotnikBinding PlotnikBinding;

// Takes a loaded library's handle and each export of the same name (empty where missing).
void BindPlotnikModule(void* module);
// (Re)starts Plotnik with the program's application object and the current language
// folder ("Croatian\" when none is set), through InitPlotnikK4 when bound, else InitPlotnik.
void CallPlotnik();
// Empties the entry points and lets the library go; a failing release shows
// "DLL Plot close Exception !!!" and keeps the handle.
void FreePlotnikModule();

} // namespace kastro
