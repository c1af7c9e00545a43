// The main window's command surface: names, captions, short-cuts and enabled states
// with and without a project, commands of other subsystems, view modes, the hide and
// show toggles, the remembered size, the choice menus and the tool windows that other
// subsystems register.
#include "shell/ui/form1.h"

#include "catalogues/mattexlist.h"
#include "foundation/activewall.h"
#include "foundation/useralerts.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/scenedrawswitches.h"
#include "model/selection.h"
#include "render/asynctimer.h"
#include "render/glhelpers.h"
#include "scene/messagemanager.h"
#include "model/mainwindowservices.h"
#include "shell/ui/dfaultform.h"
#include "shell/ui/form1tools.h"
#include "shell/ui/form2.h"
#include "uitest.h"
#include "support/screenshot.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace kastro {
namespace {

// Gives each test a shown main window without a project. Tests drive it by triggering actions
// found by object name, and start with New1 where they need a project window.
class Form1Commands : public ::testing::Test {
protected:
    Form1Commands()
    {
        SetMessageHandler([](const std::string&) {});
        form = std::make_unique<TForm1>();
        form->show();
        QApplication::processEvents();
    }
    ~Form1Commands() override
    {
        // Tests leave added elements behind, so the project is marked as saved before its window
        // is destroyed.
        if (TForm2* window = form->ProjectWindow())
            window->Holder()->Saved = true;
        // The window goes first, so that messages raised during its destruction still meet the
        // silent handler.
        form.reset();
        SetMessageHandler({});
    }
    // Searches the whole widget tree and gives null when no action has the name. Callers other
    // than the first loop of the command table use the result unchecked.
    QAction* Command(const char* name) { return form->findChild<QAction*>(name); }
    // Needs an open project, because the project window is dereferenced without a test.
    TElementHolder& Holder() { return *form->ProjectWindow()->Holder(); }
    // A selected 600 wide, 820 high, 560 deep element of the kind.
    TElement* AddElement(TTipElementa kind)
    {
        // The size is complete before the element joins the holder, and the element ends up
        // selected, ready for commands that work on the selection.
        auto* element = new TElement;
        element->TipElementa = kind;
        element->SetSirina(600);
        element->SetVisina(820);
        element->SetDubina(560);
        Holder().DodajElement(element);
        Holder().Selekcija()->SelectOne(element, nullptr);
        return element;
    }
    void ShowMenu(const char* name)
    {
        auto* menu = form->findChild<QMenu*>(name);
        // popup returns at once, unlike exec, so the events have to be processed before the
        // picture is taken. Showing the menu also emits aboutToShow, which brings its commands up
        // to date.
        menu->popup(form->mapToGlobal(QPoint(40, 30)));
        QApplication::processEvents();
        SaveScreenshot(*menu, QString("form1_menu_%1.png").arg(name));
        menu->hide();
    }

