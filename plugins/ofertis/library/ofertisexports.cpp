// The plug-in's three entry points as the host loads them. A start runs one visit of
// the offer document window over a copy of the host's cost data, owned by the host's
// window, and returns when the window closes; the host's data is only read. A fourth
// start, for the ofertis program, opens a document file in the window as "Otvori" does.

#include "costing/ofertismodule.h"
#include "costing/ui/unosvaluta.h"
#include "foundation/codepage.h"
#include "foundation/translator.h"
#include "foundation/useralerts.h"
#include "plugins/ofertis/ofertiscall.h"
#include "plugins/ofertis/ui/frmmain.h"
#include "plugins/ofertis/ui/ofertisjezik.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <type_traits>

namespace {

using namespace kastro;
using namespace kastro::ofertis;

// The program folder is the host executable's, not the library's.
std::string ProgramFolder()
{
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().string() + "/";
}

// The host's window with that handle, else its active window.
QWidget* HostWindow(std::uint32_t handle)
{
    if (handle != 0)
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->internalWinId() && static_cast<std::uint32_t>(widget->internalWinId()) == handle)
                return widget;
    return QApplication::activeWindow();
}

void StartCall(std::uint32_t hostHandle, const TKalkDataClass* kalk, std::int32_t templateIndex,
               const std::string& language, const QString& dokument = QString())
{
    QPointer<QWidget> host = HostWindow(hostHandle);
    SetMessageHandler([host](const std::string& message) {
        QMessageBox::information(host, QString(), QString::fromStdString(message));
    });
    try {
        const TOfertisFolders folders = TOfertisFolders::FromProgramFolder(ProgramFolder());
        PostaviJezik(folders, language);
        RegisterValutaEditor();
        TOfertisCall call;
        if (!uvod(folders))
            ShowMessage(TranslateText("Ne mogu kreirati direktorij"));
        {
            TfrmMain window(call, host);
            window.Pokreni(kalk, templateIndex, folders.PutPodataka, dokument);
        }
    } catch (...) {
        QMessageBox::critical(host, QString(), "dll error");
    }
    SetMessageHandler({});
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) std::int32_t ListaPredlozaka(unsigned char (*names)[256])
{
    return ListaPredlozakaU(names, TOfertisFolders::FromProgramFolder(ProgramFolder()).Library);
}

__attribute__((visibility("default"))) void StarOfertis(std::uint32_t hostHandle, TKalkDataClass* kalk,
                                                        std::int32_t templateIndex)
{
    StartCall(hostHandle, kalk, templateIndex, std::string());
}

__attribute__((visibility("default"))) void StarOfertisK4(std::uint32_t hostHandle, TKalkDataClass* kalk,
                                                          std::int32_t templateIndex, const unsigned char* language)
{
    StartCall(hostHandle, kalk, templateIndex, ShortStringToUtf8(language));
}

// fileName: the document's path in UTF-8.
__attribute__((visibility("default"))) void StarOfertisDokument(std::uint32_t hostHandle, const char* fileName,
                                                                std::int32_t templateIndex,
                                                                const unsigned char* language)
{
    StartCall(hostHandle, nullptr, templateIndex, ShortStringToUtf8(language), QString::fromUtf8(fileName));
}

} // extern "C"

// The exports keep the signatures a host binds them by.
static_assert(std::is_same_v<decltype(&StarOfertis), kastro::TStarOfertis>);
static_assert(std::is_same_v<decltype(&StarOfertisK4), kastro::TStarOfertisK4>);
static_assert(std::is_same_v<decltype(&StarOfertisDokument), kastro::TStarOfertisDokument>);
