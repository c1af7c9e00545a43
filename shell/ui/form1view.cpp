// The main window's view commands: one or four views, the view modes with the
// renderer's switches, the outline, reflection, shadow, wall and label flags, the
// toolbars and side panel, and the hide and show toggles of appliances, fronts and
// floor and hanging cabinets.

#include "shell/ui/form1.h"

#include "catalogues/mattex.h"
#include "foundation/messagetexts.h"
#include "foundation/settings.h"
#include "model/elementhelpers.h"
#include "model/holder.h"
#include "model/scenedrawswitches.h"
#include "render/glhelpers.h"
#include "scene/messagemanager.h"
#include "shell/ui/form2.h"

#include <QAction>
#include <QCheckBox>
#include <QDockWidget>
#include <QMenu>
#include <QToolBar>

namespace kastro {

namespace {

// Both values are bit masks for HiddenElementTypes: 12 is bits 2 and 3, 48 is bits 4 and 5. They
// share no bit, so one group can be hidden or shown without changing the other.
constexpr std::uint32_t kFloorCabinets = 12;    // PC, PK
constexpr std::uint32_t kHangingCabinets = 48;  // VC, VK

// The four toggles: menu entry, its noun, side button, its caption, and whether a
// pressed button hides (else it shows).
struct THideToggle {
    const char *entry, *entryCaption, *shortcut;
    const std::string* noun;
    const char *button, *buttonCaption;
    bool pressedHides;
};

// The index is not checked, so callers must stay within 0 to 3. HideShowToggle switches on the
// same numbers, which ties the row order to its cases. A row keeps the address of its noun, not
// the text, so a caption uses whatever the string holds when the caption is built.
const THideToggle& Toggle(int which)
{
    static const THideToggle toggles[] = {
        {"SakrijUgradbene1", "Sakrij ugradbene", "F5", &S_UGE, "SakrijAparate", "Sakrij aparate", true},
        {"SakrijFronte1", "Sakrij fronte", "F6", &S_FRE, "SakrijFronteBtn", "Sakrij fronte", true},
        {"SakrijPodne1", "Sakrij podne", "F7", &S_POE, "CrtajPodne", "Crtaj podne", false},
        {"SakrijVisece1", "Sakrij visece", "F8", &S_VIE, "CrtajVisece", "Crtaj visece", false}};
    return toggles[which];
}

} // namespace

void TForm1::BuildViewMenu(QMenu* view)
{
    AddCommand(view, "CetiriProzora1", "Cetiri prozora", "F10", &TForm1::CetiriProzoraClick);
    QMenu* one = view->addMenu("Jedan prozor");
    one->setObjectName("JedanProzor1");
    static const char* const views[][2] = {
        {"Tlocrt1", "Tlocrt"}, {"Nacrt1", "Nacrt"}, {"Bokocrt1", "Bokocrt"}, {"Perspektiva1", "Perspektiva"}};
    // The tag is captured by value and doubles as the index ShowPogled expects, so the order of
    // the captions has to match the panel order there: 0 is Panel3, 3 is Panel6.
    for (int tag = 0; tag < 4; ++tag)
        AddCommand(one, views[tag][0], views[tag][1], "", [this, tag] {
            if (TForm2* window = ProjectWindow())
                window->ShowPogled(tag);
        });
    view->addSeparator();
    static const struct {
        const char *name, *caption, *shortcut;
        int mode;
    } modes[] = {{"ZicaniModel1", "Žičani model", "", 1},
                 {"Linije1", "Linije", "F2", 4},
                 {"Plohe1", "Plohe", "F3", 2},
                 {"Teksture1", "Teksture", "F4", 3}};
    for (const auto& m : modes) {
        // "Linije" works without a project; the other three follow the project.
        QAction* entry = AddCommand(view, m.name, m.caption, m.shortcut, [this, mode = m.mode] { ViewMode(mode); },
                                    m.mode != 4);
        // Mode 4 shows no check of its own.
        entry->setCheckable(m.mode != 4);
    }
    view->addSeparator();
    // The new state comes from the DrawEdges switch and not from the entry's check mark;
    // SetOutline then sets the mark to match.
    AddCommand(view, "Okvir1", "Okvir", "", [this] {
        if (ProjectWindow())
            SetOutline(!SceneDrawSwitches().DrawEdges);
    })->setCheckable(true);
    AddCommand(view, "Refleksija1", "Refleksija", "", [this] {
        if (ProjectWindow()) {
            // ToggleFlag refreshes the view as soon as it has flipped the flag, so this switch
            // gets the negated value beforehand. At the end all three reflection variables hold
            // the same value.
            SceneDrawSwitches().ReflectionOn = !ShowReflection;
            ToggleFlag(ShowReflection);
            ShowMaterialReflections = ShowReflection;
        }
    })->setCheckable(true);
    AddCommand(view, "Sjene1", "Sjene", "", &TForm1::ShowShadows)->setCheckable(true);
    // The entry is worded as a negative: it is checked while the walls are not shown.
    AddCommand(view, "BezZidova1", "Bez zidova", "", [this] { SetWallsShown(!wallsShown_); }, false)->setCheckable(true);
    view->addSeparator();
    static const char* const bars[][2] = {
        {"GornjaTraka1", "Gornja traka s alatima"}, {"LijevaTraka1", "Lijeva traka s alatima"}, {"StabloPanel1", "Stablo"}};
    for (int i = 0; i < 3; ++i) {
        // The command itself does nothing. The work hangs on the toggled signal connected below,
        // so a check set from code moves the bar just as a click does. The initial setChecked
        // comes before the connection and therefore shows nothing by itself.
        QAction* entry = AddCommand(view, bars[i][0], bars[i][1], "", std::function<void()>{}, false);
        entry->setCheckable(true);
        entry->setChecked(true);
        QObject::connect(entry, &QAction::toggled, this, [this, i](bool on) {
            // The target is looked up at each toggle, so the bars and the dock may be created
            // after this menu; a missing one is skipped.
            QWidget* target = i == 0 ? static_cast<QWidget*>(ToolBar3)
                                     : i == 1 ? static_cast<QWidget*>(ToolBar1) : findChild<QDockWidget*>("stoolDock");
            if (target)
                target->setVisible(on);
        });
    }
    AddCommand(view, "PokaziLabele1", "Pokaži labele", "", [this] { ToggleFlag(ShowLabels); }, false)->setCheckable(true);
}

void TForm1::ViewMode(int mode)
{
    // The mode indexes both tables below, whose row 0 is only a filler that lets modes 1 to 4 be
    // used directly.
    if (mode < 1 || mode > 4)
        return;
    static constexpr TFillingSet kFilling[] = {0, fmLines, fmFill, fmUsetex | fmFill, fmLines};
    // Polygon fill, object textures, hidden-line removal, room textures, wire mode.
    static constexpr bool kSwitches[][5] = {{},
                                            {false, false, false, true, true},
                                            {true, false, false, false, false},
                                            {true, true, false, true, false},
                                            {true, false, true, false, false}};
    // Mode 3, for instance, picks true, true, false, true, false: filled polygons, object textures
    // and room textures on, hidden-line removal and wire mode off, with fmUsetex and fmFill as the
    // filling set.
    const bool* on = kSwitches[mode];
    DrawFilled = on[0];
    DrawTextures = on[1];
    HiddenLinesRemoved = on[2];
    SceneDrawSwitches().DrawLineMode = on[2];
    SceneDrawSwitches().WireFrameView = on[4];
    // Qt flips a checkable entry on each click, so picking the current mode again would clear its
    // mark. Setting all three here restores it, and mode 4 leaves all three unchecked.
    Command("ZicaniModel1")->setChecked(mode == 1);
    Command("Plohe1")->setChecked(mode == 2);
    Command("Teksture1")->setChecked(mode == 3);
    TSceneMessage message{TSceneMessageKind::FillingSet};
    message.Filling = TbyteSet(kFilling[mode]);
    // The message goes out even without a project window; the window's own renderer gets the same
    // filling set directly below.
    GetMessageManager().Send(this, message);
    if (TForm2* window = ProjectWindow()) {
        window->Scene().Renderer()->FillingSet = kFilling[mode];
        window->Scene().Soba.SetTexEn(on[3]);
        window->Scene().first = true;
        window->RedrawAll();
    }
}

void TForm1::SetOutline(bool on)
{
    SceneDrawSwitches().DrawEdges = on;
    Command("Okvir1")->setChecked(on);
    // The choice is also stored in the settings, when they exist.
    if (WConfig)
        WConfig->ShowOutline = on;
    RefreshView();
}

void TForm1::ToggleFlag(bool& flag)
{
    flag = !flag;
    RefreshView();
}

void TForm1::SetWallsShown(bool shown)
{
    wallsShown_ = shown;
    Command("BezZidova1")->setChecked(!shown);
    SceneDrawSwitches().ShowRoom = shown;
    RefreshView();
}

void TForm1::ShowShadows()
{
    TForm2* window = ProjectWindow();
    if (!window)
        return;
    // The light panel's box carries the shadows when it is there.
    if (auto* box = findChild<QCheckBox*>("PokaziSjene")) {
        // On this path only the box is toggled; neither the scene nor the menu entry's mark is
        // touched here.
        box->toggle();
        return;
    }
    window->Scene().SjeneOn(!window->Scene().Sjene());
    // The mark is read back from the scene, so it shows the state the scene really holds.
    Command("Sjene1")->setChecked(window->Scene().Sjene());
    window->RedrawAll();
}

// Reuses the CetiriProzora1 command that BuildViewMenu creates, so the view menu has to be built
// first.
void TForm1::BuildHideToggles(QMenu* view)
{
    // Its place is the bottom of the side panel (BuildToolWindows).
    ToolBar2 = new QToolBar("ToolBar2", this);
    ToolBar2->setObjectName("ToolBar2");
    for (int which = 0; which < 4; ++which) {
        const THideToggle& toggle = Toggle(which);
        QAction* button = NewAction(nullptr, toggle.button, toggle.buttonCaption, "");
        button->setCheckable(true);
        // At start the two hiding buttons are up and the two drawing buttons are down, which for
        // all four means shown.
        button->setChecked(!toggle.pressedHides);
        ToolBar2->addAction(button);
        // QAction::toggle emits toggled but not triggered. A click on the button therefore arrives
        // through this connection, while the menu entry toggles the button and makes the call
        // itself; either way HideShowToggle runs once.
        QObject::connect(button, &QAction::triggered, this, [this, which] { HideShowToggle(which); });
        AddCommand(view, toggle.entry, toggle.entryCaption, toggle.shortcut, [this, button, which] {
            button->toggle();
            HideShowToggle(which);
        }, false);
    }
    Command("SakrijAparate")->setToolTip(QString::fromStdString(A_SAK + " " + S_APA));
    ToolBar2->addSeparator();
    ToolBar2->addAction(Command("CetiriProzora1"));
    // Everything is drawn at start.
    SceneDrawSwitches().ShowAppliances = true;
    SceneDrawSwitches().HiddenElementTypes = 0;
}

// Works from the button's present state and flips nothing, so the button must already have changed
// when this is called.
void TForm1::HideShowToggle(int which)
{
    const THideToggle& toggle = Toggle(which);
    const bool pressed = Command(toggle.button)->isChecked();
    // A pressed "SakrijAparate" gives true == true, so hidden; a pressed "CrtajPodne" gives true
    // == false, so shown.
    const bool hidden = pressed == toggle.pressedHides;
    TForm2* window = ProjectWindow();
    TSceneDrawSwitches& draw = SceneDrawSwitches();
    switch (which) {
    case 0: draw.ShowAppliances = !hidden; break;
    case 1:
        // Fronts are not handled by a draw switch: the visibility is applied through the window's
        // selected element list, so without a project only the caption changes.
        if (window)
            SetFrontsVisible(!hidden, window->Holder()->SelEctedElementList());
        break;
    default: {
        const std::uint32_t mask = which == 2 ? kFloorCabinets : kHangingCabinets;
        // Hiding both groups gives 12 | 48 = 60; showing the floor cabinets again gives 60 & ~12 =
        // 48, and the hanging ones stay hidden.
        draw.HiddenElementTypes = hidden ? draw.HiddenElementTypes | mask : draw.HiddenElementTypes & ~mask;
    }
    }
    // The entry names what the next click will do, so its verb is the opposite of the state just
    // set.
    Command(toggle.entry)->setText(QString::fromStdString((hidden ? A_POK : A_SAK) + " " + *toggle.noun));
    if (which == 0)
        Command(toggle.button)->setToolTip(QString::fromStdString((hidden ? A_POK : A_SAK) + " " + S_APA));
    if (window) {
        window->Holder()->TrebaSjena = true;
        window->Scene().first = true;
        window->RedrawAll();
    }
}

std::uint32_t TForm1::HiddenTypes() const
{
    return SceneDrawSwitches().HiddenElementTypes;
}

void TForm1::CetiriProzoraClick()
{
    if (TForm2* window = ProjectWindow())
        window->AllignPanel();
}

} // namespace kastro
