/*
 * Shows the room's plan as nine coloured targets and turns clicks, button presses and drops on it
 * into changes of the shared ActiveWall, the open project and the owner's callbacks. A target
 * knows just its tag and reports to TWallHandler, which adds kFirstWallCode to get the wall code.
 * Changes of wall or mode go through NewWall, which recolours the targets, refreshes the buttons
 * and tells the owner which row to list. ActiveWall and CurrentHolder are program-wide, so code
 * that changes them elsewhere has to call NewWall for the picker to follow.
 */
#include "drafting/ui/wallhandler.h"

#include "foundation/activewall.h"
#include "foundation/settings.h"
#include "model/holder.h"
#include "model/walllist.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTableView>
#include <QVBoxLayout>

namespace kastro {

namespace {

const QColor kPanelColour(242, 242, 242);

// Geometry is in pixels inside the 136 by 136 plan. The tag must equal the entry's position in the
// table: clicks and drops compute the wall code from the tag, while NewWall colours by position.
struct TTargetPlace {
    const char* name;
    int tag, left, top, width, height;
    const char* hint;
};

// By wall index: the front wall along the top of the plan, the back wall along the
// bottom, each lower row next to the floor and its upper row outside it.
constexpr TTargetPlace kTargets[9] = {
    {"Shape2", 0, 37, 20, 62, 18, "Prednji zid dolje"},  {"Shape1", 1, 37, 3, 62, 18, "Prednji zid gore"},
    {"Shape6", 2, 20, 37, 18, 62, "Lijevi zid dolje"},   {"Shape5", 3, 3, 37, 18, 62, "Lijevi zid gore"},
    {"Shape3", 4, 37, 98, 62, 18, "Stražnji zid dolje"}, {"Shape4", 5, 37, 115, 62, 18, "Stražnji zid gore"},
    {"Shape8", 6, 98, 37, 18, 62, "Desni zid dolje"},    {"Shape9", 7, 115, 37, 18, 62, "Desni zid gore"},
    {"Shape7", 8, 37, 37, 62, 62, "Pod"},
};

// Image 0: the line-up direction (a two-headed arrow along a wall).
QIcon DirectionPicture()
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setPen(QPen(Qt::black, 1.5));
    p.drawLine(2, 8, 14, 8);
    p.drawPolyline(QPolygon({QPoint(5, 5), QPoint(2, 8), QPoint(5, 11)}));
    p.drawPolyline(QPolygon({QPoint(11, 5), QPoint(14, 8), QPoint(11, 11)}));
    p.setPen(QPen(Qt::darkGray, 2));
    p.drawLine(1, 14, 15, 14);
    return QIcon(picture);
}

// Image 1: elements lined up against a wall.
QIcon PlacementPicture()
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setPen(QPen(Qt::darkGray, 2));
    p.drawLine(1, 2, 15, 2);
    p.setPen(Qt::black);
    p.setBrush(QColor(200, 170, 120));
    for (int x : {2, 7, 12})
        p.drawRect(x, 4, 3, 6);
    return QIcon(picture);
}

} // namespace

// Without setAcceptDrops, Qt would deliver none of the drag and drop events handled below.
TWallTarget::TWallTarget(int tag, QWidget* parent) : QWidget(parent), fTag(tag)
{
    setCursor(Qt::PointingHandCursor);
    setAcceptDrops(true);
}

// Skips the repaint when the colour is unchanged, since NewWall sets all nine targets each time
// although usually two differ.
void TWallTarget::SetBrush(const QColor& colour)
{
    if (fBrush == colour)
        return;
    fBrush = colour;
    update();
}

void TWallTarget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(Qt::black);
    p.setBrush(fBrush);
    // The outline is drawn one pixel beyond the rectangle's width and height, so without the
    // reduction its right and bottom edges would fall outside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TWallTarget::mousePressEvent(QMouseEvent*)
{
    if (OnPress)
        OnPress(*this);
}

