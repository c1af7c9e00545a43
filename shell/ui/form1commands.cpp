// The main window's menus, toolbars and the commands behind them.

#include "shell/ui/form1.h"

#include "foundation/activewall.h"
#include "foundation/messagetexts.h"
#include "model/element.h"
#include "model/selection.h"
#include "scene/messagemanager.h"
#include "shell/mainwindowservices.h"
#include "shell/ui/brzodoavanje.h"
#include "shell/ui/form2.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace kastro {

QAction* TForm1::AddCommand(QMenu* menu, const char* name, const char* caption, const char* shortcut,
                            void (TForm1::*slot)(), bool needsProject)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    if (shortcut && *shortcut)
        action->setShortcut(QKeySequence(shortcut));
    if (slot)
        QObject::connect(action, &QAction::triggered, this, [this, slot] { (this->*slot)(); });
    else
        action->setEnabled(false);
    actions_[name] = action;
    if (needsProject && slot)
        projectActions_.push_back(action);
    return action;
}

void TForm1::AddServiceCommand(QMenu* menu, const char* name, const char* caption, const char* shortcut,
                               std::function<void(TElementHolder&)> run, std::function<bool()> available)
{
    QAction* action = AddCommand(menu, name, caption, shortcut, nullptr);
    QObject::connect(action, &QAction::triggered, this, [this, run = std::move(run)] {
        if (TForm2* window = ProjectWindow())
            run(*window->Holder());
        // The service may have replaced the project window (an order pulled as a new project).
        if (TForm2* window = ProjectWindow()) {
            window->Holder()->RefreshTree();
            window->RedrawAll();
        }
    });
    serviceActions_.emplace_back(action, std::move(available));
}

void TForm1::AddHolderCommand(QMenu* menu, const char* name, const char* caption, const char* shortcut,
                              std::function<void(TElementHolder&)> run)
{
    QAction* action = AddCommand(menu, name, caption, shortcut, nullptr);
    QObject::connect(action, &QAction::triggered, this, [this, run = std::move(run)] {
        if (TForm2* window = ProjectWindow()) {
            run(*window->Holder());
            window->RedrawAll();
        }
    });
    projectActions_.push_back(action);
}

namespace {

QMenu* TopMenu(QMenuBar* bar, const char* name, const char* caption)
{
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(name);
    return menu;
}

} // namespace

