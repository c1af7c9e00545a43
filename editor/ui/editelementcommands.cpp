// The element editor's commands of the pages "Osnovni", "Dodavanje" and "Uređivanje":
// click commands that add a board where the user clicks, picking the bounds of an
// opening, doors, drawers, worktop, appliance, inserting and replacing library
// elements, duplicate, undo, explode, zoom and the display modes.

#include "editor/ui/editelement.h"

#include "construction/carcass/doors.h"
#include "construction/carcass/elementfactory.h"
#include "construction/plohaelement.h"
#include "construction/ui/dodavanjepoliceform.h"
#include "construction/ui/ladicaform.h"
#include "editor/clickcommands.h"
#include "editor/openingpicks.h"
#include "editor/ui/insertelementform.h"
#include "editor/ui/kantform.h"
#include "editor/ui/vrataform.h"
#include "foundation/messagebus.h"
#include "foundation/translator.h"
#include "foundation/ui/hints.h"
#include "foundation/undo.h"
#include "foundation/useralerts.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/elementtypes.h"
#include "model/innerbox.h"
#include "model/modelservices.h"
#include "model/partreplacement.h"
#include "model/recalcqueue.h"
#include "model/scenedrawswitches.h"
#include "model/selection.h"
#include "projectfiles/generationreaders.h"
#include "projectfiles/ui/elmloader.h"
#include "render/glhelpers.h"
#include "render/ui/glpanel12.h"
#include "scene/scenetools.h"
#include "scene/viewactions.h"
#include "model/mainwindowservices.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace kastro {

namespace {

// The editor's message to other windows after undo, delete and paste.
constexpr std::uint32_t kRefreshOtherWindows = 4024;
// Parts a library element may replace: "Ladica", "Fronta elementa", "Vrata",
// "Prozor", "Ruckica", "Nogica", "Cokla".
constexpr TElementTypeSet kReplaceableTypes = ElementTypeBit(LA) | ElementTypeBit(VRE) | ElementTypeBit(VRZ) |
                                              ElementTypeBit(PRO) | ElementTypeBit(ERuckica) |
                                              ElementTypeBit(Enogica) | ElementTypeBit(ECokla);
// The browser's type limit of a replacement before the types found are taken out.
constexpr TElementTypeSet kReplaceLimit = ElementTypeBit(Import) | ElementTypeBit(VRZ) | ElementTypeBit(PRO) |
                                          ElementTypeBit(LAM) | ElementTypeBit(TEZid) | ElementTypeBit(Esudoper) |
                                          ElementTypeBit(EDekor);
// The sign chooses the direction: "Približi" sends -1.05 to ZoomAboutCentre and "Udalji" sends
// 1.05.
constexpr float kZoomStep = 1.05f;

QString Tr(const char* text)
{
    return QString::fromStdString(TranslateText(text));
}

} // namespace

void Teditelement::RefreshOtherWindows()
{
    MessageBus().Broadcast(kRefreshOtherWindows, 0, 0);
}

