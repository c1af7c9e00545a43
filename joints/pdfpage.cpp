/*
 * Opens a PDF at a given page by trying a configured viewer first and the desktop's opener second.
 * Settings and openers live in function-local statics that are set up on first use and handed out
 * by reference, so replacing them affects later calls.
 */
#include "joints/pdfpage.h"

#include "foundation/converterlauncher.h"
#include "foundation/inifile.h"
#include "foundation/log.h"
#include "foundation/settings.h"
#include "foundation/shellopen.h"

namespace kastro {
namespace {

// The launcher starts only an absolute, executable viewer: the setting never
// reaches a PATH look-up or a shell.
bool StartProgram(const std::vector<std::string>& command)
{
    // The test for an empty command comes first because front and begin plus one need at least one
    // element.
    return !command.empty() &&
           LaunchProgram({command.front(), {command.begin() + 1, command.end()}, false,
                          [](const std::string& text) { LogInfo("PDF viewer: " + text); }});
}

} // namespace

TPdfViewerSetting ReadPdfViewerSetting(const std::string& iniFileName)
{
    const IniFile ini(iniFileName);
    TPdfViewerSetting setting;
    setting.Program = ini.ReadString("PDF", "Viewer", setting.Program);
    setting.PageArgument = ini.ReadString("PDF", "PageArgument", setting.PageArgument);
    return setting;
}

TPdfViewerSetting& PdfViewerSetting()
{
    // WConfig must be set before the first call, or the defaults stay for the rest of the run.
    static TPdfViewerSetting setting =
        WConfig ? ReadPdfViewerSetting(WConfig->Folder() + WConfig->FileName()) : TPdfViewerSetting{};
    return setting;
}

TPdfOpeners& PdfOpeners()
{
    static TPdfOpeners openers{StartProgram, ShellOpen};
    return openers;
}

bool OpenPdfAtPage(const std::string& fileName, int page)
{
    const TPdfViewerSetting& viewer = PdfViewerSetting();
    // With the default argument, page 12 becomes "--page-index=12". The desktop fallback receives
    // only the file, so the page is lost there.
    if (!viewer.Program.empty() &&
        PdfOpeners().StartViewer({viewer.Program, viewer.PageArgument + std::to_string(page), fileName}))
        return true;
    LogInfo("PDF viewer \"" + viewer.Program + "\" did not start; opening " + fileName + " on the desktop");
    return PdfOpeners().OpenFile(fileName);
}

} // namespace kastro