void TForm1::BuildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu1");
    QMenu* file = TopMenu(bar, "Projekt1", "Projekt");
    AddCommand(file, "New1", "&Novi", "", &TForm1::New1Click, false);
    AddCommand(file, "Open1", "Ucitaj projekt...", "", &TForm1::LoadButClick, false);
    TMainWindowServices& services = MainWindowServices();
    AddServiceCommand(
        file, "open2", "Ucitaj element ...", "Ctrl+E", [&services](TElementHolder& h) { services.LoadElement(h); },
        [&services] { return bool(services.LoadElement); });
    AddServiceCommand(
        file, "Uitaj1", "Ucitaj  aparat", "Ctrl+A", [&services](TElementHolder& h) { services.LoadAppliance(h); },
        [&services] { return bool(services.LoadAppliance); });
    file->addSeparator();
    AddCommand(file, "Spremi1", "Spremi ", "Ctrl+S", &TForm1::Spremi1Click);
    AddCommand(file, "Spremikao1", "Spremi projekt kao ...", "", &TForm1::Spremikao1Click);
    file->addSeparator();
    AddCommand(file, "Zatvori1", "Zatvori", "", &TForm1::ZatvoriClick);
    AddCommand(file, "Izlaz1", "Izlaz", "", &TForm1::IzlazClick, false);

    QMenu* edit = TopMenu(bar, "Uredi1", "Uredi");
    AddCommand(edit, "Izbrisi1", "Izbriši", "Ctrl+Del", &TForm1::IzbrisiClick);
    AddCommand(edit, "Zapamti1", "Zapamti", "Ctrl+C", &TForm1::ZapamtiClick);
    AddCommand(edit, "Postavi1", "Postavi", "Ctrl+V", &TForm1::PostaviClick);
    AddHolderCommand(edit, "Dupliciraj1", "Dupliciraj", "Ctrl+D", [](TElementHolder& h) { h.GetClone(); });
    AddHolderCommand(edit, "Grupiraj1", "Grupiraj", "", [](TElementHolder& h) { h.GroupSelected(); });
    AddHolderCommand(edit, "RazbijGrupu1", "Razbij grupu", "", [](TElementHolder& h) { h.UnGroupSelected(); });
    AddCommand(edit, "ZapamtiDimenzije1", "Zapamti dimenzije", "Ctrl+Z", &TForm1::ZapamtiDimenzijeClick);
    AddHolderCommand(edit, "PostaviDimenzije1", "Postavi dimenzije", "Ctrl+P",
                     [](TElementHolder& h) { h.PostaviDimenzije(); });
    AddCommand(edit, "Vrati1", "Vrati", "", &TForm1::VratiClick);

    QMenu* view = TopMenu(bar, "Pogled1", "Pogled");
    AddCommand(view, "CetiriProzora1", "Cetiri prozora", "F10", &TForm1::CetiriProzoraClick);
    view->addSeparator();
    static const struct {
        const char *name, *caption, *shortcut;
        int mode;
    } modes[] = {{"ZicaniModel1", "Žieani model", "", 1},
                 {"Linije1", "Linije", "F2", 4},
                 {"Plohe1", "Plohe", "F3", 2},
                 {"Teksture1", "Teksture", "F4", 3}};
    for (const auto& m : modes) {
        AddHolderCommand(view, m.name, m.caption, m.shortcut, [this, mode = m.mode](TElementHolder&) { ViewMode(mode); });
        // Mode 4 shows no check of its own.
        actions_[m.name]->setCheckable(m.mode != 4);
    }

    QMenu* elements = TopMenu(bar, "Elementi1", "Elementi");
    AddCommand(elements, "NoviElement1", "Novi Element", "Alt+E", &TForm1::NoviElementClick);
    static const struct {
        const char *name, *caption, *shortcut;
    } surfaces[] = {{"RadnaPloha1", "Radna ploha", "Alt+R"}, {"StropnaPloha1", "Stropna ploha", "Alt+S"},
                    {"PodnaPloha1", "Podna ploha", "Alt+P"},  {"Cokla1", "Cokla", "Alt+C"},
                    {"LednaMaska1", "Ledna maska", "Alt+L"},   {"TopKolone1", "Top kolone", "Alt+T"},
                    {"ZidnaLajsna1", "Zidna lajsna", "Alt+Z"}};
    for (int tag = 0; tag < 7; ++tag)
        AddServiceCommand(
            elements, surfaces[tag].name, surfaces[tag].caption, surfaces[tag].shortcut,
            [&services, tag](TElementHolder& h) { services.WorkSurface(h, tag); },
            [&services] { return bool(services.WorkSurface); });
    QMenu* advanced = TopMenu(bar, "Napredno1", "Napredno");
    AddServiceCommand(
        advanced, "Trell1", "Trell", "Ctrl+F11",
        [this, &services](TElementHolder& h) {
            TOrderCallbacks callbacks;
            callbacks.Sent = [this](const std::string&) { SaveToFile(); };
            callbacks.Received = [this](const std::string& name, const std::vector<std::string>& lines,
                                        const std::string&) { OpenReceivedProject(name, lines); };
            services.OrderService(h, callbacks);
        },
        [&services] { return bool(services.OrderService); });
    actions_["Trell1"]->setVisible(false);

    QMenu* select = TopMenu(bar, "Odabir1", "Odabir");
    // The property panel forgets its element with every new selection.
    const auto selecting = [this](void (TElementHolder::*choose)()) {
        return [this, choose](TElementHolder& h) {
            (h.*choose)();
            setedata(nullptr);
        };
    };
    AddHolderCommand(select, "Sve1", "Sve", "Alt+A", selecting(&TElementHolder::SelectAll));
    AddHolderCommand(select, "Nista1", "Ništa", "Alt+N", selecting(&TElementHolder::DeSelect));
    AddHolderCommand(select, "Obrnuto1", "Obrnuto", "Alt+O", selecting(&TElementHolder::SelectObrnuto));

    Jezik = TopMenu(bar, "Jezik", "Jezik");
    Pomoc = TopMenu(bar, "Pomoc", "Pomoc");
    PomocSub = Pomoc->addMenu("Pomoc");
    PomocSub->setObjectName("PomocSub");
    PDF = PomocSub->addMenu("PDF");
    PDF->setObjectName("PDF");
    Web = PomocSub->addMenu("Web");
    Web->setObjectName("Web");
}