// Fills pages that must already exist: each layout is cast to QHBoxLayout unchecked, and the row
// of TabSheet1 must end with a stretch. ToolButton11 and ToolButton14 are connected last and must
// have been created by then.
void Teditelement::BuildCommandPages()
{
    // The order of the items matters, because bind finds them by index: entry 0 adds many, entry 1
    // adds one. setMenu does not take ownership, so the button is made the menu's parent and
    // deletes it. With MenuButtonPopup a click on the button's body still emits clicked, and only
    // the arrow opens the menu.
    auto addMenu = [](QToolButton* button, std::initializer_list<std::pair<const char*, const char*>> items) {
        auto* menu = new QMenu(button);
        for (const auto& [name, text] : items)
            menu->addAction(QString::fromUtf8(text))->setObjectName(name);
        button->setMenu(menu);
        button->setPopupMode(QToolButton::MenuButtonPopup);
        return menu;
    };
    // "Dodavanje".
    QToolButton* leg = AddButton(TabSheet2, "DodajBtn1", "Dodaj nogicu");
    DodajBtn2 = AddButton(TabSheet2, "DodajBtn2", "Dodaj pregradu");
    QMenu* partitions = addMenu(DodajBtn2, {{"miVisePregrada", "Više pregrada"}, {"miJednaPregrada", "Jedna pregrada"}});
    DodajBtn3 = AddButton(TabSheet2, "DodajBtn3", "Dodaj policu");
    QMenu* shelves = addMenu(DodajBtn3, {{"miVisePolica", "Više polica"}, {"miJednaPolica", "Jedna polica"}});
    QToolButton* filler = AddButton(TabSheet2, "DodajBtn4", "Dodaj blendu");
    BuildFrontActions(TabSheet2);
    QToolButton* inset = AddButton(TabSheet2, "DodajBtn7", "Vrata sa ukladom");
    QToolButton* corner = AddButton(TabSheet2, "DodajBtn8", "Vrata na kutnom elementu");
    QToolButton* worktop = AddButton(TabSheet2, "DodajBtn10", "Dodaj radnu ploču");
    QToolButton* drawers = AddButton(TabSheet2, "DodajBtn11", "Ladice");
    QToolButton* appliance = AddButton(TabSheet2, "ToolButton21", "Aparati");
    LoadBut = AddButton(TabSheet2, "LoadBut", "Učitaj");
    static_cast<QHBoxLayout*>(TabSheet2->layout())->addStretch(1);
    connect(leg, &QToolButton::clicked, this, [this] { StartClickCommand(eccLeg, {}); });
    connect(filler, &QToolButton::clicked, this, [this] { StartClickCommand(eccFiller, {}); });
    connect(inset, &QToolButton::clicked, this, [this] { DodajBtn7Click(); });
    connect(corner, &QToolButton::clicked, this, [this] { DodajBtn8Click(); });
    connect(worktop, &QToolButton::clicked, this, [this] { DodajBtn10Click(); });
    connect(drawers, &QToolButton::clicked, this, [this] { Tipka6Click(); });
    connect(appliance, &QToolButton::clicked, this, [this] { Tipka9Click(); });
    connect(LoadBut, &QToolButton::clicked, this, [this] { LoadButClick(); });
    // The partition and shelf buttons repeat the last command of their menus.
    auto bind = [this](QToolButton* button, QMenu* menu, int single, const QString& status, bool horizontal) {
        // The undo step comes before the window opens because the window writes directly into
        // eedit; a step taken afterwards would already hold the new boards. The callback redraws
        // the scene at the window's request, while the tree and the variables are refreshed once
        // the call returns.
        auto many = [this, horizontal] {
            // The window adds its shelves or partitions straight into the element.
            AddUndoStep();
            (horizontal ? EditHorizontalnePolice : EditVertikalnePolice)(eedit,
                                                                         [this](TDodavanjePoliceForm&) { Redraw(); });
            settree(eedit);
            Redraw();
            RefreshVariables();
        };
        auto one = [this, single, status] { StartClickCommand(single, status); };
        // The last choice is kept as a dynamic property on the button itself. It starts as false,
        // so a first click on the button, before any use of its menu, opens the window for several
        // boards.
        button->setProperty("single", false);
        connect(menu->actions().at(0), &QAction::triggered, this, [button, many] {
            button->setProperty("single", false);
            many();
        });
        connect(menu->actions().at(1), &QAction::triggered, this, [button, one] {
            button->setProperty("single", true);
            one();
        });
        // The lambdas are captured by value, since many and one are locals of bind and are gone by
        // the time a click arrives.
        connect(button, &QToolButton::clicked, this, [button, many, one] {
            if (button->property("single").toBool())
                one();
            else
                many();
        });
    };
    bind(DodajBtn2, partitions, eccPartition, {}, false);
    bind(DodajBtn3, shelves, eccShelf, Tr("Klik = polica, ALT+Klik = Fiksna"), true);

    // "Uređivanje".
    QToolButton* duplicate = AddButton(TabSheet4, "ToolButton33", "Dupliraj");
    QToolButton* nested = AddButton(TabSheet4, "ToolButton65", "Editiraj odabrani element");
    QToolButton* materials = AddButton(TabSheet4, "ToolButton61", "Materijali");
    QToolButton* bands = AddButton(TabSheet4, "ToolButton66", "Rubne trake");
    connect(duplicate, &QToolButton::clicked, this, [this] { ToolButton37Click(); });
    connect(nested, &QToolButton::clicked, this, [this] {
        // The edited element can be selected like its children, but this window is already editing
        // it, so it is not opened again as a nested edit.
        if (!esel || esel == eedit || !Ulaznipassword)
            return;
        // The nested edit is one step of this window's undo list.
        AddUndoStep();
        EditChild(esel);
    });
    connect(materials, &QToolButton::clicked, this, [] {
        // The opener is a registered callback and may be empty, in which case the button does
        // nothing.
        if (const auto& open = MainWindowServices().MaterialsWindow)
            open(0, TranslateText("Odaberi") + " " + TranslateText("Materijal") + " " + TranslateText("daske"));
    });
    connect(bands, &QToolButton::clicked, this, [this] { ToolButton35Click(); });
    BuildEditingCommands(TabSheet4);
    BuildExplodePanel(TabSheet4);
    static_cast<QHBoxLayout*>(TabSheet4->layout())->addStretch(1);

    // "Osnovni": zoom, display modes and dimensions.
    QWidget* basic = TabSheet1;
    auto* row = static_cast<QHBoxLayout*>(basic->layout());
    // Index of the stretch itself. With five items in the row it is 4, so the loop below puts the
    // first button at 4, the next at 5 and so on, and the stretch is pushed to the end each time.
    const int at = row->count() - 1;  // before the stretch
    QToolButton* closer = AddButton(nullptr, "ToolButton50", "Približi");
    QToolButton* farther = AddButton(nullptr, "ToolButton52", "Udalji");
    static const char* const modes[4][2] = {
        {"ToolButton53", "Žičani model"}, {"ToolButton27", "Bez tekstura"}, {"ToolButton28", "Teksture"},
        {"ToolButton9", "Linijski prikaz"}};
    ToolButton31 = AddButton(nullptr, "ToolButton31", "Prikaz kota");
    ToolButton31->setCheckable(true);
    ToolButton31->setChecked(CrtaKote);
    std::vector<QWidget*> added{closer, farther};
    for (int i = 0; i < 4; ++i) {
        DisplayButtons[i] = AddButton(nullptr, modes[i][0], modes[i][1]);
        DisplayButtons[i]->setCheckable(true);
        // Qt applies auto-exclusion among buttons with the same parent, so the four modes form one
        // group once setParent(basic) has run below. ToolButton31 is checkable too, but is not
        // made exclusive here and toggles on its own.
        DisplayButtons[i]->setAutoExclusive(true);
        added.push_back(DisplayButtons[i]);
        // The handler's tags count from 1: 1 wireframe, 2 without textures, 3 textures, 4 line
        // display. The order of the modes table must therefore match the tests in
        // ToolButton53Click.
        connect(DisplayButtons[i], &QToolButton::clicked, this, [this, i] { ToolButton53Click(i + 1); });
    }
    added.push_back(ToolButton31);
    for (std::size_t i = 0; i < added.size(); ++i) {
        added[i]->setParent(basic);
        row->insertWidget(at + int(i), added[i]);
    }
    connect(closer, &QToolButton::clicked, this, [this] { ZoomAboutCentre(-kZoomStep); });
    connect(farther, &QToolButton::clicked, this, [this] { ZoomAboutCentre(kZoomStep); });
    connect(ToolButton31, &QToolButton::clicked, this, [this](bool down) { ToolButton31Click(down); });

    // "Kote i oznake": the element's dimension rows and labels.
    QWidget* marks = AddToolPage("TabSheetKote", "Kote i oznake");
    BuildDimensionCommands(marks);
    BuildLabelCommands(marks);
    static_cast<QHBoxLayout*>(marks->layout())->addStretch(1);
    connect(ToolButton11, &QToolButton::clicked, this, [this] { ToolButton11Click(); });
    connect(ToolButton14, &QToolButton::clicked, this, [this] { ToolButton14Click(); });
}

