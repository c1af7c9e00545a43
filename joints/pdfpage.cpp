#include "joints/pdfpage.h"

#include "foundation/inifile.h"
#include "foundation/log.h"
#include "foundation/settings.h"
#include "foundation/shellopen.h"

#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace kastro {
namespace {

// Only an absolute, executable viewer is started: the setting never reaches a PATH
// look-up or a shell.
bool StartProgram(const std::vector<std::string>& command)
{
    const std::filesystem::path program(command.front());
    if (!program.is_absolute() || ::access(program.c_str(), X_OK) != 0)
        return false;
    std::vector<char*> argv;
    for (const auto& arg : command)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    return true;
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
    if (!viewer.Program.empty() &&
        PdfOpeners().StartViewer({viewer.Program, viewer.PageArgument + std::to_string(page), fileName}))
        return true;
    LogInfo("PDF viewer \"" + viewer.Program + "\" did not start; opening " + fileName + " on the desktop");
    return PdfOpeners().OpenFile(fileName);
}

} // namespace kastro