// The source widget is null for a drag from another program; AcceptsDragFrom then finds neither a
// grid nor a tree and the drag is refused.
void TWallTarget::dragEnterEvent(QDragEnterEvent* event)
{
    if (OnDragOver && OnDragOver(event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

// Qt asks again while the pointer moves over the target, so the test is repeated and the answer
// can change if the owner's drop handler is set or removed.
void TWallTarget::dragMoveEvent(QDragMoveEvent* event)
{
    if (OnDragOver && OnDragOver(event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TWallTarget::dropEvent(QDropEvent* event)
{
    if (OnDrop)
        OnDrop(event->source(), *this);
    event->acceptProposedAction();
}

// Builds the toolbar and the plan, wires the targets and finishes with the first colouring.
TWallHandler::TWallHandler(QWidget* parent) : QFrame(parent)
{
    setObjectName("WallHandler");
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, kPanelColour);
    setPalette(grey);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* toolPanel = new QFrame(this);
    toolPanel->setObjectName("ToolPanel");
    toolPanel->setFixedHeight(33);
    auto* toolRow = new QVBoxLayout(toolPanel);
    toolRow->setContentsMargins(2, 2, 2, 2);
    auto* toolBar = new QToolBar(toolPanel);
    toolBar->setObjectName("ToolBar1");
    toolBar->setIconSize(QSize(16, 16));
    toolRow->addWidget(toolBar);
    acPromjeniSmjer = new QAction(DirectionPicture(), "PromjeniSmjer", this);
    acPromjeniSmjer->setObjectName("acPromjeniSmjer");
    acPromjeniSmjer->setToolTip("Smjer slaganja");
    acSlaganje = new QAction(PlacementPicture(), "Slaganje", this);
    acSlaganje->setObjectName("acSlaganje");
    acSlaganje->setCheckable(true);
    // Checked means lined-up placement, which matches the initial Fslaganje of 0.
    acSlaganje->setChecked(true);
    toolBar->addAction(acPromjeniSmjer);
    toolBar->addAction(acSlaganje);
    // The toolbar creates a button for an action when it is added, so these lookups have to follow
    // the addAction calls.
    tbSmjerSlaganja = qobject_cast<QToolButton*>(toolBar->widgetForAction(acPromjeniSmjer));
    tbSmjerSlaganja->setObjectName("tbSmjerSlaganja");
    tbNacinSlaganja = qobject_cast<QToolButton*>(toolBar->widgetForAction(acSlaganje));
    tbNacinSlaganja->setObjectName("tbNacinSlaganja");
    // Shown by the main window.
    acSlaganje->setVisible(false);
    connect(acPromjeniSmjer, &QAction::triggered, this, [this] { PromjeniSmjer(); });
    // Uses triggered and not toggled: SetSlaganje sets the check mark itself, and a toggled
    // connection would call PromijeniSlaganje again and flip the mode back.
    connect(acSlaganje, &QAction::triggered, this, [this] { PromijeniSlaganje(); });
    column->addWidget(toolPanel);

    auto* plan = new QWidget(this);
    plan->setObjectName("Panel1");
    plan->setToolTip("Odaberi pod ili zid na koji želiš staviti element");
    plan->setMinimumSize(136, 136);
    column->addWidget(plan, 1);
    for (int i = 0; i < 9; ++i) {
        const TTargetPlace& place = kTargets[i];
        auto* target = new TWallTarget(place.tag, plan);
        target->setObjectName(place.name);
        target->setGeometry(place.left, place.top, place.width, place.height);
        target->setToolTip(place.hint);
        target->OnPress = [this](TWallTarget& t) { ShapeMouseDown(t); };
        target->OnDragOver = [this](QObject* source) { return AcceptsDragFrom(source); };
        target->OnDrop = [this](QObject* source, TWallTarget& t) { DropOn(source, t.Tag() + kFirstWallCode); };
        fShape[size_t(i)] = target;
    }
    // Needs all targets and both actions in place. OnShowRow is still empty here, so the owner has
    // to call NewWall or set a mode later to get its first row.
    NewWall();
}

bool TWallHandler::event(QEvent* e)
{
    // The buttons follow the project as actions follow the application when idle:
    // refreshed whenever the pointer comes to the picker.
    if (e->type() == QEvent::Enter || e->type() == QEvent::Show)
        UpdateActions();
    return QFrame::event(e);
}

// Enabling also refreshes the picker, since the active wall or the project may have changed while
// it was off. Disabling leaves the colours as they are.
void TWallHandler::EnDis(bool on)
{
    setEnabled(on);
    if (on)
        NewWall();
}

void TWallHandler::NewWall()
{
    // Compares whole wall codes; an ActiveWall outside the nine leaves every target white.
    for (int i = 0; i < 9; ++i)
        fShape[size_t(i)]->SetBrush(ActiveWall == kFirstWallCode + i ? Qt::red : Qt::white);
    UpdateActions();
    if (FOnNewWall)
        FOnNewWall();
    if (OnShowRow) {
        const TElementHolder* holder = CurrentHolder;
        // Without a project the row is 0, with free placement it is the free list whichever target
        // is red, and otherwise the active wall. The mode comes from the project and not from
        // Fslaganje, which may differ until the owner has taken over the new mode.
        OnShowRow(!holder ? 0 : holder->Slaganje != 0 ? kFreePlacementWall : ActiveWall);
    }
}

// The mode is 0 for lined-up placement and nonzero for free placement.
void TWallHandler::SetSlaganje(int mode)
{
    Fslaganje = mode;
    acSlaganje->setChecked(mode == 0);
    NewWall();
    if (FChangeMode)
        FChangeMode(mode);
    // NewWall has already refreshed the buttons, but the owner's handler ran after it and may have
    // changed the project, so they are computed once more.
    UpdateActions();
}

void TWallHandler::SetLayingDirectionEnabled(bool on)
{
    fDirectionAllowed = on;
    UpdateActions();
}

void TWallHandler::SetArrangementVisible(bool on)
{
    acSlaganje->setVisible(on);
}

void TWallHandler::UpdateActions()
{
    const TElementHolder* holder = CurrentHolder;
    // Reversing makes sense for a lined-up wall only: it needs the owner's permission, an open
    // project in mode 0 and an active wall that is not the free one.
    acPromjeniSmjer->setEnabled(fDirectionAllowed && holder && ActiveWall != kFreePlacementWall &&
                                holder->Slaganje == 0);
    // The placement mode can be switched only while the project has no elements.
    acSlaganje->setEnabled(holder && holder->Elements().empty());
}

void TWallHandler::ShapeMouseDown(TWallTarget& target)
{
    // Set before anything else, because NewWall and the callbacks read the shared value.
    ActiveWall = target.Tag() + kFirstWallCode;
    NewWall();
    if (FonWallClick)
        FonWallClick(ActiveWall);
    if (FChangeNotify)
        FChangeNotify();
}

// The wall list reverses the active wall's direction; the notification lets the owner redraw, and
// is sent even if no project is open.
void TWallHandler::PromjeniSmjer()
{
    if (CurrentHolder)
        CurrentHolder->ListaZidova().OkreniSmjer(ActiveWall);
    if (FChangeNotify)
        FChangeNotify();
}

void TWallHandler::PromijeniSlaganje()
{
    // The new mode derives from Fslaganje, not from the check mark, which Qt has already flipped
    // by the click. From mode 0 the click unchecks the action, the mode becomes 1, and
    // SetSlaganje's setChecked(false) changes nothing.
    const int mode = Fslaganje == 0 ? 1 : 0;
    SetSlaganje(mode);
    // The next new project starts in this mode.
    if (WConfig)
        WConfig->Vrstaslaganja = mode;
}

// A QTableWidget is a QTableView, so the wall list's grid qualifies. The test looks at the kind of
// widget and not at what is dragged.
bool TWallHandler::AcceptsDragFrom(QObject* source) const
{
    const bool gridOrTree = qobject_cast<QTableView*>(source) || qobject_cast<QTreeView*>(source);
    return gridOrTree && FonAceptDrag != nullptr;
}

// Repeats the test because this method is public and can be called without a preceding drag, when
// the handler may be unset.
void TWallHandler::DropOn(QObject* source, int wallCode)
{
    if (AcceptsDragFrom(source))
        FonAceptDrag(wallCode);
}

} // namespace kastro