// Creates the explode switch, the switch that joins the axes, and one slider per axis. The slider
// panel goes to the top of Panel1 and stays hidden until RastaviBtnClick shows it. The joined
// switch starts checked, so X drives the other two axes.
void Teditelement::BuildExplodePanel(QWidget* parent)
{
    SpeedButton2 = AddButton(parent, "SpeedButton2", "Rastavi");
    SpeedButton2->setCheckable(true);
    SpeedButton8 = AddButton(parent, "SpeedButton8", "Zajedno");
    SpeedButton8->setCheckable(true);
    SpeedButton8->setChecked(true);
    RastaviPanel = new QWidget(Panel1);
    RastaviPanel->setObjectName("RastaviPanel");
    auto* row = new QHBoxLayout(RastaviPanel);
    row->setContentsMargins(2, 0, 2, 0);
    static const char* const names[3] = {"RastaviX", "RastaviY", "RastaviZ"};
    for (int axis = 0; axis < 3; ++axis) {
        row->addWidget(new QLabel(QString("XYZ").mid(axis, 1), RastaviPanel));
        RastaviSliders[axis] = new QSlider(Qt::Horizontal, RastaviPanel);
        RastaviSliders[axis]->setObjectName(names[axis]);
        // Thousandths of the full shift: RastaviXChange divides by 1000, so 500 gives a factor of
        // 0.5.
        RastaviSliders[axis]->setRange(0, 1000);
        row->addWidget(RastaviSliders[axis], 1);
        // valueChanged also fires when code sets the value, so the handlers that copy values
        // between sliders block the signals while doing so.
        connect(RastaviSliders[axis], &QSlider::valueChanged, this, [this, axis] { RastaviXChange(axis); });
    }
    static_cast<QVBoxLayout*>(Panel1->layout())->insertWidget(0, RastaviPanel);
    RastaviPanel->hide();
    connect(SpeedButton2, &QToolButton::clicked, this, [this](bool down) { RastaviBtnClick(down); });
    connect(SpeedButton8, &QToolButton::clicked, this, [this](bool down) { SpeedButton8Click(down); });
}

