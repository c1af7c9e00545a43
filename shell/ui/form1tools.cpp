// The main window's tool windows and start-up settings: the wall panel and wall list
// of the side panel, the collision window in the control bar, the visibility tool
// under the tree, the settings applied at creation, the left toolbar's numbering and
// the window's own mouse shortcuts.

#include "shell/ui/form1tools.h"

#include "foundation/activewall.h"
#include "foundation/settings.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/selection.h"
#include "model/walllist.h"
#include "render/boxobjects.h"
#include "model/scenedrawswitches.h"
#include "render/asynctimer.h"
#include "shell/ui/form1.h"
#include "scene/scene.h"
#include "shell/ui/form2.h"
#include "shell/ui/imagelistform.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QGroupBox>
#include <QMimeData>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace kastro {

TMainWindowTools& MainWindowTools()
{
    static TMainWindowTools tools;
    return tools;
}

void TForm1::BuildToolWindows()
{
    const TMainWindowTools& tools = MainWindowTools();
    if (tools.WallPanel)
        wallPanel_ = tools.WallPanel();
    if (tools.WallList)
        wallList_ = tools.WallList();
    if (tools.CollisionWindow)
        collisionWindow_ = tools.CollisionWindow();
    if (tools.VisibilityTool)
        VisibiltiToolForm = tools.VisibilityTool();
    if (tools.ViewManager)
        viewManager_ = tools.ViewManager();
    if (tools.CameraToolbar)
        cameraToolbar_ = tools.CameraToolbar();
    if (tools.ShapeToolBar)
        shapeToolbar_ = tools.ShapeToolBar();

    // The visibility tool goes below the tree on the tab "Svi", the wall list on the
    // tab "Zid" and the wall picker into the box "Zid" above the tree's box.
    auto* tabs = findChild<QTabWidget*>("StabloTabs");
    if (VisibiltiToolForm)
        tabs->widget(0)->layout()->addWidget(VisibiltiToolForm->ShowHideToolbar());
    if (wallList_)
        tabs->widget(1)->layout()->addWidget(wallList_->Widget());
    tabs->setTabEnabled(1, wallList_ != nullptr);
    auto* wallBox = findChild<QGroupBox*>("Zid");
    if (wallPanel_)
        wallBox->layout()->addWidget(wallPanel_->Widget());
    wallBox->setEnabled(wallPanel_ != nullptr);
    stool->layout()->addWidget(ToolBar2);

    if (wallPanel_) {
        wallPanel_->FChangeNotify = [this] { RedrawIzVanjskeForme(); };
        wallPanel_->FChangeMode = [this](int mode) {
            if (TForm2* window = ProjectWindow())
                window->Holder()->Slaganje = mode;
            if (wallList_)
                wallList_->SetModSlaganja(mode);
        };
        wallPanel_->FOnNewWall = [this] { setedata(esel); };
        wallPanel_->FonWallClick = [this](int wall) {
            ActiveWall = wall;
            if (TForm2* window = ProjectWindow())
                window->Scene().Soba.selektiraj(wall);
            RefreshView();
        };
        wallPanel_->FonAceptDrag = [this](int wall) { MoveToWall(wall); };
        wallPanel_->SetLayingDirectionEnabled(true);
        wallPanel_->SetArrangementVisible(true);
    }
    if (wallList_) {
        wallList_->FSelectElement = [this](bool add, TKastroObject* object) { SelectElement(add, object); };
        wallList_->FChangeNotify = [this](TKastroObject* sender) { TrebamRefresh(sender); };
        wallList_->SetDragEnabled(true);
    }
    if (collisionWindow_) {
        // Docked in the control bar where the external toolbar stands.
        auto* dock = new QToolBar("tbCollision", this);
        dock->setObjectName("tbCollision");
        dock->addWidget(collisionWindow_->Widget());
        insertToolBar(tbExternal, dock);
        collisionWindow_->FonChange = [this] {
            TForm2* window = ProjectWindow();
            if (!window)
                return;
            TElementHolder& holder = *window->Holder();
            holder.RedoCollisionTest();
            holder.SetCollisionColor(DefaultBoundingBoxColor());
            window->RedrawAll();
        };
    }
    if (VisibiltiToolForm)
        VisibiltiToolForm->FonChange = [this] {
            // The tree's check boxes show what is hidden.
            if (TForm2* window = ProjectWindow())
                window->Holder()->RefreshTree();
            RefreshView();
        };
    // The view manager, the camera toolbar and the sketch tools dock where the
    // external toolbar stands.
    const struct {
        IViewToolbar* tool;
        const char* name;
    } viewTools[] = {{viewManager_.get(), "tbViewManager"},
                     {cameraToolbar_.get(), "tbCameraToolbar"},
                     {shapeToolbar_.get(), "tbShapeToolBar"}};
    for (const auto& t : viewTools) {
        if (!t.tool)
            continue;
        auto* dock = new QToolBar(t.name, this);
        dock->setObjectName(t.name);
        dock->addWidget(t.tool->Widget());
        insertToolBar(tbExternal, dock);
        // The view tools start the control bar's second row and the sketch tools its
        // third: on one row with the main tool bar they would hide behind its
        // overflow at the window's first width.
        if (t.tool == viewManager_.get() || t.tool == shapeToolbar_.get())
            insertToolBarBreak(dock);
    }
}