void TForm1::BuildToolBars()
{
    ToolBar3 = addToolBar("ToolBar3");
    ToolBar3->setObjectName("ToolBar3");
    ToolBar3->setIconSize(QSize(40, 40));
    for (const char* name : {"New1", "Open1", "Spremi1", "Dupliciraj1", "Vrati1"})
        ToolBar3->addAction(actions_[name]);
    ToolBar1 = new QToolBar("ToolBar1", this);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setOrientation(Qt::Vertical);
    addToolBar(Qt::LeftToolBarArea, ToolBar1);
    ToolBar1->addAction(actions_["NoviElement1"]);
}

void TForm1::ViewMode(int mode)
{
    static constexpr TFillingSet kFilling[] = {0, fmLines, fmFill, fmUsetex | fmFill, fmLines};
    Command("ZicaniModel1")->setChecked(mode == 1);
    Command("Plohe1")->setChecked(mode == 2);
    Command("Teksture1")->setChecked(mode == 3);
    TForm2* window = ProjectWindow();
    if (!window || mode < 1 || mode > 4)
        return;
    window->Scene().Renderer()->FillingSet = kFilling[mode];
    TSceneMessage message{TSceneMessageKind::FillingSet, {}};
    GetMessageManager().Send(this, message);
    window->Scene().FullRebuild = true;
}

void TForm1::Spremi1Click()
{
    SaveToFile();
}

void TForm1::Spremikao1Click()
{
    SaveProject();
}

void TForm1::ZatvoriClick()
{
    // Through the window's close, so that unsaved work is asked about.
    if (TForm2* window = ProjectWindow())
        window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TForm1::IzlazClick()
{
    close();
}

void TForm1::IzbrisiClick()
{
    if (TForm2* window = ProjectWindow()) {
        window->Holder()->AddToUndoList(obrisan, 0);
        esel = nullptr;
        window->RedrawAll();
    }
}

void TForm1::ZapamtiClick()
{
    if (TForm2* window = ProjectWindow())
        window->Holder()->Selekcija()->CopyProc();
}

void TForm1::PostaviClick()
{
    TForm2* window = ProjectWindow();
    if (window && window->Holder()->CanPaste()) {
        window->Holder()->AddToUndoList(dodan, 0);
        window->RedrawAll();
    }
}

void TForm1::ZapamtiDimenzijeClick()
{
    TForm2* window = ProjectWindow();
    if (!window || !window->Holder()->Selekcija()->ZapamtiDimenzije())
        return;
    QAction* apply = Command("PostaviDimenzije1");
    apply->setEnabled(true);
    const auto number = [](float v) { return QString::number(double(v), 'g', 6); };
    apply->setText(QString::fromStdString(S_PODI) + " (" + number(RememberedSize.x) + " x " +
                   number(RememberedSize.z) + " x " + number(RememberedSize.y) + ")");
}

void TForm1::VratiClick()
{
    TForm2* window = ProjectWindow();
    if (window && window->Holder()->Undo()->GetCount() > 0) {
        window->Holder()->Undo()->Restore();
        window->RedrawAll();
    }
}

void TForm1::CetiriProzoraClick()
{
    if (TForm2* window = ProjectWindow())
        window->AllignPanel();
}

void TForm1::NoviElementClick()
{
    TForm2* window = ProjectWindow();
    auto* quick = findChild<TBrzoDoavanje*>();
    if (!window || !quick)
        return;
    if (std::unique_ptr<TElement> element = quick->BrziElement()) {
        element->SetZidIndex(ActiveWall);
        window->GetNewKorpPos(*element);
        window->Holder()->DodajElement(element.release(), true);
    }
    window->RedrawAll();
}

} // namespace kastro