void Teditelement::AfterChange()
{
    settree(eedit);
    Redraw();
}

// --- click commands ---

void Teditelement::StartClickCommand(int command, const QString& status)
{
    // An exploded element is displayed with its parts shifted, so no click command may start on
    // it. Otherwise this only records the command; the board is added later, when RunClickCommand
    // receives the click. An empty status clears the text left by the previous command.
    if (fExploded)
        return;
    EditCommandState = command;
    GLPanel121->setCursor(Qt::PointingHandCursor);
    StatusPanels[1]->setText(status);
}

// Hands the click to the add function of the command, which returns the new board or null. On
// null, as for an unknown command, the tree, the selection and the view stay as they were. Each
// command uses a different part of the point: a shelf and a filler its height, a partition its x,
// a leg the whole point.
void Teditelement::RunClickCommand(int command, Tdaska& board, TShiftState shift, const Vec3f& point)
{
    const bool oneSelected = selekcija->Count() == 1;
    Tdaska* added = nullptr;
    switch (command) {
    case eccShelf: added = AddShelfAtClick(*eedit, board, oneSelected, point.y, (shift & ssAlt) != 0); break;
    case eccPartition:
        // A partition is placed relative to the first selected object, not the clicked board. The
        // count is tested first because front() on an empty list is undefined; with no selection,
        // or when the first object is not a board, nothing is added.
        if (auto* first = selekcija->Count() ? dynamic_cast<Tdaska*>(selekcija->Items().front()) : nullptr)
            added = AddPartitionAtClick(*eedit, *first, oneSelected, point.x);
        break;
    case eccLeg: added = AddLegAtClick(*eedit, point); break;
    case eccFiller: added = AddFillerAtClick(*eedit, point.y); break;
    default: break;
    }
    if (!added)
        return;
    settree(eedit);
    Select(false, added);
    Redraw();
}

