// The plug-in's two entry points. A host calls NimbexInit with its main window and
// three zero-terminated UTF-16 texts, which are copied at the call; the upload window
// runs modally over the host's window. NimbexDeInit frees what is left; unloading the
// library runs it too.

#include "foundation/useralerts.h"
#include "foundation/utf8.h"
#include "plugins/nimbex/ui/nxform.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <dlfcn.h>
#include <filesystem>
#include <unistd.h>

namespace {

QPointer<kastro::nimbex::TNXForm> NXForm;
// The window the library's windows belong to: the host's, from the first NimbexInit on.
QPointer<QWidget> HostWindow;
bool HostTaken = false;

std::string Utf8(const char16_t* text)
{
    return text ? kastro::Utf16ToUtf8(text) : std::string();
}

// The settings file sits beside the library.
std::string SettingsFile()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&SettingsFile), &info) == 0 || !info.dli_fname)
        return "Nimbex.ini";
    return (std::filesystem::path(info.dli_fname).parent_path() / "Nimbex.ini").string();
}

std::string RunningExecutable()
{
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) void NimbexDeInit()
{
    delete NXForm.data();
    NXForm = nullptr;
    HostWindow = nullptr;
}

__attribute__((visibility("default"))) void NimbexInit(void* hostHandle, const char16_t* initialFolder,
                                                       const char16_t* path, const char16_t* htmlFile)
{
    const std::string folder = Utf8(initialFolder);
    const std::string localPath = Utf8(path);
    const std::string page = Utf8(htmlFile);
    if (!HostTaken) {
        HostTaken = true;
        HostWindow = static_cast<QWidget*>(hostHandle);
    }
    kastro::SetMessageHandler([](const std::string& message) {
        QMessageBox::information(HostWindow, QString(), QString::fromStdString(message));
    });
    try {
        QMessageBox::information(HostWindow, QString(), QString::fromStdString(RunningExecutable()));
        NXForm = new kastro::nimbex::TNXForm(HostWindow, SettingsFile());
        NXForm->SetPath(localPath);
        NXForm->SetInitialFolder(folder);
        NXForm->SetHtmlFile(page);
        NXForm->exec();
        delete NXForm.data();
        NXForm = nullptr;
    } catch (...) {
        QMessageBox::critical(HostWindow, QString(), "NXdll error");
    }
}

} // extern "C"

namespace {
struct UnloadDeInit {
    ~UnloadDeInit() { NimbexDeInit(); }
} unloadDeInit;
} // namespace
