/*
 * Builds the main window and runs the life of the one open project. A new, loaded or received
 * project passes through NewProjectWindow, which closes the old window, may be refused by its save
 * question, and otherwise binds the new window's callbacks to the tools, the tree and the panels.
 * Selection arrives from the project window or the program observer and ends in SelectElement.
 * Recalculation counts come over the message bus and lead to delayed redraws. Saving goes through
 * SaveToFile, which falls back to SaveProject when the project has no file name.
 */
#include "shell/ui/form1.h"

#include "catalogues/mattexlist.h"
#include "foundation/defaultdata.h"
#include "foundation/expressionparser.h"
#include "foundation/folders.h"
#include "foundation/messagebus.h"
#include "foundation/messagetexts.h"
#include "foundation/paths.h"
#include "foundation/settings.h"
#include "foundation/ui/formtranslator.h"
#include "foundation/useralerts.h"
#include "model/element.h"
#include "model/recalcqueue.h"
#include "model/walllist.h"
#include "model/selection.h"
#include "model/ui/projecttree.h"
#include "projectfiles/modelcatalogue.h"
#include "projectfiles/projectfile.h"
#include "projectfiles/trellclient.h"
#include "shell/languagetexts.h"
#include "shell/mainroutines.h"
#include "model/mainwindowservices.h"
#include "shell/ui/form1tools.h"
#include "shell/ui/form2.h"
#include "shell/ui/linkserver.h"
#include "shell/ui/mainform.h"
#include "shell/ui/ordercommands.h"
#include "shell/ui/racunamporuka.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMdiArea>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>

#include <filesystem>