// Takes one bound per call and moves EditCommandState on until PickOpeningBound reports the last
// one. InsertPickKind decides what follows: 0 builds doors in the picked opening, any other value
// opens the insert dialog for ObjForFormula. That object is refused as a bound, since it cannot be
// placed relative to itself.
void Teditelement::PickBound(TKastroObject* object)
{
    if (!object || (InsertPickKind != 0 && object == ObjForFormula))
        return;
    const TBoundPick next = PickOpeningBound(EditCommandState, InsertPickKind, object);
    // More bounds are needed: the command stays active and the hint asks for the next one.
    if (!next.finished) {
        EditCommandState = next.state;
        MHint->SetText(QString::fromStdString(BoundPrompt(next.state, InsertPickKind)));
        MHint->SetVisible(true);
        MHint->ShowMyHint();
        return;
    }
    EditCommandState = 0;
    MHint->SetVisible(false);
    MHint->ShowMyHint();
    GLPanel121->unsetCursor();
    // The picks themselves change nothing in the element, so a single undo step here covers the
    // whole command.
    AddUndoStep();
    if (InsertPickKind == 0) {
        {
            // The inner braces limit the switch to the AddKosaVrata call; it is destroyed before
            // the tree is rebuilt.
            TRecalcSwitch noFormulas(false);
            TVrataForm::AddKosaVrata(eedit);
        }
        settree(eedit);
        return;
    }
    // The dialog kind is stored with 100 added, so that kind 0 differs from the 0 that means
    // doors: 100 gives kind 0 and 102 gives kind 2. The field is cleared before the dialog opens,
    // so a later pick does not inherit it.
    const int kind = InsertPickKind - 100;
    InsertPickKind = 0;
    OpenInsertDialog(ObjForFormula, kind);
}

// Abandons a bound pick in progress and forgets its object pointers. Callers use it before the
// picked objects may be destroyed, as in undo and replacement. The range test relies on the pick
// states lying between eccPickLeft and eccPickTop; other click commands, such as adding a shelf,
// stay active.
void Teditelement::EndBoundPicks()
{
    if (EditCommandState < eccPickLeft || EditCommandState > eccPickTop)
        return;
    EditCommandState = 0;
    InsertPickKind = 0;
    ObjForFormula = nullptr;
    MinMaxObj.Left = MinMaxObj.Right = MinMaxObj.Bottom = MinMaxObj.Top = nullptr;
    MHint->SetVisible(false);
    MHint->ShowMyHint();
    GLPanel121->unsetCursor();
}

// Sets the position and size formulas of an object inside eedit. It takes no undo step itself:
// PickBound and ToolButton14Click take one before calling it.
void Teditelement::OpenInsertDialog(TKastroObject* object, int kind)
{
    if (!object)
        return;
    TInsertelementForm dialog(this);
    dialog.ZadajFormule(eedit, object, kind);
    AfterChange();
}

// --- doors, drawers, worktop, appliance ---

void Teditelement::DodajBtn7Click()
{
    // An opening is closed by four sides, so fewer than four selected objects cannot define one.
    if (selekcija->Count() < 4) {
        ShowMessage(TranslateText("Neznam kud da stavim vrata !!!") + "\n" +
                    TranslateText("Odaberi daske koje zatvaraju svjetli otvor !!!"));
    } else if (!fExploded) {
        AddUndoStep();
        // Bounds left from an earlier pick must not carry over to doors that are placed from the
        // selection.
        MinMaxObj.Left = MinMaxObj.Right = MinMaxObj.Bottom = MinMaxObj.Top = nullptr;
        TVrataForm::addVrata(eedit);
        AfterChange();
    }
    // Runs on every path, even after the message or in the exploded view, so each click leaves the
    // overlaps at 3 per side and 0 in depth.
    FrontOverlap.Left = FrontOverlap.Right = FrontOverlap.Top = FrontOverlap.Bottom = 3;
    FrontOverlap.Dubina = 0;
}

void Teditelement::DodajBtn8Click()
{
    if (fExploded)
        return;
    // Starts the bound picks from a clean state. Kind 0 makes PickBound finish with AddKosaVrata,
    // and the undo step is left to PickBound because nothing has changed yet.
    MinMaxObj.Left = MinMaxObj.Right = MinMaxObj.Bottom = MinMaxObj.Top = nullptr;
    InsertPickKind = 0;
    StartClickCommand(eccPickLeft, {});
    MHint->SetText(QString::fromStdString(BoundPrompt(eccPickLeft, 0)));
    MHint->SetVisible(true);
}

void Teditelement::DodajBtn10Click()
{
    if (fExploded)
        return;
    AddUndoStep();
    // A corner carcass's new worktop boards come selected.
    CreatePlohaElement({eedit}, 0, true, true);
    settree(eedit);
}

