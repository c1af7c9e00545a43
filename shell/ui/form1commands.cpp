// The main window's menus, toolbars and the commands behind them.

#include "shell/ui/form1.h"

#include "foundation/activewall.h"
#include "foundation/messagetexts.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/recalcqueue.h"
#include "model/selection.h"
#include "model/mainwindowservices.h"
#include "shell/ui/brzodoavanje.h"
#include "shell/ui/form2.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace kastro {

// The other Add helpers all create their command here and then file it in the list that
// UpdateCommands reads for its kind. The object name is the key under which toolbars and Command
// find the action, so it has to be unique: a second command with the same name would take over the
// map entry, while the first stayed visible in its menu but could no longer be looked up.
QAction* TForm1::NewAction(QMenu* menu, const char* name, const char* caption, const char* shortcut)
{
    // A menu owns the action it creates, and an action without a menu belongs to the window. Qt
    // deletes both kinds, so the pointers kept in the map and the lists do not own anything.
    QAction* action = menu ? menu->addAction(caption) : new QAction(caption, this);
    if (!menu)
        addAction(action);  // so that its short-cut works without a menu entry
    action->setObjectName(name);
    // Null and an empty text both mean no shortcut.
    if (shortcut && *shortcut)
        action->setShortcut(QKeySequence(shortcut));
    actions_[name] = action;
    return action;
}

// An empty run is allowed: the command is registered and shown, but nothing is connected, because
// calling an empty std::function would throw. With needsProject the action joins projectActions_
// and is enabled and disabled with the project; without it, UpdateCommands leaves it alone unless
// it sits on tbExternal.
QAction* TForm1::AddCommand(QMenu* menu, const char* name, const char* caption, const char* shortcut,
                            std::function<void()> run, bool needsProject)
{
    QAction* action = NewAction(menu, name, caption, shortcut);
    if (run)
        QObject::connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
    if (needsProject)
        projectActions_.push_back(action);
    return action;
}

// Wraps the member function in a lambda and passes it to the overload above. That lambda is never
// empty, so a command without an action has to be given as an empty std::function; a null slot
// would get past the check there.
QAction* TForm1::AddCommand(QMenu* menu, const char* name, const char* caption, const char* shortcut,
                            void (TForm1::*slot)(), bool needsProject)
{
    return AddCommand(menu, name, caption, shortcut, [this, slot] { (this->*slot)(); }, needsProject);
}