    std::unique_ptr<TForm1> form;
};

TEST_F(Form1Commands, CommandsHaveTheirCaptionsShortCutsAndFollowTheProject)
{
    // Captions are compared exactly, including trailing and doubled blanks. An empty short-cut
    // means the action must have none. The last column holds for a new project with no elements
    // and nothing selected. Some rows are false in both columns because something else must come
    // first: ZavrsniProzor1 and Poravnavanje1 need a service entry, PostaviDimenzije1 a remembered
    // size.
    const struct {
        const char *name, *caption, *shortcut;
        bool withoutProject, withProject;
    } cases[] = {
        {"New1", "&Novi", "", true, true},
        {"Open1", "Ucitaj projekt...", "", true, true},
        {"open2", "Ucitaj element ...", "Ctrl+E", false, false},
        {"Uitaj1", "Ucitaj  aparat", "Ctrl+A", false, false},
        {"Spremi1", "Spremi ", "Ctrl+S", false, true},
        {"Spremikao1", "Spremi projekt kao ...", "", false, true},
        {"SpremiElement1", "Spremi element kao ...", "", false, true},
        {"Ispisi1", "Ispiši ...", "", false, false},
        {"PostavkeGrafike1", "Postavke grafike", "", false, false},
        {"PodesiProgram1", "Podesi program", "", true, true},
        {"OpisProjekta1", "Opis projekta", "Ctrl+I", false, false},
        {"Zatvori1", "Zatvori", "", false, true},
        {"Izlaz1", "Izlaz", "", true, true},
        {"ZavrsniProzor1", "Završni prozor", "F12", false, false},
        {"SpremiCNC1", "Spremi CNC", "Ctrl+F12", false, false},
        {"Trell1", "Trell", "Ctrl+F11", false, false},
        {"Kanterica1", "Kanterica", "Ctrl+F10", false, true},
        {"Izbrisi1", "Izbriši", "Ctrl+Del", false, true},
        {"Zapamti1", "Zapamti", "Ctrl+C", false, true},
        {"Postavi1", "Postavi", "Ctrl+V", false, true},
        {"Dupliciraj1", "Dupliciraj", "Ctrl+D", false, true},
        {"Grupiraj1", "Grupiraj", "", false, true},
        {"RazbijGrupu1", "Razbij grupu", "", false, true},
        {"ZapamtiDimenzije1", "Zapamti dimenzije", "Ctrl+Z", false, true},
        {"PostaviDimenzije1", "Postavi dimenzije", "Ctrl+P", false, false},
        {"UrediElement1", "Uredi element", "", false, false},
        {"SnapUdaljenost1", "Snap udaljenost", "", true, true},
        {"Tlocrt1", "Tlocrt", "", false, true},
        {"Perspektiva1", "Perspektiva", "", false, true},
        {"CetiriProzora1", "Cetiri prozora", "F10", false, true},
        {"ZicaniModel1", "Žičani model", "", false, true},
        {"Linije1", "Linije", "F2", true, true},
        {"Plohe1", "Plohe", "F3", false, true},
        {"Teksture1", "Teksture", "F4", false, true},
        {"Okvir1", "Okvir", "", false, true},
        {"Refleksija1", "Refleksija", "", false, true},
        {"Sjene1", "Sjene", "", false, true},
        {"BezZidova1", "Bez zidova", "", true, true},
        {"StabloPanel1", "Stablo", "", true, true},
        {"PokaziLabele1", "Pokaži labele", "", true, true},
        {"SakrijUgradbene1", "Sakrij ugradbene", "F5", true, true},
        {"SakrijFronte1", "Sakrij fronte", "F6", true, true},
        {"SakrijPodne1", "Sakrij podne", "F7", true, true},
        {"SakrijVisece1", "Sakrij visece", "F8", true, true},
        {"NoviElement1", "Novi Element", "Alt+E", false, true},
        {"RadnaPloha1", "Radna ploha", "Alt+R", false, false},
        {"Sve1", "Sve", "Alt+A", false, true},
        {"Nista1", "Ništa", "Alt+N", false, true},
        {"Obrnuto1", "Obrnuto", "Alt+O", false, true},
        {"SviPodni1", "Svi podni elementi", "", false, true},
        {"SveZidneLajsne1", "Sve zidne lajsne", "", false, true},
        {"UtroseniMaterijali1", "Utrošeni materijali", "", false, true},
        {"KalkMaterijal1", "Materijal", "", true, true},
        {"Poravnavanje1", "Poravnavanje", "", false, false},
        {"PromjenaUzoraka1", "Promjena uzoraka", "", false, false},
        {"PotrosniElementa1", "Potrošni materijal elementa", "", false, false},
        {"SpremiSliku1", "Spremi sliku", "", false, false},
        {"Vrati1", "Vrati", "", false, false},
    };
    // This pass runs before there is a project. Its assertion that the action exists is what lets
    // the two later passes use Command without a check.
    for (const auto& c : cases) {
        QAction* action = Command(c.name);
        ASSERT_TRUE(action) << c.name;
        EXPECT_EQ(action->text(), QString::fromUtf8(c.caption)) << c.name;
        EXPECT_EQ(action->shortcut(), QKeySequence(c.shortcut)) << c.name;
        EXPECT_EQ(action->isEnabled(), c.withoutProject) << c.name << " without a project";
    }
    Command("New1")->trigger();
    ASSERT_TRUE(form->ProjectWindow());
    for (const auto& c : cases)
        EXPECT_EQ(Command(c.name)->isEnabled(), c.withProject) << c.name << " with a project";
    SaveScreenshot(*form, "form1_commands_project.png");
    for (const char* menu : {"Projekt1", "Uredi1", "Pogled1", "Elementi1", "Odabir1"})
        ShowMenu(menu);

    // Closing has to bring every row back to its first state. The project window must be gone when
    // trigger returns, since no turn of the event loop comes before the assertion.
    Command("Zatvori1")->trigger();
    ASSERT_FALSE(form->ProjectWindow());
    for (const auto& c : cases)
        EXPECT_EQ(Command(c.name)->isEnabled(), c.withoutProject) << c.name << " after closing";
}

TEST_F(Form1Commands, AServiceCommandIsEnabledOnceItsEntryIsFilled)
{
    // This is a reference to the shared service table, not a copy, so entries filled here are seen
    // by the window and would outlast the test if they were not emptied.
    TMainWindowServices& services = MainWindowServices();
    Command("New1")->trigger();
    // An open project alone does not enable these two; their entries are still empty.
    EXPECT_FALSE(Command("ZavrsniProzor1")->isEnabled());
    EXPECT_FALSE(Command("Poravnavanje1")->isEnabled());
    int finals = 0, aligns = 0;
    // The final window entry receives the holder of the open project, while the align tool takes
    // no argument. That difference is what separates the two after the project is closed.
    services.FinalWindow = [&](TElementHolder& holder) {
        EXPECT_EQ(&holder, &Holder());
        ++finals;
    };
    services.AlignTool = [&] { ++aligns; };
    // Opening a menu brings its commands up to date.
    Q_EMIT form->findChild<QMenu*>("Napredno1")->aboutToShow();
    EXPECT_TRUE(Command("ZavrsniProzor1")->isEnabled());
    EXPECT_TRUE(Command("Poravnavanje1")->isEnabled());
    Command("ZavrsniProzor1")->trigger();
    Command("Poravnavanje1")->trigger();
    EXPECT_EQ(finals, 1);
    EXPECT_EQ(aligns, 1);

    // A tool of no project stays; one of the project goes with it.
    Command("Zatvori1")->trigger();
    EXPECT_FALSE(Command("ZavrsniProzor1")->isEnabled());
    EXPECT_TRUE(Command("Poravnavanje1")->isEnabled());
    // Both entries refer to local counters, so they must be emptied before the test ends.
    services.FinalWindow = nullptr;
    services.AlignTool = nullptr;
    // No menu is opened after the entries are emptied, so the refresh has to be asked for
    // directly.
    form->UpdateCommands();
    EXPECT_FALSE(Command("Poravnavanje1")->isEnabled());
}

TEST_F(Form1Commands, ViewModesSetTheRenderersSwitchesAndPublishTheirFilling)
{
    Command("New1")->trigger();
    unsigned published = 0;
    // Keeps the filling of the latest message as a plain number for comparison with each row. The
    // id is needed to unsubscribe, which must happen before the local variable goes.
    const int id = GetMessageManager().Subscribe(TSceneMessageKind::FillingSet,
                                                 [&](const void*, const TSceneMessage& m) { published = unsigned(m.Filling.to_ulong()); });
    // ZicaniModel1 and Linije1 publish the same filling, fmLines, and only the switches tell them
    // apart: the first draws pure wire frame, the second fills the surfaces and removes hidden
    // lines.
    const struct {
        const char* entry;
        TFillingSet filling;
        bool fill, textures, hiddenLines, wire;
    } cases[] = {{"ZicaniModel1", fmLines, false, false, false, true},
                 {"Plohe1", fmFill, true, false, false, false},
                 {"Teksture1", fmUsetex | fmFill, true, true, false, false},
                 {"Linije1", fmLines, true, false, true, false}};
    // The rows run on one window, so each mode must also undo the one before: Plohe1 has to clear
    // the wire frame switch left by ZicaniModel1, and Linije1 the textures left by Teksture1.
    for (const auto& c : cases) {
        Command(c.entry)->trigger();
        EXPECT_EQ(published, c.filling) << c.entry;
        EXPECT_EQ(DrawFilled, c.fill) << c.entry;
        EXPECT_EQ(DrawTextures, c.textures) << c.entry;
        EXPECT_EQ(form->HiddenLinesRemoved, c.hiddenLines) << c.entry;
        EXPECT_EQ(SceneDrawSwitches().WireFrameView, c.wire) << c.entry;
    }
    GetMessageManager().Unsubscribe(TSceneMessageKind::FillingSet, id);
    // Linije1 left textures off. The drawing switches are not members of the window and outlast
    // it, so the test ends with filling and textures both on.
    Command("Teksture1")->trigger();
    EXPECT_TRUE(DrawFilled && DrawTextures);
}

TEST_F(Form1Commands, HideTogglesSetTheHiddenTypesAndRenameTheirEntries)
{
    Command("New1")->trigger();
    EXPECT_EQ(form->HiddenTypes(), 0u);
    EXPECT_TRUE(Command("CrtajPodne")->isChecked()) << "a pressed draw button shows";

    // The menu entry and the side button are two actions over one state, so whichever is
    // triggered, the other has to follow.
    Command("SakrijPodne1")->trigger();
    // HiddenTypes is a bit mask. Floor elements take 4 + 8 = 12 and hanging ones 16 + 32 = 48, so
    // hiding both gives 60, and showing the floor elements again leaves 48.
    EXPECT_EQ(form->HiddenTypes(), 12u);
    EXPECT_FALSE(Command("CrtajPodne")->isChecked());
    EXPECT_EQ(Command("SakrijPodne1")->text(), "Pokaži podne");
    Command("CrtajVisece")->trigger();  // the side button alone
    EXPECT_EQ(form->HiddenTypes(), 60u);
    EXPECT_EQ(Command("SakrijVisece1")->text(), "Pokaži viseče");
    Command("SakrijPodne1")->trigger();
    EXPECT_EQ(form->HiddenTypes(), 48u);
    EXPECT_EQ(Command("SakrijPodne1")->text(), "Sakrij podne");

    // The button for appliances works the other way round from CrtajPodne: checked means hidden
    // here, while an unchecked draw button means hidden there.
    Command("SakrijUgradbene1")->trigger();
    EXPECT_TRUE(Command("SakrijAparate")->isChecked()) << "a pressed hide button hides";
    EXPECT_FALSE(SceneDrawSwitches().ShowAppliances);
    EXPECT_EQ(Command("SakrijUgradbene1")->text(), "Pokaži ugradbene");
    EXPECT_EQ(Command("SakrijAparate")->toolTip(), "Pokaži aparate");
    Command("SakrijFronte1")->trigger();
    EXPECT_EQ(Command("SakrijFronte1")->text(), "Pokaži fronte");
    EXPECT_TRUE(Holder().TrebaSjena) << "shadows are rebuilt";

    // A new main window draws everything again.
    form.reset();
    form = std::make_unique<TForm1>();
    EXPECT_EQ(form->HiddenTypes(), 0u);
    EXPECT_TRUE(SceneDrawSwitches().ShowAppliances);
}

TEST_F(Form1Commands, ARememberedSizeEnablesAndCaptionsPostaviDimenzije)
{
    Command("New1")->trigger();
    Command("ZapamtiDimenzije1")->trigger();
    EXPECT_FALSE(Command("PostaviDimenzije1")->isEnabled()) << "nothing selected, nothing remembered";
    AddElement(PC);
    Command("ZapamtiDimenzije1")->trigger();
    EXPECT_TRUE(Command("PostaviDimenzije1")->isEnabled());
    // The caption gives width, depth and height in that order, so the 600, 820 and 560 set by
    // AddElement appear as 600 x 560 x 820.
    EXPECT_EQ(Command("PostaviDimenzije1")->text(), "Postavi dimenzije (600 x 560 x 820)");

    TElement* other = AddElement(VC);
    // AddElement gives every element a width of 600, so the width is changed first; otherwise the
    // check below would hold even if the command did nothing.
    other->SetSirina(300);
    Command("PostaviDimenzije1")->trigger();
    EXPECT_DOUBLE_EQ(other->Sirina(), 600);
}

TEST_F(Form1Commands, ChoiceMenusSelectByTypeAndTheWindowsShortcuts)
{
    Command("New1")->trigger();
    TElement* floor = AddElement(PC);
    TElement* hanging = AddElement(VK);
    // AddElement leaves an element selected, so the selection is emptied before the choices by
    // type are counted.
    Command("Nista1")->trigger();
    Command("SviViseci1")->trigger();
    EXPECT_EQ(Holder().SelectedCount(), 1);
    EXPECT_EQ(Holder().GetSelected(0), hanging);
    // A choice by type adds to the selection instead of replacing it: the hanging element stays at
    // index 0 and the floor element follows at index 1.
    Command("SviPodni1")->trigger();
    EXPECT_EQ(Holder().SelectedCount(), 2);
    EXPECT_EQ(Holder().GetSelected(1), floor);

    // The calculation entries exclude each other, so choosing this one takes the check mark from
    // KalkMaterijal1.
    Command("KalkElementi1")->trigger();
    EXPECT_EQ(form->KalkulacijeChoice, 1);
    EXPECT_FALSE(Command("KalkMaterijal1")->isChecked());

    TForm2* window = form->ProjectWindow();
    Command("Nacrt1")->trigger();
    EXPECT_EQ(window->ActivPanel(), window->Panel4);

    // A double click on the status bar runs and stops the animation timer.
    QTest::mouseDClick(form->statusBar(), Qt::LeftButton);
    EXPECT_TRUE(window->AsyncTimer1->Enabled());
    QTest::mouseDClick(form->statusBar(), Qt::LeftButton);
    EXPECT_FALSE(window->AsyncTimer1->Enabled());

    // Shift and Alt with a right click on the left toolbar show the test window.
    QWidget testForm;
    // The widget has no parent and is never handed to the main window, so its object name is the
    // only thing the window can find it by.
    testForm.setObjectName("TestForm");
    // Shift alone must not be enough; the second click adds Alt and shows the window.
    QTest::mouseClick(form->ToolBar1, Qt::RightButton, Qt::ShiftModifier);
    EXPECT_FALSE(testForm.isVisible());
    QTest::mouseClick(form->ToolBar1, Qt::RightButton, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_TRUE(testForm.isVisible());
}

// Wall panel, wall list and visibility tool of other subsystems, as they register.
struct FakeWallPanel : IWallPanel {
    QWidget* Widget() override { return &widget; }
    void EnDis(bool on) override { enabled = on; }
    void NewWall() override {}
    void SetSlaganje(int mode) override { slaganje = mode; }
    void SetLayingDirectionEnabled(bool on) override { layingDirection = on; }
    void SetArrangementVisible(bool on) override { arrangement = on; }
    QLabel widget{"zidovi"};
    bool enabled = false, layingDirection = false, arrangement = false;
    int slaganje = -1;
};

// Records what the main window tells the list, so that the test can read it back.
struct FakeWallList : IWallList {
    QWidget* Widget() override { return &widget; }
    void SetModSlaganja(int mode) override { slaganje = mode; }
    void RefreshList() override { ++refreshes; }
    void SetSellWall(int wall) override { this->wall = wall; }
    void SetDragEnabled(bool on) override { drag = on; }
    QLabel widget{"lista"};
    // The mode and wall start at -1, a value the test never expects, so a call that was not made
    // cannot pass for one that set 0 or 1.
    int slaganje = -1, refreshes = 0, wall = -1;
    bool drag = false;
};

struct FakeVisibility : IVisibilityTool {
    QWidget* ShowHideToolbar() override { return &bar; }
    void SetElmList(TElementHolder* holder) override { this->holder = holder; }
    void DoTranslate() override {}
    QToolBar bar;
    TElementHolder* holder = nullptr;
};

// Builds its own window instead of using the fixture, because the tool factories must be
// registered before the window's constructor asks for them.
TEST(Form1Tools, RegisteredToolWindowsFollowTheProjectAndMoveElementsToAWall)
{
    SetMessageHandler([](const std::string&) {});
    // These pointers only observe: each factory hands its object over in a unique_ptr, so they are
    // used only inside the block where the window lives.
    FakeWallPanel* panel = nullptr;
    FakeWallList* list = nullptr;
    FakeVisibility* visibility = nullptr;
    TMainWindowTools& tools = MainWindowTools();
    tools.WallPanel = [&] {
        auto made = std::make_unique<FakeWallPanel>();
        panel = made.get();
        return made;
    };
    tools.WallList = [&] {
        auto made = std::make_unique<FakeWallList>();
        list = made.get();
        return made;
    };
    tools.VisibilityTool = [&] {
        auto made = std::make_unique<FakeVisibility>();
        visibility = made.get();
        return made;
    };
    {
        TForm1 form;
        ASSERT_TRUE(panel && list && visibility);
        // The window makes these settings while it is built, whereas the panel itself stays
        // disabled until a project is opened.
        EXPECT_TRUE(panel->layingDirection && panel->arrangement && list->drag);
        EXPECT_TRUE(form.findChild<QTabWidget*>("StabloTabs")->isTabEnabled(1));
        EXPECT_FALSE(panel->enabled);

        form.findChild<QAction*>("New1")->trigger();
        TElementHolder* holder = form.ProjectWindow()->Holder();
        EXPECT_TRUE(panel->enabled);
        EXPECT_EQ(visibility->holder, holder);

        // Calls the callback the window installed, as a real panel would on a change of mode. The
        // window must store the mode in the project and pass it on to the wall list.
        panel->FChangeMode(1);
        EXPECT_EQ(holder->Slaganje, 1);
        EXPECT_EQ(list->slaganje, 1);
        panel->FChangeMode(0);

        // Only elements on the chosen wall follow a drop on another wall.
        const int saved = ActiveWall;
        // ActiveWall is a global that names the wall the drop takes elements from; its old value
        // is put back after the checks.
        ActiveWall = kFirstWallCode;
        auto* onWall = new TElement;
        auto* elsewhere = new TElement;
        for (TElement* element : {onWall, elsewhere}) {
            holder->DodajElement(element);
            holder->Selekcija()->AddToList(element, nullptr);
        }
        // The walls are set after both elements were added and selected, so nothing done while
        // adding can overwrite them.
        onWall->SetZidIndex(kFirstWallCode);
        elsewhere->SetZidIndex(kFirstWallCode + 2);
        // The list follows each selection change too; the drop refreshes it once more.
        const int selected = list->refreshes;
        // Both elements are selected and the drop aims at the second wall code. The one on the
        // active wall moves from the first code to the second, while the other keeps the third.
        panel->FonAceptDrag(kFirstWallCode + 1);
        EXPECT_EQ(onWall->ZidIndex, kFirstWallCode + 1);
        EXPECT_EQ(elsewhere->ZidIndex, kFirstWallCode + 2);
        EXPECT_EQ(list->refreshes, selected + 1);
        ActiveWall = saved;
        // A change in the list that is not an element's refreshes the list.
        list->FChangeNotify(nullptr);
        // Counted from the same starting value: one refresh came from the drop and one from this
        // notification.
        EXPECT_EQ(list->refreshes, selected + 2);

        // The added elements changed the project, so it is marked as saved before the close
        // command runs.
        holder->Saved = true;
        form.findChild<QAction*>("Zatvori1")->trigger();
        EXPECT_FALSE(panel->enabled);
        EXPECT_EQ(visibility->holder, nullptr);
        // Closing the project sets the list's wall to 0.
        EXPECT_EQ(list->wall, 0);
    }
    // The factories write to local pointers, so the registry is emptied before the test ends, and
    // only after the window that used them is gone.
    tools = {};
    SetMessageHandler({});
}

} // namespace
} // namespace kastro