void Teditelement::Tipka6Click()
{
    if (selekcija->Count() < 4) {
        ShowMessage(TranslateText("Neznam kud da stavim ladice !!!") + "\n" +
                    TranslateText("Odaberi daske koje zatvaraju svjetli otvor !!!"));
        return;
    }
    if (fExploded)
        return;
    // Taken before the wizard, which works directly on eedit. The wizard's result is not examined,
    // so the tree and the view are refreshed however it ends.
    AddUndoStep();
    RunLadicaWizard(eedit);
    AfterChange();
}

void Teditelement::Tipka9Click()
{
    if (fExploded)
        return;
    TElmLoader loader(this);
    if (loader.ModelLoad() != 1)
        return;
    std::unique_ptr<TElement> model = CreateImport(loader.ChosenModelFile());
    if (!model)
        return;
    // Only reached with a model in hand: a cancelled dialog or a failed import returns earlier and
    // leaves no empty step in the undo list.
    AddUndoStep();
    // From here the unique_ptr no longer frees the model; it lives on as a child of eedit.
    TElement* child = model.release();
    child->SetOwner(eedit);
    eedit->AddElement(child);
    child->Initialize(0, 0, 0, child->Visina(), child->Sirina(), child->Dubina(), child->GetDebljina());
    // Strips the folder and the last extension: "lib/oven.v2.obj" becomes "oven.v2.obj" and then
    // "oven.v2". Without a separator npos + 1 wraps to 0 and the whole string is kept; without a
    // dot substr also keeps it all.
    std::string name = loader.Filename.substr(loader.Filename.find_last_of("/\\") + 1);
    child->SetNaziv(name.substr(0, name.find_last_of('.')));
    settree(eedit);
}

// --- library elements ---

void Teditelement::ToolButton14Click()
{
    if (fExploded)
        return;
    MinMaxObj.Left = MinMaxObj.Right = MinMaxObj.Bottom = MinMaxObj.Top = nullptr;
    TElmLoader loader(this);
    if (loader.ElementLoad() != 1 || !loader.LoadedE)
        return;
    AddUndoStep();
    // The loader owns the loaded element and frees it when this method ends, so a copy made for
    // eedit is inserted.
    TElement* child = TelementFactory::GetKopija(loader.LoadedE.get(), eedit);
    if (!child)
        return;
    child->SetXPos(0);
    child->SetYPos(0);
    child->SetZPos(0);
    child->SetKut(1, 0);
    AfterChange();
    // Four or more selected objects can bound an opening, so the formula dialog is offered; with
    // fewer the element stays at the origin.
    if (selekcija->Count() > 3)
        OpenInsertDialog(child, 0);
    // The insert event runs after the dialog, so it sees the placement chosen there. The
    // recalculation must have finished before the second AfterChange, or the tree and the view
    // would show sizes from before it.
    RunEventOfElement(*child, EonInsertEvent);
    child->RecalcFromTop();
    RecalcList.WaitFor();
    AfterChange();
    RefreshVariables();
}

void Teditelement::LoadButClick()
{
    if (fExploded)
        return;
    // A copy of the selection, so adding targets below leaves the selection itself alone. With
    // nothing selected, all direct child elements of eedit become candidates.
    std::vector<TKastroObject*> targets = selekcija->Items();
    if (targets.empty())
        for (int i = 0; i < eedit->ElmList().Count(); ++i)
            targets.push_back(eedit->ElmList().Item(i));
    const TElementTypeSet found = T_TipoviElementa_U_Elementu::Collect(targets, kReplaceableTypes);
    if (!found) {
        ShowMessage(TranslateText("Nema ništa za zamjenu"));
        return;
    }
    TElmLoader loader(this);
    // Removes the types found among the targets from the limit. If a VRZ and an LA are found, the
    // VRZ bit is cleared, while LA has no bit in kReplaceLimit and changes nothing.
    loader.Limits.fLimitTipovi = kReplaceLimit & ~found;
    if (loader.ElementLoad() != 1 || !loader.LoadedE)
        return;
    // The replacement frees the boards of the parts it replaces: no panel may show one
    // of them, and bounds picked so far may be gone.
    esel = nullptr;
    dsel = nullptr;
    efsel = nullptr;
    HidePanels();
    EndBoundPicks();
    const TTipElementa type = loader.LoadedE->TipElementa;
    IPartReplacement* replacement = PartReplacement();
    // The loaded type must be replaceable and differ from the type of eedit, and a replacement
    // service must be registered. If a test fails nothing is replaced, yet the refresh and the
    // load event below still run. A duplicate is passed because the loader keeps ownership of
    // LoadedE.
    if (type != eedit->TipElementa && (kReplaceableTypes & ElementTypeBit(type)) && replacement)
        replacement->Zamjeni(targets, loader.LoadedE->DuplicateElement(), type, [this] { Redraw(); });
    settree(eedit);
    setedata(eedit);
    setWindowTitle(QString::fromStdString(eedit->Naziv()));
    RunEventOfElement(*eedit, EonLoadEvent);
    Redraw();
}

