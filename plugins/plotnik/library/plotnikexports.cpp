// The nine entry points of the page-layout plug-in as a host loads them. An error inside
// the editor never crosses into the host: each entry point shows it and returns (False
// where it answers).

#include "foundation/codepage.h"
#include "foundation/useralerts.h"
#include "foundation/vectordrawing.h"
#include "plugins/plotnik/plotnikentry.h"
#include "plugins/plotnik/ui/plotnikmodule.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using namespace kastro;

// False when there is no application object yet or any more, and also when the host runs a plain
// QCoreApplication, which cannot show widgets.
bool HostHasWindows()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

void ShowEntryError(const char* entry, const char* what)
{
    // Both values go in with one arg call, so a "%1" inside the error text is not taken for a
    // placeholder.
    const QString text = QString("%1: %2").arg(entry, QString::fromUtf8(what));
    if (HostHasWindows())
        QMessageBox::critical(nullptr, "Kastro Plotnik", text);
    else
        std::fprintf(stderr, "Plotnik %s\n", text.toUtf8().constData());
}

// The library's messages for the user ("Nema datoteke ...", damaged files) come up in
// message boxes of the host's application, as its own windows do.
__attribute__((constructor)) void LoadPlotnik()
{
    // Set while the library loads, before a host can call an entry point. The window test sits
    // inside the handler because the application object may be created later than that.
    SetMessageHandler([](const std::string& message) {
        if (HostHasWindows())
            QMessageBox::information(QApplication::activeWindow(), QString(), QString::fromStdString(message));
        else
            std::fprintf(stderr, "Plotnik %s\n", message.c_str());
    });
}

// Tells only whether the body ran to its end; a body with a result of its own hands it out through
// a captured variable, as SendSastavnica does.
template <class Body>
bool Guarded(const char* entry, Body body)
{
    try {
        body();
        return true;
    } catch (const std::exception& error) {
        ShowEntryError(entry, error.what());
    } catch (...) {
        ShowEntryError(entry, "unknown error");
    }
    return false;
}

// Copies the text, so the host's buffer is not needed afterwards. Null gives no lines. Empty lines
// are kept and a final line end adds none: "a\r\n\r\nb\r\n" gives "a", "" and "b".
std::vector<std::string> SplitHostLines(const char* text)
{
    std::vector<std::string> lines;
    if (!text)
        return lines;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Unloading the library takes its window with it, without asking to save.
__attribute__((destructor)) void UnloadPlotnik()
{
    // At process exit the application object may already be gone; an error is then printed to
    // stderr instead of shown.
    Guarded("unload", [] { plotnik::Unload(); });
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) std::int32_t SendSastavnica(std::intptr_t lines)
{
    bool filled = false;
    const bool ok = Guarded("SendSastavnica", [&] {
        filled = plotnik::SendSastavnica(SplitHostLines(reinterpret_cast<const char*>(lines)));
    });
    // 1 needs both a run without an exception and a true answer from the plug-in.
    return ok && filled ? 1 : 0;
}

__attribute__((visibility("default"))) void PostavkePlot(std::int32_t mode)
{
    Guarded("PostavkePlot", [&] { plotnik::PostavkePlot(mode); });
}

// Takes its four arguments and does nothing; the export lets a host that binds this name find it.
__attribute__((visibility("default"))) void SendPogledi(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t) {}

__attribute__((visibility("default"))) void SendVector(std::intptr_t drawing, std::int32_t kind)
{
    // The number is the address of a live object of the host, so host and library must agree on
    // the layout of TVMObjects.
    Guarded("SendVector", [&] { plotnik::SendVector(reinterpret_cast<const TVMObjects*>(drawing), kind); });
}

__attribute__((visibility("default"))) void SendBitmap(std::intptr_t picture, std::int32_t kind)
{
    // As with SendVector, an address: both sides have to use the same QImage, that is, a binary
    // compatible Qt.
    Guarded("SendBitmap", [&] { plotnik::SendBitmap(reinterpret_cast<const QImage*>(picture), kind); });
}

__attribute__((visibility("default"))) void ClosePlotnik()
{
    Guarded("ClosePlotnik", [] { plotnik::ClosePlotnik(); });
}

__attribute__((visibility("default"))) void PlotVisible(std::int32_t show)
{
    Guarded("PlotVisible", [&] { plotnik::PlotVisible(show); });
}

__attribute__((visibility("default"))) void InitPlotnik(std::intptr_t application)
{
    Guarded("InitPlotnik", [&] { plotnik::InitPlotnik(reinterpret_cast<void*>(application)); });
}

__attribute__((visibility("default"))) void InitPlotnikK4(std::intptr_t application, const unsigned char* language)
{
    Guarded("InitPlotnikK4", [&] {
        // The conversion stands inside the guarded body, so an exception from it is reported as
        // well.
        plotnik::InitPlotnikK4(reinterpret_cast<void*>(application), ShortStringToUtf8(language));
    });
}

__attribute__((visibility("default"))) void OtvoriPlotnik(const char* fileName)
{
    // A null name is passed on as an empty one.
    Guarded("OtvoriPlotnik", [&] { plotnik::OtvoriDokument(fileName ? fileName : ""); });
}

} // extern "C"

// The exports keep the signatures a host binds them by.
static_assert(std::is_same_v<decltype(&SendSastavnica), kastro::TSendSastavnica>);
// A C symbol carries no parameter types, so a host would still bind a changed function and call it
// wrongly; these checks stop the build instead.
static_assert(std::is_same_v<decltype(&PostavkePlot), kastro::TPostavkePlot>);
static_assert(std::is_same_v<decltype(&SendPogledi), kastro::TSendPogledi>);
static_assert(std::is_same_v<decltype(&SendVector), kastro::TSendVector>);
static_assert(std::is_same_v<decltype(&SendBitmap), kastro::TSendBitmap>);
static_assert(std::is_same_v<decltype(&ClosePlotnik), kastro::TClosePlotnik>);
static_assert(std::is_same_v<decltype(&PlotVisible), kastro::TPlotVisible>);
static_assert(std::is_same_v<decltype(&InitPlotnik), kastro::TInitPlotnik>);
static_assert(std::is_same_v<decltype(&InitPlotnikK4), kastro::TInitPlotnikK4>);
static_assert(std::is_same_v<decltype(&OtvoriPlotnik), kastro::TOtvoriPlotnik>);