namespace kastro {
namespace {

TEST_F(Form1Commands, ASelectionNotificationSelectsItsObjectAndTheCatalogueMaterialsAreLookedUp)
{
    Command("New1")->trigger();
    TElement* first = AddElement(PC);
    TElement* second = AddElement(PK);
    // The fields are the object, the operation and the shift state. Without a modifier the object
    // becomes the only selected one; with ssShift, further down, it joins the selection and the
    // count rises to 2.
    TobserverData data{second, obSelect, 0};
    ProgramObserver().NotifyObserver(nullptr, data, OperationSet(obSelect));
    EXPECT_EQ(Holder().SelectedCount(), 1);
    EXPECT_EQ(form->esel, second);
    data = {first, obSelect, ssShift};
    ProgramObserver().NotifyObserver(nullptr, data, OperationSet(obSelect));
    EXPECT_EQ(Holder().SelectedCount(), 2);
    data = {second, obRefresh, 0};
    ProgramObserver().NotifyObserver(nullptr, data, OperationSet(obRefresh));
    EXPECT_EQ(Holder().SelectedCount(), 2) << "other notifications select nothing";

    TMatTexList& materials = Materijali();
    materials.Clear();
    // The position in the list is the id: hrast is 0, glass 1 and bmetal 2. In the expected array,
    // 2 and 1 are therefore bmetal and glass, while 0 stands both for hrast and for a name that is
    // not found.
    for (const char* name : {"hrast", "glass", "bmetal"}) {
        auto* material = new TMatTex("");
        material->Materijal().Naziv = name;
        material->SetUID(name);
        materials.Add(material);
    }
    // The ids are looked up while a window is built, so a second window is needed once the list is
    // filled; the fixture's window was made earlier.
    TForm1 other;
    // A name the catalogue lacks takes the first material.
    EXPECT_EQ(other.MaterialIds, (std::array<int, 6>{0, 2, 0, 0, 0, 1}));
    // The list is shared beyond this test, so the three materials are taken out again.
    materials.Clear();
}

} // namespace
} // namespace kastro