// --- editing ---

void Teditelement::ToolButton37Click()
{
    if (eedit->Locked || fExploded)
        return;
    AddUndoStep();
    selekcija->CloneProc(nullptr, this);
    AfterChange();
}

void Teditelement::ToolButton35Click()
{
    if (selekcija->Count() != 1)
        return;
    AddUndoStep();
    TKantForm::EditPot(selekcija->Items().front());
    ShowEditedState();
}

void Teditelement::ToolButton11Click()
{
    if (fExploded || UndoSystem->GetCount() == 0)
        return;
    // The selection is dropped while its objects still exist; after Restore its pointers would
    // refer to the replaced ones.
    Select(false, nullptr);
    // The restored element has new boards and children: bounds picked so far are gone.
    EndBoundPicks();
    UndoSystem->Restore();
    AfterChange();
    RefreshOtherWindows();
}

// --- explode ---

void Teditelement::SetExplodedDisplay(bool on)
{
    for (Tchildelement* list : {&eedit->ChildDaska(), &eedit->ElmList()})
        for (int i = 0; i < list->Count(); ++i)
            if (TKastroObject* object = list->Item(i)) {
                // Boards and child elements are flagged alike, but SetChanged is called through
                // the concrete type, hence the casts. Empty list entries are skipped.
                object->SetShowExploded(on);
                if (auto* board = dynamic_cast<Tdaska*>(object))
                    board->SetChanged(true);
                else if (auto* child = dynamic_cast<TElement*>(object))
                    child->SetChanged(true);
            }
}

// Switches the exploded view. Turning it on loads the stored strengths into the sliders, and
// turning it off writes the slider values back, so ExplodeStrength keeps its old values while the
// view is open. fExploded is set first because RastaviXChange moves nothing without it.
void Teditelement::RastaviBtnClick(bool down)
{
    fExploded = down;
    Select(false, nullptr);
    const std::array<int, 3>& strength = eedit->ExplodeStrength;
    if (down) {
        RastaviSliders[0]->setEnabled(true);
        // Joined sliders can show only one value. Strengths such as 300, 300, 500 therefore
        // release the switch, while 300, 300, 300 leaves it as the user set it.
        if (strength[0] != strength[1] || strength[0] != strength[2])
            SpeedButton8->setChecked(false);
        // setChecked does not emit clicked, so the handler is called directly to enable or disable
        // the Y and Z sliders. Any values it copies from X are overwritten by the loop below.
        SpeedButton8Click(SpeedButton8->isChecked());
        for (int axis = 0; axis < 3; ++axis) {
            // Without the blocker each setValue would run RastaviXChange while the other sliders
            // still hold old values.
            const QSignalBlocker quiet(RastaviSliders[axis]);
            RastaviSliders[axis]->setValue(strength[std::size_t(axis)]);
        }
        SetExplodedDisplay(true);
    } else {
        for (int axis = 0; axis < 3; ++axis)
            eedit->ExplodeStrength[std::size_t(axis)] = RastaviSliders[axis]->value();
        SetExplodedDisplay(false);
    }
    SpeedButton4->setEnabled(!down);
    TabSheet2->setEnabled(!down);
    // Everything on the page is disabled except the two explode switches; SpeedButton2 must stay
    // usable, as it is the way back. The children include the layout, which is no widget, hence
    // the cast.
    for (QObject* child : TabSheet4->children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && widget != SpeedButton2 && widget != SpeedButton8)
            widget->setEnabled(!down);
    LoadBut->setEnabled(!down);
    // Leaving the exploded view enables undo again only if the configuration does not disable it;
    // without a configuration it is enabled.
    UndoSystem->Setenabled(!down && !(WConfig && WConfig->DisableUndo));
    TreeView1->setEnabled(!down);
    RastaviPanel->setVisible(down);
    if (down) {
        SetEditorView(eedit->ExplodeKamera, true);
        // The sliders were loaded with their signals blocked, so the shifts are computed here.
        // Axis 0 is passed because joined mode ignores the other two.
        RastaviXChange(0);
    }
    Redraw();
}