// The available test is stored here and not evaluated, so a subsystem may register its entry after
// the menus are built. UpdateCommands asks it later, and run gets the holder of the window that is
// open at the moment of the click.
void TForm1::AddServiceCommand(QMenu* menu, const char* name, const char* caption, const char* shortcut,
                               std::function<void(TElementHolder&)> run, std::function<bool()> available)
{
    QAction* action = NewAction(menu, name, caption, shortcut);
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

// run does not test the registered entry itself; what holds back a click or shortcut is the
// disabled state that UpdateCommands derives from available. Both therefore have to refer to the
// same entry.
void TForm1::AddToolCommand(QMenu* menu, const char* name, const char* caption, const char* shortcut,
                            std::function<void()> run, std::function<bool()> available)
{
    QAction* action = NewAction(menu, name, caption, shortcut);
    QObject::connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
    toolActions_.emplace_back(action, std::move(available));
}

// Registered through AddCommand with its default, so these commands need a project. Unlike in
// AddServiceCommand, the window pointer is fetched once and used again after run, so run must not
// close or replace the project window.
void TForm1::AddHolderCommand(QMenu* menu, const char* name, const char* caption, const char* shortcut,
                              std::function<void(TElementHolder&)> run)
{
    AddCommand(menu, name, caption, shortcut, [this, run = std::move(run)] {
        if (TForm2* window = ProjectWindow()) {
            run(*window->Holder());
            window->RedrawAll();
        }
    });
}

// The order matters, as later steps override earlier ones. It needs the commands and tbExternal to
// exist already, because neither Vrati1 nor the toolbar is checked for null. It runs each time a
// menu of the bar opens, so the tests behind available should be cheap.
void TForm1::UpdateCommands()
{
    // Both conditions are needed: the flag alone does not prove that there is a window, and the
    // holder is read from that window below.
    const bool open = projectOpen_ && ProjectWindow();
    for (QAction* action : projectActions_)
        action->setEnabled(open);
    for (const auto& [action, available] : serviceActions_)
        action->setEnabled(open && available());
    for (const auto& [action, available] : toolActions_)
        action->setEnabled(available());
    TElementHolder* holder = open ? ProjectWindow()->Holder() : nullptr;
    // Vrati1 is also in projectActions_, so the first loop has just enabled it for an open
    // project. This narrows that: with a project open and an undo count of 0 it ends up disabled,
    // with a count of 1 enabled.
    Command("Vrati1")->setEnabled(holder && holder->Undo() && holder->Undo()->GetCount() > 0);
    const bool hasElements = holder && !holder->Elements().empty();
    // For the actions on this bar the last word is whether the project has elements, whatever the
    // loops above decided.
    for (QAction* action : tbExternal->actions())
        action->setEnabled(hasElements);
}

namespace {

QMenu* TopMenu(QMenuBar* bar, const char* name, const char* caption)
{
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(name);
    return menu;
}

} // namespace

// Has to run before BuildToolBars, which fetches its actions by name. The bar shows the menus in
// the order of their creation, not the order in which they are filled.
void TForm1::BuildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu1");
    QMenu* file = TopMenu(bar, "Projekt1", "Projekt");
    AddCommand(file, "New1", "&Novi", "", &TForm1::New1Click, false);
    AddCommand(file, "Open1", "Ucitaj projekt...", "", &TForm1::LoadButClick, false);
    QMenu* advanced = TopMenu(bar, "Napredno1", "Napredno");
    // Created this early to get its place before Uredi; its entries are added further down.
    QMenu* elements = TopMenu(bar, "Elementi1", "Elementi");
    BuildServiceMenus(file, advanced);
    AddCommand(file, "PodesiProgram1", "Podesi program", "", &TForm1::DefaultsClick, false);
    AddCommand(file, "Modeli1", "Modeli", "", std::function<void()>{}, false);
    AddServiceCommand(
        file, "OpisProjekta1", "Opis projekta", "Ctrl+I",
        [](TElementHolder& h) { MainWindowServices().ProjectDescription(h); },
        [] { return bool(MainWindowServices().ProjectDescription); });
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
    edit->addSeparator();
    AddCommand(edit, "ZapamtiDimenzije1", "Zapamti dimenzije", "Ctrl+Z", &TForm1::ZapamtiDimenzijeClick);
    // Enabled once a size is remembered, with or without a project.
    AddCommand(
        edit, "PostaviDimenzije1", "Postavi dimenzije", "Ctrl+P",
        [this] {
            // This command is outside projectActions_, so once enabled it stays so after the
            // project is closed, and the window has to be checked here.
            if (TForm2* window = ProjectWindow()) {
                window->Holder()->PostaviDimenzije();
                window->RedrawAll();
            }
        },
        false)
        ->setEnabled(false);
    edit->addSeparator();
    AddServiceCommand(
        edit, "UrediElement1", "Uredi element", "", [this](TElementHolder&) { EditElementClick(); },
        [] { return bool(MainWindowServices().EditElement); });
    edit->addSeparator()->setObjectName("N5");
    AddCommand(edit, "SnapUdaljenost1", "Snap udaljenost", "", &TForm1::SnapDistanceClick, false);
    AddCommand(edit, "Vrati1", "Vrati", "", &TForm1::VratiClick);

    QMenu* view = TopMenu(bar, "Pogled1", "Pogled");
    BuildViewMenu(view);
    view->addSeparator();
    BuildHideToggles(view);

    AddCommand(elements, "NoviElement1", "Novi Element", "Alt+E", &TForm1::NoviElementClick);
    // The position in this table is the tag handed to WorkSurface, for example 3 for Cokla.
    // Reordering the rows would change which surface an entry asks for, and a new row also needs a
    // higher loop limit.
    static const struct {
        const char *name, *caption, *shortcut;
    } surfaces[] = {{"RadnaPloha1", "Radna ploha", "Alt+R"}, {"StropnaPloha1", "Stropna ploha", "Alt+S"},
                    {"PodnaPloha1", "Podna ploha", "Alt+P"},  {"Cokla1", "Cokla", "Alt+C"},
                    {"LednaMaska1", "Ledna maska", "Alt+L"},   {"TopKolone1", "Top kolone", "Alt+T"},
                    {"ZidnaLajsna1", "Zidna lajsna", "Alt+Z"}};
    // The commands below keep a reference to this object, not a copy. That is how they see entries
    // registered later, and why it has to outlive them.
    TMainWindowServices& services = MainWindowServices();
    for (int tag = 0; tag < 7; ++tag)
        AddServiceCommand(
            elements, surfaces[tag].name, surfaces[tag].caption, surfaces[tag].shortcut,
            [&services, tag](TElementHolder& h) { services.WorkSurface(h, tag); },
            [&services] { return bool(services.WorkSurface); });
    elements->addSeparator();
    // The entry only waits until the take-off is recalculated; it opens no window.
    AddCommand(elements, "UtroseniMaterijali1", "Utrošeni materijali", "", [] { RecalcList.WaitFor(); });
    QMenu* kalkulacije = elements->addMenu("Kalkulacije");
    kalkulacije->setObjectName("Kalkulacije1");
    // Hides the submenu while its commands stay registered, so KalkulacijeChoice keeps its preset
    // value unless something else changes it.
    kalkulacije->menuAction()->setVisible(false);
    kalkulacije_ = new QActionGroup(this);
    static const char* const generators[][2] = {{"KalkProjekt1", "Projekt"},
                                                {"KalkElementi1", "Elementi"},
                                                {"KalkVarijable1", "Varijable elementa"},
                                                {"KalkMaterijal1", "Materijal"}};
    // The index is the value stored in KalkulacijeChoice, so the table order has to match the
    // meanings given there. With the preset 3, Materijal starts out checked; the action group then
    // allows one checked entry at a time.
    for (int tag = 0; tag < 4; ++tag) {
        QAction* entry = AddCommand(
            kalkulacije, generators[tag][0], generators[tag][1], "", [this, tag] { KalkulacijeChoice = tag; }, false);
        entry->setCheckable(true);
        entry->setChecked(tag == KalkulacijeChoice);
        entry->setActionGroup(kalkulacije_);
    }
    QMenu* costs = elements->addMenu("Postava troškova");
    costs->setObjectName("PostavaTroskova1");
    static const char* const costEntries[][2] = {
        {"PTMaterijal1", "Materijal"}, {"PTRubneTrake1", "Rubne trake"}, {"PTOkov1", "Okov"}};
    for (const auto& entry : costEntries)
        AddCommand(costs, entry[0], entry[1], "", std::function<void()>{}, false);

    QMenu* select = TopMenu(bar, "Odabir1", "Odabir");
    // The property panel forgets its element with every new selection.
    const auto selecting = [this](std::function<void(TElementHolder&)> choose) {
        // Runs inside AddHolderCommand, so the order is: change the selection, empty the property
        // panel, redraw.
        return [this, choose = std::move(choose)](TElementHolder& h) {
            choose(h);
            setedata(nullptr);
        };
    };
    AddHolderCommand(select, "Sve1", "Sve", "Alt+A", selecting([](TElementHolder& h) { h.SelectAll(); }));
    AddHolderCommand(select, "Nista1", "Ništa", "Alt+N", selecting([](TElementHolder& h) { h.DeSelect(); }));
    AddHolderCommand(select, "Obrnuto1", "Obrnuto", "Alt+O", selecting([](TElementHolder& h) {
                         // Without a selection object nothing is inverted, but the property panel
                         // is still emptied and the view redrawn.
                         if (h.Selekcija())
                             h.SelectObrnuto();
                     }));
    select->addSeparator();
    // The types are masks with one bit per element type, so one entry can select two types, as the
    // first two rows do.
    static const struct {
        const char *name, *caption;
        std::uint32_t types;
    } byType[] = {{"SviPodni1", "Svi podni elementi", TipBit(PC) | TipBit(PK)},
                  {"SviViseci1", "Svi viseci elementi", TipBit(VC) | TipBit(VK)},
                  {"SveRadnePloce1", "Sve radne ploce", TipBit(RP)},
                  {"SveCokle1", "Sve cokle", TipBit(ECokla)},
                  {"SveZidneLajsne1", "Sve zidne lajsne", TipBit(EZl)}};
    for (const auto& entry : byType)
        AddHolderCommand(select, entry.name, entry.caption, "",
                         [types = entry.types](TElementHolder& h) { h.SelectTipElm(types); });

    QMenu* plot = TopMenu(bar, "PlotReport1", "Plot Report");
    plot->menuAction()->setVisible(false);
    AddToolCommand(
        plot, "PokreniReport1", "Pokreni report", "", [&services] { services.PageLayout(nullptr); },
        [&services] { return bool(services.PageLayout); });
    AddToolCommand(
        plot, "TrenutniPogled1", "Trenutni pogled", "",
        [this, &services] {
            // A tool command can be enabled with no project open, so there may be no window. Then
            // nothing happens; passing null on would be the same call that PokreniReport1 makes.
            if (TForm2* window = ProjectWindow())
                services.PageLayout(window);
        },
        [&services] { return bool(services.PageLayout); });
    QMenu* plotElements = plot->addMenu("Elementi");
    plotElements->setObjectName("PlotElementi1");
    plotElements->menuAction()->setVisible(false);
    static const char* const plotViews[][2] = {
        {"PlotNacrt1", "Nacrt"}, {"PlotTlocrt1", "Tlocrt"}, {"PlotBokocrt1", "Bokocrt"}, {"PlotPerspektiva1", "Perspektiva"}};
    // These entries are checkable but belong to no action group, so several can be ticked at once.
    for (const auto& entry : plotViews)
        AddCommand(plotElements, entry[0], entry[1], "", std::function<void()>{}, false)->setCheckable(true);
    AddCommand(plotElements, "PlotNapravi1", "Napravi", "", std::function<void()>{}, false);

    QMenu* exports = TopMenu(bar, "Export1", "Export");
    exports->menuAction()->setVisible(false);
    AddToolCommand(
        exports, "Prazni1", "Prazni", "", [&services] { services.EmptyExport(); },
        [&services] { return bool(services.EmptyExport); });
    QMenu* projectExports = exports->addMenu("Projekta");
    projectExports->setObjectName("ExportProjekta1");
    AddServiceCommand(
        projectExports, "ExportMaterijal1", "Materijal", "",
        [&services](TElementHolder& h) { services.MaterialExport(h); }, [&services] { return bool(services.MaterialExport); });
    AddCommand(projectExports, "ExportElementi1", "Elementi", "", std::function<void()>{}, false);

    // The language and help menus are created here and kept in members so that they can be filled
    // separately. They have to exist before the loop at the end, which connects the menus it finds
    // under the bar at that moment; a submenu added later would refresh the commands only through
    // its parent.
    Jezik = TopMenu(bar, "Jezik", "Jezik");
    Pomoc = TopMenu(bar, "Pomoc", "Pomoc");
    PomocSub = Pomoc->addMenu("Pomoc");
    PomocSub->setObjectName("PomocSub");
    PDF = PomocSub->addMenu("PDF");
    PDF->setObjectName("PDF");
    Web = PomocSub->addMenu("Web");
    Web->setObjectName("Web");
    // Commands of other subsystems follow their registrations each time a menu opens.
    for (QMenu* menu : bar->findChildren<QMenu*>())
        QObject::connect(menu, &QMenu::aboutToShow, this, [this] { UpdateCommands(); });
}

