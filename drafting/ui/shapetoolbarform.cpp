/*
 * Builds the drawing toolbar and runs its mouse tools. A click on a tool's action goes to
 * ToolTriggered, which activates the tool with an activator that unchecks the action when the tool
 * ends. The tools in fList reach the drawing surface through callbacks the owner sets, and work on
 * the plane given by SetBasePlane. fScreenCursor tells the render surface which cursor to show. A
 * timer runs UpdateActions to keep the enabled states in line with plane, view and selection;
 * Detach cuts the toolbar off from its plane and owner.
 */
#include "drafting/ui/shapetoolbarform.h"

#include "drafting/sketch/plane.h"
#include "drafting/ui/kotasetupform.h"
#include "drafting/ui/kotavalueedit.h"
#include "drafting/ui/shapetoolpictures.h"
#include "foundation/baseinterfaces.h"
#include "foundation/translator.h"
#include "foundation/ui/formtranslator.h"
#include "foundation/userinput.h"
#include "scene/messagemanager.h"
#include "model/activeproject.h"

#include <QAction>
#include <QActionGroup>
#include <QBitmap>
#include <QCursor>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kastro {

namespace {

// The form built last. The destructor clears it only if it still points to that form, so an older
// form's end does not hide a newer one.
TShapeToolBarForm* gShapeToolBar = nullptr;

int TagOf(const QAction* action)
{
    return action->property("Tag").toInt();
}

QString CategoryOf(const QAction* action)
{
    return action->property("Category").toString();
}

} // namespace

// Null before the form is built and after it is gone, so callers test it.
TShapeToolBarForm* ShapeToolBarForm()
{
    return gShapeToolBar;
}

// The action that started a tool pops up when the tool ends.
class TShapeToolBarForm::TActionActivator : public IToolActivator {
public:
    explicit TActionActivator(QAction* action) : fAction(action) {}
    // setChecked does not emit triggered, so ToolTriggered is not run again by the tool's end.
    void ReleaseTool() override { fAction->setChecked(false); }

private:
    QAction* fAction;
};

// Tag picks the variant of a tool that several actions share, and Category the group
// FillMasterPopup offers. The form is the parent, which is where FillMasterPopup searches.
// ActionExecuted is connected here, ahead of a tool's own slot, so Qt calls it first.
QAction* TShapeToolBarForm::NewAction(const char* name, const QString& caption, const QString& hint, int tag,
                                      const QString& category, bool checkable)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    if (!hint.isEmpty())
        action->setToolTip(hint);
    action->setProperty("Tag", tag);
    action->setProperty("Category", category);
    action->setCheckable(checkable);
    action->setIcon(ShapeToolPicture(name, caption.isEmpty() ? hint : caption));
    connect(action, &QAction::triggered, this, [this, action] { ActionExecuted(action); });
    return action;
}