namespace kastro {

namespace {

// Asks for a file with a dialog of ours, which tests can answer like any window.
std::string AskFileName(QWidget* parent, const QString& title, const QString& filter, const QString& folder,
                        bool save)
{
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setObjectName(save ? "SaveDialog1" : "OpenDialog1");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front().toStdString();
}

// The name with ".S3D" added unless it ends so in any case.
std::string WithProjectExtension(std::string name)
{
    // The test ignores case: "soba.s3d" stays as it is, "soba" becomes "soba.S3D" and "soba.WCS"
    // becomes "soba.WCS.S3D".
    if (!UpperAscii(name).ends_with(".S3D"))
        name += ".S3D";
    return name;
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName("Form1");
    resize(1162, 654);
    move(0, 0);
    setStyleSheet("QMainWindow { background: rgb(242, 242, 242); }");
    MdiArea = new QMdiArea(this);
    MdiArea->setObjectName("MdiArea");
    setCentralWidget(MdiArea);
    // 1.
    BuildStatusBar();
    recalcRedraw_ = new QTimer(this);
    recalcRedraw_->setSingleShot(true);
    // The lambda uses routines_, which is made a few lines below; that works because it runs only
    // when the timer fires, later in the event loop.
    connect(recalcRedraw_, &QTimer::timeout, this, [this] { routines_->RefreshView(); });
    recalcReceiver_ = std::make_unique<TBusReceiver>([this](const TBusMessage& message) { ShowRecalcCounts(message); });
    // From here on recalculation messages reach this window; the timer they start already exists.
    RecalcList.Wnd = recalcReceiver_->Wnd();
    routines_ = std::make_unique<TMainRoutines>();
    routines_->SetProjectCommands(this);
    // 2.
    ProgramObserver().RegisterObserver(this);
    // 3.
    if (WConfig)
        UnknownNameIsError = WConfig->Formuladebug;
    BuildMenus();
    BuildToolBars();
    BuildSidePanel();
    // esel calls back when its element is freed, so the window can react to a loss it did not
    // cause.
    esel.OnFreed = [this] { LetGoOfLostElement(); };
    // 4.
    BuildLangMenu(Jezik);
    FillKindList();
    // 5.
    setWindowTitle("Kastro");
    // 6. and 15.: the settings, applied once every control exists.
    // 7.
    TranslateForm(this, "Main");
    ReloadTranslatorWordLists();
    // 8. and 16.: the tool windows other subsystems registered.
    BuildToolWindows();
    // 10.
    BuildHelpMenu();
    // 11.
    LookUpCatalogueMaterials();
    LoadModelCatalogue();
    // 13.
    FillEdgeBandCombo();
    // 14.
    SetProjectCommandsEnabled(false);
    ShowECount(0);
    // 15.
    ApplyStartSettings();
    CustomAbout();
    statusBar()->installEventFilter(this);
    // Published last, so code that asks for the main form meets a finished window.
    SetMainForm(this);
}

TForm1::~TForm1()
{
    // Unregistered first, so that notices sent while the child windows are torn down do not reach
    // a half-destroyed window.
    ProgramObserver().UnRegisterObserver(this);
    // Closing the window takes the focus from a room size field, and the field then
    // reports its edit: to this window, half gone by then.
    for (TIntegerEdit* edit : RoomSizeEdits())
        edit->disconnect(this);
    // The project window goes first: it still reports to the tree and the panels.
    for (QWidget* window : MdiArea->subWindowList())
        delete window;
    // The shared pointers are cleared only when they still name this window's objects; another
    // main window may have put its own there.
    if (MainForm() == this)
        SetMainForm(nullptr);
    if (RecalcList.Wnd == recalcReceiver_->Wnd())
        RecalcList.Wnd = 0;
    if (ModelCatalogue() == models_.get())
        SetModelCatalogue(nullptr);
}

void TForm1::LookUpCatalogueMaterials()
{
    // The order is the meaning: the name at position i fills MaterialIds[i], so "ametal" goes to
    // index 0. MaterialIds must not be longer than this table, since its size drives the loop.
    static const char* const names[] = {"ametal", "bmetal", "cmetal", "dmetal", "emetal", "glass"};
    for (std::size_t i = 0; i < MaterialIds.size(); ++i)
        MaterialIds[i] = Materijali().GetIdFromName(names[i], true);
}

void TForm1::LoadModelCatalogue()
{
    models_ = std::make_unique<TmodelList>();
    std::string error;
    // A failed load shows its message, yet the list is installed all the same, so ModelCatalogue
    // does not stay null.
    if (!models_->LoadFromFile(FindPathNoCase(ConfigFolder, "Model.dat"), &error))
        ShowMessage(error);
    SetModelCatalogue(models_.get());
}

void TForm1::ShowRecalcCounts(const TBusMessage& message)
{
    // The range test relies on the recalculation message numbers lying next to each other; other
    // messages are ignored.
    if (message.Msg < WM_RECALC_FINISHED || message.Msg > WM_RECALC_QUEUED)
        return;
    // For instance, WParam 3 and LParam 10 show "3/10".
    InfoCalcPanel->setText(QString("%1/%2").arg(message.WParam).arg(message.LParam));
    if (message.Msg == WM_RECALC_FINISHED) {
        // The finished element shows its new state at the next turn of the event loop:
        // a burst (a project opening) redraws once when the queue drains, and a long
        // one shows its progress every tenth of a second.
        constexpr int kBusyRedrawMs = 100;
        // A running timer is left alone: restarting it with each message would push the redraw
        // back for as long as messages come closer together than 100 ms.
        if (message.WParam != 0 && !recalcRedraw_->isActive())
            recalcRedraw_->start(kBusyRedrawMs);
        if (message.WParam == 0) {
            // Starting with 0 replaces a pending 100 ms wait, so the last redraw follows as soon
            // as the event loop turns.
            recalcRedraw_->start(0);
            InfoCalcPanel->setText("*");
            HideRacunamPoruka();
        }
    }
    // repaint draws right away; update would wait for the event loop, which may be busy.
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
    commands_ = commands ? commands : this;
    routines_->SetProjectCommands(commands_);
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

TForm2* TForm1::ProjectWindow() const
{
    // Looks at the first sub-window, as no more than one project is open at a time. The cast needs
    // TForm2 to be the sub-window itself, not a widget inside one.
    const auto windows = MdiArea->subWindowList();
    return windows.isEmpty() ? nullptr : qobject_cast<TForm2*>(windows.front());
}

IProjectWindow* TForm1::ActiveProjectWindow()
{
    return ProjectWindow();
}

IProjectWindow* TForm1::NewProjectWindow()
{
    // 1.
    esel = nullptr;
    dsel = nullptr;
    // 2. The open project's save question may keep it.
    if (TForm2* open = ProjectWindow()) {
        open->close();
        // close may only schedule the deletion. Sending the deferred deletes now removes a closed
        // window from the area, so the check below finds a window only when it was kept open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (!MdiArea->subWindowList().isEmpty())
        return nullptr;
    // 3.
    auto* window = new TForm2(tree_.get());
    MdiArea->addSubWindow(window);
    // 4.
    BindToolsToProject(window);
    BindProjectWindow(*window);
    // Has to follow addSubWindow, because enabling also asks ProjectWindow for an open window.
    SetProjectCommandsEnabled(true);
    window->showMaximized();
    // The room takes the program defaults' sizes through the room edits.
    UpdateTab();
    return window;
}

void TForm1::BindProjectWindow(TForm2& window)
{
    // The callbacks capture this main window, so it must outlive the project window; the
    // destructor therefore deletes the project window itself.
    window.OnSelectElement = [this](bool more, TKastroObject* object) { SelectElement(more, object); };
    window.OnbeforeDestroy = [this] { ProjectClosing(); };
    window.OnShowElementChg = [this](TElement* element) { setedata(element); };
    window.ONChangeNotify = [this] { setedata(esel); };
    // A click may have picked a wall of the room: the wall picker shows it.
    window.OnMyMouseUp = [this] {
        Command("NoviElement1")->setEnabled(true);
        if (wallPanel_)
            wallPanel_->NewWall();
    };
    window.OnSaveProject = [this] { return SaveToFile(); };
    window.OnInsertLoaded = [this](TElement* element, bool drag) { routines_->InsertLoaded(element, drag); };
    // The wall panel shows the arrangement the project was stored in.
    window.OnProjectRead = [this, &window] {
        if (wallPanel_)
            wallPanel_->SetSlaganje(window.Holder()->Slaganje);
    };
    // 5.
    TElementHolder* holder = window.Holder();
    holder->BrojElemenata = [this](int count) { ShowECount(count); };
    FollowProjectDescription(*holder);
    holder->OnNeadRefresh = [this](TKastroObject*) { RedrawIzVanjskeForme(); };
    // Undo is offered while at least one step is stored; a count of 0 disables it.
    holder->Undo()->Javi = [this](int count) { Command("Vrati1")->setEnabled(count > 0); };
}

void TForm1::ProjectClosing()
{
    // Selection and tools let go before the tree is cleared, so none of them points at objects of
    // the closing project.
    esel = nullptr;
    dsel = nullptr;
    BindToolsToProject(nullptr);
    SetProjectCommandsEnabled(false);
    tree_->Clear();
    ShowECount(0);
    OPisProjektaOnChange(nullptr);
}

void TForm1::OpenProjectFile(const std::string& fileName)
{
    IProjectWindow* window = NewProjectWindow();
    if (!window)
        return;
    const bool whole = TMainRoutines::ReadIntoWindow(*window, fileName);
    window->SetCaption(fileName);
    TElementHolder* holder = window->Holder();
    // A project read in part, or an element file, keeps no file name: saving asks for one.
    if (TMainRoutines::KeepsFileName(fileName, whole))
        window->SetFileName(fileName);
    holder->RefreshTree();
    holder->ProjectName = std::filesystem::path(fileName).filename().string();
    fLastLoadedFile = fileName;
    UpdateTab();
    window->RedrawAll();
}

void TForm1::OpenReceivedProject(const std::string& name, const std::vector<std::string>& lines,
                                 const std::string& orderNumber)
{
    IProjectWindow* window = NewProjectWindow();
    if (!window)
        return;
    bool whole = true;
    // A failure midway keeps the window with what was read, shows the message, gives it no file
    // name and leaves it marked unsaved.
    try {
        LoadProjectFromLines(&ProjectWindow()->Scene(), &lines);
        if (std::string* number = OrderNumberOf(window->Holder()))
            *number = orderNumber;
    } catch (const std::exception& e) {
        whole = false;
        ShowMessage(M_NOCP + "\n" + e.what());
    }
    window->UpdateAfterLoad();
    const std::string file = ProgramFolder + "sobasav/" + BareOrderFileName(name);
    window->SetCaption(file);
    if (whole)
        window->SetFileName(file);
    window->Holder()->Saved = whole;
    UpdateTab();
    window->RedrawAll();
}

void TForm1::NewProject()
{
    New1Click();
}

void TForm1::LoadProject()
{
    LoadButClick();
}

void TForm1::New1Click()
{
    if (!NewProjectWindow())
        return;
    TElementHolder& holder = *ProjectWindow()->Holder();
    holder.RefreshTree();
    UpdateTab();
    // The defaults may ask for the project's description before anything else.
    if (const auto& describe = MainWindowServices().ProjectDescription; describe && ProgramDefaults.DefProjekt.OPP)
        describe(holder);
}

void TForm1::LoadButClick()
{
    QString folder = QString::fromStdString(ProgramFolder + "sobasav");
    if (!fLastLoadedFile.empty())
        folder = QString::fromStdString(std::filesystem::path(fLastLoadedFile).parent_path().string());
    const std::string file =
        AskFileName(this, "UČITAJ PROJEKT", "*.S3D (*.S3D *.s3d);;*.WCS (*.WCS *.wcs)", folder, false);
    if (!file.empty())
        OpenProjectFile(file);
}

bool TForm1::SaveProject()
{
    TForm2* window = ProjectWindow();
    if (!window)
        return false;
    const QString folder = window->Filename.empty()
                               ? QString::fromStdString(ProgramFolder + "sobasav")
                               : QString::fromStdString(std::filesystem::path(window->Filename).parent_path().string());
    const std::string file = AskFileName(this, "SPREMI PROJEKT KAO ...", "Kastro(*.S3D) (*.S3D *.s3d)", folder, true);
    if (file.empty())
        return false;
    // The window keeps the new name only once the project is written there.
    const std::string previous = window->Filename;
    // The name must be set before SaveToFile, which calls back here when it is empty. With the
    // extension added it cannot be empty, so the two do not call each other endlessly.
    window->Filename = WithProjectExtension(file);
    if (SaveToFile())
        return true;
    window->Filename = previous;
    return false;
}

bool TForm1::SaveToFile()
{
    TForm2* window = ProjectWindow();
    if (!window)
        return false;
    if (window->Filename.empty())
        return SaveProject();
    // Waits for the queued recalculations, so the file does not get elements that are still being
    // worked on.
    RecalcList.WaitFor();
    try {
        SaveProjectFile(window->Holder(), &window->Scene(), window->Filename);
    } catch (const std::exception& e) {
        ShowMessage(e.what());
        return false;
    }
    // Reached after a successful write only; a failure leaves caption, Saved and ProjectName as
    // they were.
    window->SetCaption(window->Filename);
    window->Holder()->Saved = true;
    // A saved project is named after its file, as a loaded one is.
    window->Holder()->ProjectName = std::filesystem::path(window->Filename).filename().string();
    return true;
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // A project window whose save question was answered "Vrati" keeps the program.
    if (TForm2* open = ProjectWindow()) {
        open->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (MdiArea->subWindowList().isEmpty())
        event->accept();
    else
        event->ignore();
}

void TForm1::SelectElement(bool add, TKastroObject* object)
{
    TForm2* window = ProjectWindow();
    TElementHolder* holder = window ? window->Holder() : nullptr;
    if (holder) {
        Tselection* selection = holder->Selekcija();
        // An object is added to the selection or becomes the sole one. Null without add clears the
        // selection; null with add changes nothing.
        if (object) {
            if (add)
                selection->AddToList(object, tree_.get());
            else
                selection->SelectOne(object, tree_.get());
        } else if (!add) {
            selection->ClearList(tree_.get());
        }
    }
    ebox->setEnabled(object && window);
    setedata(dynamic_cast<TElement*>(object));
    if (MainWindowServices().RefreshMaterialList)
        MainWindowServices().RefreshMaterialList();
    RefreshView();
}

void TForm1::ObservbleNotify(const void*, TobserverData& aData, Toperatoins aOperation)
{
    // aOperation is a set of flags, so a notice counts when obSelect is among them, whatever else
    // it carries.
    if (!(aOperation & OperationSet(obSelect)))
        return;
    SelectElement((aData.shift & ssShift) != 0, dynamic_cast<TKastroObject*>(aData.Aobj));
    setedata(esel);
    if (wallList_)
        wallList_->RefreshList();
    // A choice changes no project: the shown element is only drawn afresh.
    if (esel)
        esel->SetChanged(true);
    RefreshView();
}

void TForm1::RefreshView()
{
    if (TForm2* window = ProjectWindow())
        window->RedrawAll();
}

void TForm1::RedrawIzVanjskeForme()
{
    if (TForm2* window = ProjectWindow()) {
        // Unlike RefreshView this also marks the project unsaved, so it is for changes and not for
        // mere redraws.
        window->Holder()->Saved = false;
        window->RedrawAll();
    }
}

void TForm1::TrebamRefresh(TKastroObject* sender)
{
    TForm2* window = ProjectWindow();
    if (!window)
        return;
    window->Holder()->ElementChg();
    // A changed element is redrawn and shown again. Any other sender, null included, is taken as a
    // wall change: elements are lined up along the walls anew and the wall list follows.
    if (auto* element = dynamic_cast<TElement*>(sender)) {
        window->RedrawAll();
        setedata(element);
    } else {
        window->Holder()->ListaZidova().LineUpElements();
        if (wallList_)
            wallList_->RefreshList();
    }
}

void TForm1::SetProjectCommandsEnabled(bool enabled)
{
    // Asking for true has no effect without a project window, so the commands cannot be enabled
    // over an empty area.
    const bool open = enabled && ProjectWindow();
    projectOpen_ = open;
    UpdateCommands();
    ebox->setEnabled(open && esel);
    if (open)
        UpdateTab();
    else
        setedata(nullptr);
    SwitchScenePanels(open);
}

QAction* TForm1::Command(const std::string& name) const
{
    // An unknown name gives null. The callbacks above use the result directly, so "Vrati1" and
    // "NoviElement1" have to be registered before a project opens.
    const auto found = actions_.find(name);
    return found == actions_.end() ? nullptr : found->second;
}

} // namespace kastro