// Relies on BuildMenus having registered the names used here. The map lookup inserts a null entry
// for an unknown name, so a misspelt one yields a null action instead of an error at this spot.
void TForm1::BuildToolBars()
{
    ToolBar3 = addToolBar("ToolBar3");
    ToolBar3->setObjectName("ToolBar3");
    ToolBar3->setIconSize(QSize(40, 40));
    // The buttons are the same QAction objects as the menu entries, so state and caption are
    // shared: disabling Vrati1 greys out both.
    for (const char* name : {"New1", "Open1", "open2", "Spremi1", "SpremiElement1", "Ispisi1", "Dupliciraj1",
                             "UrediElement1", "Vrati1"})
        ToolBar3->addAction(actions_[name]);
    ToolBar3->addSeparator();
    for (const char* name : {"ZicaniModel1", "Linije1", "Plohe1", "Teksture1", "Okvir1"})
        ToolBar3->addAction(actions_[name]);
    ToolBar3->addSeparator();
    // "Utrošeni materijali" as a button has no command.
    ToolBar3->addAction(AddCommand(nullptr, "UtroseniBtn", "Utrošeni materijali", "", std::function<void()>{}));
    TMainWindowServices& services = MainWindowServices();
    // With no menu given, NewAction attaches the action to the window; the button appears through
    // the lookups below.
    AddToolCommand(
        nullptr, "SpremiSliku1", "Spremi sliku", "", [&services] { services.SavePicture(); },
        [&services] { return bool(services.SavePicture); });
    AddToolCommand(
        nullptr, "acPrintToPlotnik", "Plot report", "", [&services] { services.PrintToPlotnik(); },
        [&services] { return bool(services.PrintToPlotnik); });
    ToolBar3->addAction(actions_["SpremiSliku1"]);
    ToolBar3->addAction(actions_["acPrintToPlotnik"]);
    BuildExternalToolBar();
    BuildLeftToolBar();
}