// With a menu the button is split: its face triggers the default action, its arrow opens the menu.
// The default action is also in the menu, so ToolTriggered can swap the face without losing a
// choice.
QToolButton* TShapeToolBarForm::NewButton(const char* name, QAction* action, QMenu* dropDown)
{
    auto* button = new QToolButton(ShapeToolBar);
    button->setObjectName(name);
    if (action)
        button->setDefaultAction(action);
    if (dropDown) {
        button->setMenu(dropDown);
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    ShapeToolBar->addWidget(button);
    return button;
}

// The order of the steps counts: menus and buttons need the actions, BindTool copies the tool
// pointers and so needs the tools made, and BuildCursors paints the actions' icons in the order of
// CurActions.
TShapeToolBarForm::TShapeToolBarForm(QWidget* owner) : QWidget(owner)
{
    setObjectName("ShapeToolBarForm");
    gShapeToolBar = this;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ShapeToolBar = new QToolBar(this);
    ShapeToolBar->setObjectName("ShapeToolBar");
    layout->addWidget(ShapeToolBar);
    fToolGroup = new QActionGroup(this);
    // At most one tool action is checked, and clicking the checked one again unchecks it, which
    // ToolTriggered takes as the tool's end.
    fToolGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);

    acKotaSetup = NewAction("acKotaSetup", "", "Postava kota", 0, "", false);
    acOrthoSnap = NewAction("acOrthoSnap", "Orto", "", 0, "", true);
    acPointSnap = NewAction("acPointSnap", "", "Lijepi za točku", 0, "", true);
    acShowIntersection = NewAction("acShowIntersection", "", "Pokaži točke presjeka", 0, "", true);
    acDimOrtho = NewAction("acDimOrtho", "XY", "XY kota", 0, "kota", true);
    acDimParalel = NewAction("acDimParalel", "Paralelna", "Slobodna kota", 1, "kota", true);
    acDimRadius = NewAction("acDimRadius", "Radius", "Radius kota", 2, "kota", true);
    acDimText = NewAction("acDimText", "Text", "", 3, "kota", true);
    acDimAngle = NewAction("acDimAngle", "Kut", "Kotiranje kuta", 3, "kota", true);
    acOffsetSegment = NewAction("acOffsetSegment", "Offset segmenta", "", 0, "Offset", true);
    acOffsetShape = NewAction("acOffsetShape", "Offset putanje", "", 1, "Offset", true);
    acCopyShape = NewAction("acCopyShape", "", "Kopiraj putanju", 0, "", true);
    acDelete = NewAction("acDelete", "", "Obriši putanju", 0, "", true);
    acSnapToPoint = NewAction("acSnapToPoint", "", "Pomakni putanju", 0, "", true);
    acAddShape = NewAction("acAddShape", "Dodaj spojene linije", "", 0, "Add", true);
    acAddLine = NewAction("acAddLine", "Dodaj liniju", "", 0, "Add", true);
    acSquare = NewAction("acSquare", "Dodaj četverokut", "", 5, "Add", true);
    acCircle = NewAction("acCircle", "Dodaj kružnicu", "", 6, "Add", true);
    acPosition = NewAction("acPosition", "Y", "", 0, "", false);
    acShowLinije = NewAction("acShowLinije", "Linije", "", 1, "", true);
    acShowKote = NewAction("acShowKote", "Kote", "", 2, "", true);
    acShowTocke = NewAction("acShowTocke", "Tocke", "", 3, "", true);
    for (QAction* show : {acShowLinije, acShowKote, acShowTocke})
        show->setChecked(true);
    acRotate = NewAction("acRotate", "Rotiraj", "Rotiraj putanju", 1, "rotmir", true);
    acRotateCopy = NewAction("acRotateCopy", "Rotiraj kopiju", "Napravi kopiju i rotiraj", 2, "rotmir", true);
    acFlipHorizontal = NewAction("acFlipHorizontal", "Horizontalno zrcaljenje", "", 1, "rotmir", true);
    acFlipVertical = NewAction("acFlipVertical", "Vertikalno zrcaljenje", "", 2, "rotmir", true);
    acFlipOnAxis = NewAction("acFlipOnAxis", "Zrcaljenje po liniji", "", 3, "rotmir", true);
    acExtend = NewAction("acExtend", "Produži", "Produži liniju do presjeka", 0, "cutjoin", true);
    acTrim = NewAction("acTrim", "Trim", "Obriši višak", 0, "cutjoin", true);
    acSplit = NewAction("acSplit", "Podijeli", "Podijeli putanju na dva dijela", 0, "cutjoin", true);
    acJoin = NewAction("acJoin", "Spoji", "Spoji dvije linije/putanje u jednu", 0, "cutjoin", true);
    acJoin->setEnabled(false);
    acZoomAll = NewAction("acZoomAll", "Centriraj", "", 0, "Zoom", false);
    acZoomSelection = NewAction("acZoomSelection", "Povečaj označeno", "", 0, "Zoom", true);
    acZoomPrevious = NewAction("acZoomPrevious", "Prethodno povečanje", "", 0, "Zoom", false);
    acCancelAction = NewAction("acCancelAction", "Završi trenutnu radnju", "", 0, "", false);

    kotaMenu = new QMenu(this);
    kotaMenu->setObjectName("kotaMenu");
    kotaMenu->addActions({acDimOrtho, acDimParalel, acDimRadius, acDimText, acDimAngle});
    ShapeMenu = new QMenu(this);
    ShapeMenu->setObjectName("ShapeMenu");
    ShapeMenu->addActions({acAddShape, acAddLine, acSquare, acCircle});
    OffsetMenu = new QMenu(this);
    OffsetMenu->setObjectName("OffsetMenu");
    OffsetMenu->addActions({acOffsetSegment, acOffsetShape});
    Rotate_Flip_Menu = new QMenu(this);
    Rotate_Flip_Menu->setObjectName("Rotate_Flip_Menu");
    Rotate_Flip_Menu->addActions({acRotate, acRotateCopy});
    Rotate_Flip_Menu->addSeparator();
    Rotate_Flip_Menu->addActions({acFlipHorizontal, acFlipVertical, acFlipOnAxis});
    Cut_Extend_menu = new QMenu(this);
    Cut_Extend_menu->setObjectName("Cut_Extend_menu");
    Cut_Extend_menu->addActions({acTrim, acExtend, acSplit, acJoin});
    ViewMenu = new QMenu(this);
    ViewMenu->setObjectName("ViewMenu");
    ViewMenu->addActions({acShowLinije, acShowKote, acShowTocke});
    MasterPopup = new QMenu(this);
    MasterPopup->setObjectName("MasterPopup");
    MasterPopup->addAction(acCancelAction);
    MasterPopup->addSeparator();
    MasterPopup->addActions({acZoomAll, acZoomSelection, acZoomPrevious});
    // Marks where the fixed entries stop; FillMasterPopup replaces what follows it each time the
    // menu opens.
    fNTP = MasterPopup->addSeparator();
    fNTP->setObjectName("NTP");
    connect(MasterPopup, &QMenu::aboutToShow, this, &TShapeToolBarForm::FillMasterPopup);

    NewButton("btnKotaSetup", acKotaSetup);
    ShapeToolBar->addSeparator();
    NewButton("btnOrtho", acOrthoSnap);
    NewButton("btnSnapToNode", acPointSnap);
    NewButton("tbShowIntersection", acShowIntersection);
    ShapeToolBar->addSeparator();
    btnDimensioning = NewButton("btnDimensioning", acDimOrtho, kotaMenu);
    btnAddShapes = NewButton("btnAddShapes", acAddShape, ShapeMenu);
    tbOffset = NewButton("tbOffset", acOffsetSegment, OffsetMenu);
    auto* tbCopyShape = NewButton("tbCopyShape", acCopyShape);
    btnRotateFlip = NewButton("btnRotateFlip", acRotate, Rotate_Flip_Menu);
    btnExtend = NewButton("btnExtend", acExtend, Cut_Extend_menu);
    NewButton("ToolButton2", acPosition);
    auto* tbDelete = NewButton("tbDelete", acDelete);
    auto* btnSnapToPoint = NewButton("btnSnapToPoint", acSnapToPoint);
    ShapeToolBar->addSeparator();
    auto* viewButton = NewButton("ToolButton6", nullptr, ViewMenu);
    // There is no default action here, so a click anywhere on the button opens the menu.
    viewButton->setPopupMode(QToolButton::InstantPopup);
    viewButton->setIcon(ShapeToolPicture("Pogled", "Pogled"));

    DoTranslate();

    fList = std::make_unique<TCMouseActionList>();
    // Each wrapper looks at the member callback when called, so the owner may set it after
    // construction and Detach may empty it. Without one the mouse position is the zero vector and
    // scale stays as it was.
    fList->GetMousePos = [this](int x, int y, float& scale) {
        return fGetMousePos ? fGetMousePos(x, y, scale) : Vec3f{};
    };
    fList->OnCActionActivate = [this](TToolMouseEvent down, TToolMouseMoveEvent move, TToolMouseEvent up) {
        if (fOnCActionActivate)
            fOnCActionActivate(std::move(down), std::move(move), std::move(up));
    };
    fList->OnRender = [this] {
        if (fOnRender)
            fOnRender();
    };
    fList->OnDisableAction = [this](TBaseScreenMouseAction* tool) {
        // The polyline's lengths are typed no more once its tool ends.
        if (tool == fAddShape)
            if (TKoataValueEditForm* editor = TKoataValueEditForm::SharedEditor())
                editor->close();
        ResetCursor();
        if (fOnDisableAction)
            fOnDisableAction(tool);
    };
    // The tag given here is a starting value: ToolTriggered overwrites it for tools that several
    // actions share.
    const auto make = [this]<class Tool>(Tool*& field, int tag) {
        field = fList->NewScreenMouseAction<Tool>();
        field->SetTag(tag);
        field->SetBasePlane(fBasePlane);
    };
    make(fKotaMouseActionOkomita, 0);
    make(fMouseActionAddKotaKuta, 3);
    make(fPathOffset, 2);
    fPathOffset->Disttance = 100;
    make(fAddLine, 3);
    make(fAddShape, 4);
    make(fAddCircle_Square, 5);
    make(fSnapToPoint, 7);
    make(fDeleteSegment, 8);
    make(fCopyShape, 9);
    make(fMouseActionRotateAroundPoint, 10);
    make(fMouseActionFlip, 0);
    make(fMouseActionExtend, 0);
    make(fMouseActionTrim, 0);
    make(fMouseActionSplit, 0);
    make(fMouseActionJoin, 0);
    make(fMouseActionZoomToQuad, 0);
    // Each new segment's length is typed in the value editor beside the mouse; its
    // Enter fixes the segment and starts the next.
    fAddShape->OpenValueEditor = [this](TBaseKota* kota) {
        // The editor's parent is the current surface if that is a widget, else this form's window.
        auto* surface = dynamic_cast<QWidget*>(CurrentRenderSurface);
        const QPoint at = QCursor::pos();
        TKoataValueEditForm* editor = TKoataValueEditForm::EditKota(
            kota, at.x(), at.y(),
            [this] {
                if (fOnRender)
                    fOnRender();
            },
            surface ? surface : window());
        editor->OnEnter = [this] { fAddShape->ValueEntered(); };
    };

    for (QAction* a : {acDimOrtho, acDimParalel, acDimRadius, acDimText})
        BindTool(a, fKotaMouseActionOkomita, btnDimensioning);
    BindTool(acDimAngle, fMouseActionAddKotaKuta, btnDimensioning);
    BindTool(acOffsetSegment, fPathOffset, tbOffset);
    BindTool(acOffsetShape, fPathOffset, tbOffset);
    BindTool(acCopyShape, fCopyShape, tbCopyShape);
    BindTool(acDelete, fDeleteSegment, tbDelete);
    BindTool(acSnapToPoint, fSnapToPoint, btnSnapToPoint);
    BindTool(acAddShape, fAddShape, btnAddShapes);
    BindTool(acAddLine, fAddLine, btnAddShapes);
    BindTool(acSquare, fAddCircle_Square, btnAddShapes);
    BindTool(acCircle, fAddCircle_Square, btnAddShapes);
    BindTool(acRotate, fMouseActionRotateAroundPoint, btnRotateFlip);
    BindTool(acRotateCopy, fMouseActionRotateAroundPoint, btnRotateFlip);
    for (QAction* a : {acFlipHorizontal, acFlipVertical, acFlipOnAxis})
        BindTool(a, fMouseActionFlip, btnRotateFlip);
    BindTool(acExtend, fMouseActionExtend, btnExtend);
    BindTool(acTrim, fMouseActionTrim, btnExtend);
    BindTool(acSplit, fMouseActionSplit, btnExtend);
    BindTool(acJoin, fMouseActionJoin, btnExtend);
    // This action is only in the popup menu, so there is no button whose face could change.
    BindTool(acZoomSelection, fMouseActionZoomToQuad, nullptr);

    // The position here is the cursor number less one: acDimOrtho has cursor 1, acDelete 7, and 0
    // is the arrow. Adding a tool at the end keeps the others' numbers.
    CurActions = {acDimOrtho,   acDimParalel,   acDimRadius, acOffsetSegment,  acOffsetShape,  acCopyShape,
                  acDelete,     acSnapToPoint,  acAddShape,  acAddLine,        acSquare,       acCircle,
                  acPosition,   acRotate,       acRotateCopy, acFlipHorizontal, acFlipVertical, acFlipOnAxis,
                  acExtend,     acTrim,         acSplit,     acJoin,           acZoomSelection, acDimText,
                  acDimAngle};
    BuildCursors();

    connect(acKotaSetup, &QAction::triggered, this, [this] {
        TKotaSetupForm setup(this);
        setup.exec();
        fList->Render();
    });
    // MoveType holds several flags; one bit is changed and the others stay, so ortho and point
    // snap can be on together. The flag lives in the plane, and without a plane nothing is kept.
    connect(acOrthoSnap, &QAction::triggered, this, [this](bool on) {
        if (fBasePlane)
            fBasePlane->SetMoveType(on ? fBasePlane->MoveType() | mtOrtho : fBasePlane->MoveType() & ~mtOrtho);
    });
    connect(acPointSnap, &QAction::triggered, this, [this](bool on) {
        if (fBasePlane)
            fBasePlane->SetMoveType(on ? fBasePlane->MoveType() | mtSnapToPoint
                                       : fBasePlane->MoveType() & ~mtSnapToPoint);
    });
    connect(acShowIntersection, &QAction::triggered, this, [this](bool on) {
        if (fBasePlane)
            fBasePlane->ShapeIntersector().SetActive(on);
        fList->Render();
    });
    for (QAction* show : {acShowLinije, acShowKote, acShowTocke})
        connect(show, &QAction::triggered, this, [this, show] { ShowVisible(show); });
    // Works on the direction last picked in the render surface's SelectObject; its Y is changed
    // only when DesktopInputValue returns true.
    connect(acPosition, &QAction::triggered, this, [] {
        IPlacementDirrection* direction = CurrentPlacementDirection;
        if (!direction)
            return;
        float y = direction->GetY();
        if (DesktopInputValue("", "Y", y))
            direction->SetY(y);
    });
    connect(acZoomAll, &QAction::triggered, this, [] {
        if (CurrentRenderSurface)
            CurrentRenderSurface->CameraNullPos();
    });
    connect(acZoomPrevious, &QAction::triggered, this, [this] {
        TSceneMessage message(TSceneMessageKind::ZoomQuad);
        message.ZoomQuad.CreateReset();
        GetMessageManager().Send(parent(), message);
        fList->Render();
    });
    connect(acCancelAction, &QAction::triggered, this, [this] {
        if (TBaseScreenMouseAction* active = fList->ActiveAction())
            active->Deactivate();
        ResetCursor();
    });

    // The render surface sends this on Escape. It goes to the active tool alone, so nothing
    // happens when no tool runs.
    fDisableActionMessageID = GetMessageManager().Subscribe(TSceneMessageKind::DisableAction, [this](const void*, const TSceneMessage&) {
        if (TBaseScreenMouseAction* active = fList->ActiveAction())
            active->Deactivate();
    });
    // CurrentPlacementDirection and the plane's shape count change without telling this form, so
    // the states are read again four times a second.
    auto* updater = new QTimer(this);
    connect(updater, &QTimer::timeout, this, &TShapeToolBarForm::UpdateActions);
    updater->start(250);
    UpdateActions();
}