namespace kastro {
namespace {

TEST(Form1Defaults, PodesiProgramOpensTheDefaultsDialogWhoseChangeMarksTheProjectChanged)
{
    uitest::TranslatedForms forms;  // a program folder of its own for Default.kpo
    SetMessageHandler([](const std::string&) {});
    TForm1 form;
    form.findChild<QAction*>("New1")->trigger();
    TElementHolder* holder = form.ProjectWindow()->Holder();
    // Starts from a saved project, so that a false value later can be put down to the dialog's
    // callback.
    holder->Saved = true;
    bool opened = false;
    // The hook has to be set before the command is triggered, because a modal dialog holds up the
    // trigger call until it is closed, here by the reject at the end.
    uitest::OnNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<TDfaultform*>(modal);
        ASSERT_TRUE(dialog);
        opened = true;
        ASSERT_TRUE(dialog->Onchange && dialog->OnOutlineChange);
        // Calls the callback as the dialog would on a change. The dialog is then rejected, so the
        // project is marked as changed by the callback and not by accepting the dialog.
        dialog->Onchange(dialog);
        dialog->reject();
    });
    form.findChild<QAction*>("PodesiProgram1")->trigger();
    // The checks in the hook run only if a dialog appears; this one catches the case where none
    // did.
    EXPECT_TRUE(opened);
    EXPECT_FALSE(holder->Saved);
    holder->Saved = true;
    SetMessageHandler({});
}

} // namespace
} // namespace kastro