void TForm1::Spremi1Click()
{
    SaveToFile();
}

// Asks for a file name even when the project already has one, unlike Spremi1Click.
void TForm1::Spremikao1Click()
{
    SaveProject();
}

void TForm1::ZatvoriClick()
{
    // Through the window's close, so that unsaved work is asked about.
    if (TForm2* window = ProjectWindow())
        window->close();
    // Carries out pending deferred deletions now instead of on return to the event loop, so a
    // window whose close posted its deletion is gone when this method returns. The null receiver
    // makes this apply to all objects with such a deletion pending.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Closing the main window, rather than quitting the application, takes the exit through
// closeEvent, which can still refuse it.
void TForm1::IzlazClick()
{
    close();
}

void TForm1::IzbrisiClick()
{
    if (TForm2* window = ProjectWindow()) {
        // No separate delete call follows: the removal goes through the undo list with obrisan.
        // The property panel is emptied and disabled afterwards, before the redraw, so that it
        // does not go on showing a deleted element.
        window->Holder()->AddToUndoList(obrisan, 0);
        setedata(nullptr);
        ebox->setEnabled(false);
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
    // CanPaste has to come first: when it returns false, no dodan entry is made and nothing is
    // redrawn.
    if (window && window->Holder()->CanPaste()) {
        window->Holder()->AddToUndoList(dodan, 0);
        window->RedrawAll();
    }
}

// Without a project, or when the selection reports that it remembered nothing, the apply command
// keeps its previous caption and enabled state.
void TForm1::ZapamtiDimenzijeClick()
{
    TForm2* window = ProjectWindow();
    if (!window || !window->Holder()->Selekcija()->ZapamtiDimenzije())
        return;
    QAction* apply = Command("PostaviDimenzije1");
    apply->setEnabled(true);
    // Six significant digits without trailing zeros: 600 gives "600" and 18.5 gives "18.5". The
    // caption lists x, z, y, so a size of x 600, y 720, z 560 reads "(600 x 560 x 720)".
    const auto number = [](float v) { return QString::number(double(v), 'g', 6); };
    apply->setText(QString::fromStdString(S_PODI) + " (" + number(RememberedSize.x) + " x " +
                   number(RememberedSize.z) + " x " + number(RememberedSize.y) + ")");
}

void TForm1::VratiClick()
{
    TForm2* window = ProjectWindow();
    // The enabled state of Vrati1 is only as fresh as the last UpdateCommands, so the count is
    // checked again before Restore.
    if (window && window->Holder()->Undo()->GetCount() > 0) {
        window->Holder()->Undo()->Restore();
        // A changed element taken back moves its wall row as any change does.
        window->Holder()->ElementChg();
        window->RedrawAll();
    }
}

void TForm1::NoviElementClick()
{
    TForm2* window = ProjectWindow();
    // Searches all descendants of the main window and gives null when there is no such panel; the
    // command then does nothing.
    auto* quick = findChild<TBrzoDoavanje*>();
    if (!window || !quick)
        return;
    // BrziElement may return null; then nothing is added, but the view is still redrawn.
    if (std::unique_ptr<TElement> element = quick->BrziElement()) {
        // Wall and position are settled while the element is still owned here. The release in the
        // DodajElement call gives up that ownership, and the local pointer is null from then on.
        element->SetZidIndex(ActiveWall);
        window->GetNewKorpPos(*element);
        window->Holder()->DodajElement(element.release(), true);
    }
    window->RedrawAll();
}

} // namespace kastro