// Unsubscribing comes first, since the handler uses fList. The tools are freed while the
// activators, members of the form, still exist.
TShapeToolBarForm::~TShapeToolBarForm()
{
    GetMessageManager().Unsubscribe(TSceneMessageKind::DisableAction, fDisableActionMessageID);
    fList.reset();
    if (gShapeToolBar == this)
        gShapeToolBar = nullptr;
}

// fActivators and fToolActions must grow together: ToolTriggered finds an action's activator by
// its index in fToolActions. The group makes the check marks exclusive across all buttons.
void TShapeToolBarForm::BindTool(QAction* action, TCMAction* tool, QToolButton* button)
{
    fToolGroup->addAction(action);
    fActivators.push_back(std::make_unique<TActionActivator>(action));
    fToolActions.emplace_back(action, tool);
    connect(action, &QAction::triggered, this,
            [this, action, tool, button](bool checked) { ToolTriggered(action, tool, button, checked); });
}

// Starts or ends the tool of an action. Qt emits triggered after it has changed the check mark, so
// checked is the new state and false means end.
void TShapeToolBarForm::ToolTriggered(QAction* action, TCMAction* tool, QToolButton* button, bool checked)
{
    // Zoom follows the tool itself rather than the check mark: choosing it while its tool is
    // active turns it off. setChecked then brings the mark in line.
    if (action == acZoomSelection) {
        checked = !tool->Active();
        action->setChecked(checked);
    }
    if (!checked) {
        tool->Deactivate();
        ResetCursor();
        return;
    }
    // The button then repeats the last tool chosen from its menu.
    if (button && button->menu())
        button->setDefaultAction(action);
    // The tag carries the chosen variant and is set before Activate: acSquare gives
    // fAddCircle_Square 5, acCircle 6. The other tools keep the tag from the constructor.
    if (tool == fKotaMouseActionOkomita || tool == fMouseActionAddKotaKuta || tool == fPathOffset ||
        tool == fAddCircle_Square || tool == fMouseActionRotateAroundPoint || tool == fMouseActionFlip ||
        tool == fMouseActionExtend)
        tool->SetTag(TagOf(action));
    // The lower right corner of the button in screen coordinates, given to the flip tool whichever
    // tool starts.
    const QPoint corner = btnRotateFlip->mapToGlobal(QPoint(btnRotateFlip->width(), btnRotateFlip->height()));
    fMouseActionFlip->FormPointX = corner.x();
    fMouseActionFlip->FormPointY = corner.y();
    TActionActivator* activator = nullptr;
    for (size_t i = 0; i < fToolActions.size(); ++i)
        if (fToolActions[i].first == action)
            activator = fActivators[i].get();
    // Another tool's deactivation resets the cursor: set this one's after it.
    tool->Activate(activator);
    // One more than the index, because entry 0 of fCursors is the arrow: acTrim at index 19 shows
    // cursor 20.
    for (size_t i = 0; i < CurActions.size(); ++i)
        if (CurActions[i] == action)
            fScreenCursor = int(i) + 1;
    UpdateActions();
}