void TForm1::BindToolsToProject(TForm2* window)
{
    TElementHolder* holder = window ? window->Holder() : nullptr;
    if (VisibiltiToolForm)
        VisibiltiToolForm->SetElmList(holder);
    for (IViewToolbar* tool : {viewManager_.get(), cameraToolbar_.get()})
        if (tool)
            tool->ProjectChanged();
    if (wallPanel_) {
        wallPanel_->EnDis(holder != nullptr);
        if (holder)
            wallPanel_->SetSlaganje(WConfig ? WConfig->Vrstaslaganja : holder->Slaganje);
    }
    if (holder && WConfig)
        holder->Slaganje = WConfig->Vrstaslaganja;
    if (wallList_ && !holder)
        wallList_->SetSellWall(0);
    SceneDrawSwitches().ShowRoom = wallsShown_;
}

void TForm1::MoveToWall(int wall)
{
    TForm2* window = ProjectWindow();
    if (!window || window->Holder()->Slaganje != 0 || window->Holder()->SelectedCount() == 0)
        return;
    TElementHolder& holder = *window->Holder();
    TListaZidova& walls = holder.ListaZidova();
    for (TKastroObject* object : holder.Selekcija()->Items()) {
        auto* element = dynamic_cast<TElement*>(object);
        if (!element || element->ZidIndex != ActiveWall)
            continue;
        walls.MoveToWall(element, wall);
    }
    walls.LineUpElements();
    if (wallList_)
        wallList_->RefreshList();
    holder.ElementChg();
    window->RedrawAll();
}

void TForm1::ApplyStartSettings()
{
    // 6. The outline flag.
    SceneDrawSwitches().DrawEdges = WConfig && WConfig->ShowOutline;
    Command("Okvir1")->setChecked(SceneDrawSwitches().DrawEdges);
    // 15.
    const bool legs = WConfig && WConfig->VisinaNogicaPick;
    for (QWidget* control : {static_cast<QWidget*>(VisinaNogica), static_cast<QWidget*>(VisinaNogicaLabel)}) {
        control->setVisible(legs);
        control->setEnabled(legs);
    }
    const bool quantity = WConfig && WConfig->ProjectQtyVisible;
    for (const char* name : {"eKolicinaEdit", "eKolicinaEditLabel"})
        if (auto* control = findChild<QWidget*>(name))
            control->setVisible(quantity);
    if (WConfig && WConfig->DisableUndo)
        ToolBar3->removeAction(Command("Vrati1"));
    const bool autoSnap = WConfig && WConfig->AutoSnapDistance;
    Command("SnapUdaljenost1")->setVisible(!autoSnap);
    if (auto* separator = findChild<QAction*>("N5"))
        separator->setVisible(!autoSnap);
}

void TForm1::NumberLeftToolBar()
{
    // Each button's number is its picture's index in the left toolbar's image lists.
    int number = 0;
    for (QAction* action : ToolBar1->actions()) {
        if (action->isSeparator())
            continue;
        auto* button = qobject_cast<QToolButton*>(ToolBar1->widgetForAction(action));
        if (button)
            button->setProperty("ImageIndex", number);
        if (ImageLisTForm && number < ImageLisTForm->Tool1OnMain.Count())
            action->setIcon(ImageLisTForm->Tool1OnMain.Image(number));
        ++number;
    }
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!numbered_) {
        numbered_ = true;
        NumberLeftToolBar();
    }
}

bool TForm1::TreeViewportEvent(QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        treeStateClicked_ = false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        treeDragStart_.reset();
        if (mouse->button() == Qt::LeftButton && (mouse->modifiers() & Qt::ControlModifier))
            treeDragStart_ = mouse->position().toPoint();
        return false;
    }
    if (event->type() != QEvent::MouseMove || !treeDragStart_)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (!(mouse->buttons() & Qt::LeftButton)) {
        treeDragStart_.reset();
        return false;
    }
    if ((mouse->position().toPoint() - *treeDragStart_).manhattanLength() < QApplication::startDragDistance())
        return false;
    treeDragStart_.reset();
    TForm2* window = ProjectWindow();
    if (!window || window->Holder()->SelectedCount() == 0)
        return false;
    // The wall panel takes drags whose source is a tree view and moves the selection.
    auto* drag = new QDrag(TreeView1);
    drag->setMimeData(new QMimeData);
    drag->exec(Qt::MoveAction);
    return true;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == statusBar() && event->type() == QEvent::MouseButtonDblClick) {
        // The project window's animation timer.
        if (TForm2* window = ProjectWindow())
            window->ToggleAnimationTimer();
        return true;
    }
    // Delete in the element tree deletes the selection as "Izbriši" does.
    if (watched == TreeView1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        Command("Izbrisi1")->trigger();
        return true;
    }
    if (auto* view = qobject_cast<QTreeWidget*>(watched->parent());
        view && view == TreeView1 && watched == view->viewport() && TreeViewportEvent(event))
        return true;
    if (watched == ToolBar1 && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const Qt::KeyboardModifiers both = Qt::ShiftModifier | Qt::AltModifier;
        if (mouse->button() == Qt::RightButton && (mouse->modifiers() & both) == both) {
            // The developer test window lives beside the main window.
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (widget->objectName() == "TestForm") {
                    widget->show();
                    widget->raise();
                }
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace kastro
