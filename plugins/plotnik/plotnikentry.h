#pragma once
// The entry points of the page-layout plug-in (System/Plotnik.so) as a host binds them.
// Every argument is pointer-wide or a 32-bit integer; Boolean results are 0 or 1. The
// host keeps what it passes: the library copies what it keeps.
//   SendSastavnica(lines)        lines: NUL-terminated UTF-8 text, lines ended by CR LF
//   PostavkePlot(mode)
//   SendPogledi(a, b, c, d)      does nothing
//   SendVector(drawing, kind)    drawing: const TVMObjects* or 0
//   SendBitmap(picture, kind)    picture: const QImage* or 0
//   ClosePlotnik()
//   PlotVisible(show)            shows for a low byte of 1, else hides
//   InitPlotnik(application)     application: the host's QApplication*
//   InitPlotnikK4(application, language)
//                                language: a length byte then that many Windows-1250
//                                characters, e.g. "\x08English\\"
//   OtvoriPlotnik(fileName)      fileName: NUL-terminated UTF-8 path of a .pkp document,
//                                opened in the window as "Učitaj..." opens it (the
//                                plotnik program's command line)
#include <cstdint>

namespace kastro {

inline constexpr const char* kPlotnikLibrary = "Plotnik.so";

using TSendSastavnica = std::int32_t (*)(std::intptr_t lines);
using TPostavkePlot = void (*)(std::int32_t mode);
using TSendPogledi = void (*)(std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t d);
using TSendVector = void (*)(std::intptr_t drawing, std::int32_t kind);
using TSendBitmap = void (*)(std::intptr_t picture, std::int32_t kind);
using TClosePlotnik = void (*)();
using TPlotVisible = void (*)(std::int32_t show);
using TInitPlotnik = void (*)(std::intptr_t application);
using TInitPlotnikK4 = void (*)(std::intptr_t application, const unsigned char* language);
using TOtvoriPlotnik = void (*)(const char* fileName);

} // namespace kastro
