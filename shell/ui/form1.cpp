#include "shell/ui/form1.h"

#include "shell/mainroutines.h"
#include "shell/ui/linkserver.h"
#include "shell/ui/mainform.h"


namespace kastro {

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName("Form1");
    setWindowTitle("Kastro");
    resize(1024, 768);
    routines_ = std::make_unique<TMainRoutines>();
    SetMainForm(this);
}

TForm1::~TForm1()
{
    if (MainForm() == this)
        SetMainForm(nullptr);
}

void TForm1::ObradiStart(int startOption)
{
    routines_->ObradiStart(startOption);
}

void TForm1::OpenCommandLineFile()
{
    routines_->OpenCommandLineFile();
}

void TForm1::SetProjectCommands(IProjectCommands* commands)
{
    routines_->SetProjectCommands(commands);
}

bool TForm1::ListenForLinks(const std::string& socketPath)
{
    if (!linkServer_) {
        linkServer_ = new TLinkServer(
            [this](std::uint32_t dwData, std::uint64_t cbData, std::string_view bytes) {
                return routines_->WMCopyData(dwData, cbData, bytes);
            },
            &TMainRoutines::FrameSizeRefused, this);
    }
    return linkServer_->Listen(socketPath);
}

} // namespace kastro
