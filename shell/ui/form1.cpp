#include "shell/ui/form1.h"

#include "foundation/folders.h"
#include "foundation/messagebus.h"
#include "foundation/paths.h"
#include "foundation/useralerts.h"
#include "model/recalcqueue.h"
#include "projectfiles/modelcatalogue.h"
#include "shell/mainroutines.h"
#include "shell/ui/linkserver.h"
#include "shell/ui/mainform.h"
#include "shell/ui/racunamporuka.h"

#include <QLabel>
#include <QStatusBar>

namespace kastro {

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName("Form1");
    setWindowTitle("Kastro");
    resize(1024, 768);
    InfoCalcPanel = new QLabel(statusBar());
    InfoCalcPanel->setObjectName("InfoCalcPanel");
    statusBar()->addPermanentWidget(InfoCalcPanel);
    recalcReceiver_ = std::make_unique<TBusReceiver>([this](const TBusMessage& message) { ShowRecalcCounts(message); });
    RecalcList.Wnd = recalcReceiver_->Wnd();
    routines_ = std::make_unique<TMainRoutines>();
    LoadModelCatalogue();
    SetMainForm(this);
}

TForm1::~TForm1()
{
    if (MainForm() == this)
        SetMainForm(nullptr);
    if (RecalcList.Wnd == recalcReceiver_->Wnd())
        RecalcList.Wnd = 0;
    if (ModelCatalogue() == models_.get())
        SetModelCatalogue(nullptr);
}

void TForm1::LoadModelCatalogue()
{
    models_ = std::make_unique<TmodelList>();
    std::string error;
    if (!models_->LoadFromFile(FindPathNoCase(ConfigFolder, "Model.dat"), &error))
        ShowMessage(error);
    SetModelCatalogue(models_.get());
}

void TForm1::ShowRecalcCounts(const TBusMessage& message)
{
    if (message.Msg < WM_RECALC_FINISHED || message.Msg > WM_RECALC_QUEUED)
        return;
    InfoCalcPanel->setText(QString("%1/%2").arg(message.WParam).arg(message.LParam));
    if (message.Msg == WM_RECALC_FINISHED) {
        // The finished element shows its new state before the counts settle.
        routines_->RefreshView();
        if (message.WParam == 0) {
            InfoCalcPanel->setText("*");
            HideRacunamPoruka();
        }
    }
    InfoCalcPanel->repaint();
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