// Joining copies X to Y and Z and locks them; releasing unlocks them at their current values.
void Teditelement::SpeedButton8Click(bool down)
{
    for (int axis : {1, 2}) {
        if (down) {
            const QSignalBlocker quiet(RastaviSliders[axis]);
            RastaviSliders[axis]->setValue(RastaviSliders[0]->value());
        }
        RastaviSliders[axis]->setEnabled(!down);
    }
}

void Teditelement::RastaviXChange(int axis)
{
    // In joined mode only X counts: it is copied to Y and Z with their signals blocked, so one
    // move of the slider leads to one pass over the parts.
    if (SpeedButton8->isChecked()) {
        if (axis != 0)
            return;
        for (int other : {1, 2}) {
            const QSignalBlocker quiet(RastaviSliders[other]);
            RastaviSliders[other]->setValue(RastaviSliders[0]->value());
        }
    }
    if (!fExploded)
        return;
    const Vec3f factor{RastaviSliders[0]->value() / 1000.0f, RastaviSliders[1]->value() / 1000.0f,
                       RastaviSliders[2]->value() / 1000.0f};
    const Vec3f size = eedit->GetDimVector();
    // Depth runs towards negative z from the element's origin. A size of 600 x 720 x 560 gives the
    // centre 300, 360, -280.
    const Vec3f centre{size.x / 2, size.y / 2, -size.z / 2};
    for (Tchildelement* list : {&eedit->ChildDaska(), &eedit->ElmList()})
        for (int i = 0; i < list->Count(); ++i)
            if (TKastroObject* object = list->Item(i)) {
                Vec3f middle{};
                if (auto* board = dynamic_cast<Tdaska*>(object)) {
                    // A board's middle comes from its box, whereas a child element's is its
                    // position plus half its size, with half the depth subtracted because z runs
                    // backwards.
                    const TDaskaBox box = board->GetBox();
                    middle = (box.start + box.end) * 0.5f;
                } else {
                    const Vec3f s = object->GetDimVector();
                    middle = Vec3f{float(object->XPos()) + s.x / 2, float(object->YPos()) + s.y / 2,
                                   float(object->ZPos()) - s.z / 2};
                }
                // Each part moves away from the centre in proportion to its distance. With the
                // centre at x = 300, a board at x = 10 and factor 0.5 has offset -290 and shifts
                // by -145. A part at the centre stays put, and factor 1 doubles the distance.
                const Vec3f offset = middle - centre;
                object->SetExplodeDaska({offset.x * factor.x, offset.y * factor.y, offset.z * factor.z});
            }
    Redraw();
}

// --- views and display ---

void Teditelement::ZoomAboutCentre(float factor)
{
    // Without a mouse action object there is no view to zoom, so the button does nothing.
    if (!fMouseAction)
        return;
    fMouseAction->Zoom(GLPanel121->width() / 2, GLPanel121->height() / 2, factor);
    Redraw();
}

void Teditelement::ToolButton53Click(int tag)
{
    // Tags 2 to 4 draw filled faces, and only 3 adds textures. The line and wireframe flags are
    // set on every call, so leaving a mode also clears its flag.
    DrawFilled = tag != 1;
    DrawTextures = tag == 3;
    SceneDrawSwitches().DrawLineMode = tag == 4;
    SceneDrawSwitches().WireFrameView = tag == 1;
    // Keeps the buttons in step when the mode is set by a call and not by a click. The range test
    // guards the array index, and setChecked emits no clicked, so the handler is not entered
    // again.
    if (tag >= 1 && tag <= 4)
        DisplayButtons[tag - 1]->setChecked(true);
    first = true;
    eedit->SetChanged(true);
    Redraw();
}

void Teditelement::ToolButton31Click(bool down)
{
    CrtaKote = down;
    Redraw();
}

} // namespace kastro
