#pragma once
// The main program's binding of the page-layout plug-in: its module handle and entry
// points, all empty until a caller that loads the library fills them. Every hand-over
// checks its entry point first, so with nothing bound nothing happens.
#include <cstdint>

namespace kastro {

struct TPlotnikBinding {
    void* Module = nullptr; // dlopen handle
    void (*InitPlotnik)(std::intptr_t application) = nullptr;
    void (*InitPlotnikK4)(std::intptr_t application, const unsigned char* language) = nullptr;
    void (*PlotVisible)(std::int32_t show) = nullptr;
    void (*ClosePlotnik)() = nullptr;
    void (*PostavkePlot)(std::int32_t mode) = nullptr;
    void (*SendVector)(std::intptr_t drawing, std::int32_t kind) = nullptr;
    // picture: a const QImage*, kept by the caller.
    void (*SendBitmap)(std::intptr_t picture, std::int32_t kind) = nullptr;
    void (*SendPogledi)(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t) = nullptr;
    std::int32_t (*SendSastavnica)(std::intptr_t lines) = nullptr;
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