// Zoom actions leave the category as it was, because MasterPopup shows them at all times; an
// action with an empty category clears it.
void TShapeToolBarForm::ActionExecuted(QAction* action)
{
    if (CategoryOf(action) != "Zoom")
        fActivecat = CategoryOf(action);
}

// Changes the number only; the panel's cursor follows when ShowToolCursor runs on the next mouse
// move.
void TShapeToolBarForm::ResetCursor()
{
    fScreenCursor = 0;
}

void TShapeToolBarForm::FillMasterPopup()
{
    // This is a copy of the list, so entries can be removed while it is walked. removeAction
    // leaves the actions alive, as they belong to the form.
    const QList<QAction*> items = MasterPopup->actions();
    const qsizetype ntp = items.indexOf(fNTP);
    for (qsizetype i = ntp + 1; i < items.size(); ++i)
        MasterPopup->removeAction(items[i]);
    if (fActivecat.isEmpty())
        return;
    // After acTrim the category is cutjoin, and the menu gets extend, trim, split and join.
    for (QAction* action : findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
        if (CategoryOf(action) == fActivecat)
            MasterPopup->addAction(action);
}

void TShapeToolBarForm::BuildCursors()
{
    fCursors.assign(CurActions.size() + 1, QCursor(Qt::ArrowCursor));
    for (size_t i = 0; i < CurActions.size(); ++i) {
        // The image on a clear ground, its mask where it is drawn; hot spot top left.
        QPixmap picture(32, 32);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        // The 24-pixel icon at 8, 8 just fills the 32-pixel square; the short line leads from it
        // to the hot spot at 0, 0.
        painter.drawPixmap(8, 8, CurActions[i]->icon().pixmap(24, 24));
        painter.setPen(Qt::black);
        painter.drawLine(0, 0, 6, 6);
        // The painter has to let go of the pixmap before a cursor is made from it.
        painter.end();
        fCursors[i + 1] = QCursor(picture, 0, 0);
    }
}

// The tag says what is shown or hidden: 1 for acShowLinije, 2 for acShowKote, 3 for acShowTocke.
// Visibility is sent ahead of the redraw, so the redraw can already follow it.
void TShapeToolBarForm::ShowVisible(QAction* action)
{
    TSceneMessage visible(TSceneMessageKind::Visible);
    visible.Visible = TVisibleRecord::Create(TagOf(action), action->isChecked());
    GetMessageManager().Send(this, visible);
    GetMessageManager().Send(this, TSceneMessage(TSceneMessageKind::RedrawAll));
}

// A running tool is ended while it still has the old plane, and only when the plane really
// changes; giving the same plane again leaves it running.
void TShapeToolBarForm::SetBasePlane(TBasePlane* plane)
{
    if (plane != fBasePlane)
        if (TBaseScreenMouseAction* active = fList->ActiveAction())
            active->Deactivate();
    fBasePlane = plane;
    for (int i = 0; i < fList->Count(); ++i)
        fList->getCMAction(i)->SetBasePlane(plane);
    UpdateActions();
}

void TShapeToolBarForm::SetCurrentViewId(int id)
{
    fCurrentViewId = id;
    UpdateActions();
}

// The plane goes first: its change deactivates a running tool, and the owner's callbacks still
// have to be there to hear of it. The id -1 then keeps the editing tools off, as they need view id
// 1.
void TShapeToolBarForm::Detach()
{
    SetBasePlane(nullptr);
    fGetMousePos = nullptr;
    fOnCActionActivate = nullptr;
    fOnDisableAction = nullptr;
    fOnRender = nullptr;
    SetCurrentViewId(-1);
}

// Each class added is removed again, so the ignore list is left as it was found. Buttons with a
// default action take their text from it.
void TShapeToolBarForm::DoTranslate()
{
    // Only the actions carry translated texts.
    for (const char* skipped : {"TPOPUPMENU", "TMENUITEM", "TTOOLBUTTON"})
        AddTranslatorIgnoreClass(skipped);
    TranslateForm(this, "SHPTLB");
    for (const char* skipped : {"TPOPUPMENU", "TMENUITEM", "TTOOLBUTTON"})
        RemoveTranslatorIgnoreClass(skipped);
}

// There are three levels: dimensions, moving to a point and zoom to a selection need a plane;
// drawing and changing shapes also need view id 1; cutting and joining need more than one shape as
// well.
void TShapeToolBarForm::UpdateActions()
{
    const bool plane = fBasePlane != nullptr;
    const bool editing = plane && fCurrentViewId == 1;
    for (QAction* a : {acOrthoSnap, acPointSnap, acShowIntersection, acOffsetSegment, acOffsetShape, acCopyShape,
                       acDelete, acAddShape, acAddLine, acSquare, acCircle, acRotate, acRotateCopy, acFlipHorizontal,
                       acFlipVertical, acFlipOnAxis})
        a->setEnabled(editing);
    for (QAction* a : {acDimOrtho, acDimParalel, acDimRadius, acDimText, acSnapToPoint, acZoomSelection, acKotaSetup,
                       acDimAngle})
        a->setEnabled(plane);
    if (auto* view = findChild<QToolButton*>("ToolButton6"))
        view->setEnabled(fCurrentViewId < 4);
    // A plane with a single shape, such as the room's rectangle alone, is not enough.
    const bool shapes = editing && fBasePlane->ShapeCollection().Count() > 1;
    for (QAction* a : {acExtend, acTrim, acSplit, acJoin})
        a->setEnabled(shapes);
    for (QAction* a : {acShowLinije, acShowKote, acShowTocke})
        a->setEnabled(fCurrentViewId < 3);
    acZoomAll->setEnabled(true);
    acZoomPrevious->setEnabled(true);
    acPosition->setEnabled(CurrentPlacementDirection != nullptr);
    acCancelAction->setEnabled(fList && fList->ActiveAction());
}

} // namespace kastro
