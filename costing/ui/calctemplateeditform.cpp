/*
 * Edits the program-wide costing groups through a tree whose nodes hold plain pointers to the
 * items. Commands change the items first and then rebuild the nodes from them, and the value panel
 * and the enabled actions follow the focused item. Three flags steer this: fFilling silences the
 * tree's signals while nodes are written, fInTest marks the test view with its extra columns, and
 * fRunning marks a run that has not yet returned. Editing is off while either of the last two is
 * set. Closing the form saves the groups.
 */
#include "costing/ui/calctemplateeditform.h"

#include "costing/calccounters.h"
#include "costing/calcgroups.h"
#include "costing/calcrunner.h"
#include "costing/calctemplateedit.h"
#include "costing/calctemplates.h"
#include "costing/takeoff.h"
#include "costing/ui/uslugeedit.h"
#include "editor/ui/custonvaredit.h"
#include "foundation/editablevarlist.h"
#include "foundation/editvar.h"
#include "foundation/numformat.h"
#include "foundation/scopedflag.h"
#include "foundation/translator.h"
#include "foundation/ui/formtranslator.h"
#include "foundation/useralerts.h"
#include "model/holder.h"

#include <QAction>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>
#include <map>
#include <cstdio>
#include <stdexcept>

namespace kastro {

namespace {

constexpr int kItemRole = Qt::UserRole + 1;
const QColor kActiveGroupColor(0xA5, 0x1C, 0x4B);

// FillNode stores the address as a TCalcItem* turned into void*, so the cast back must name
// exactly that type. No node gives no item.
TCalcItem* CalcItemOfNode(const QTreeWidgetItem* node)
{
    return node ? static_cast<TCalcItem*>(node->data(0, kItemRole).value<void*>()) : nullptr;
}

// The tree moves and copies items through the costing operations, never by itself.
class TCalcTemplateTreeWidget : public QTreeWidget {
public:
    std::function<void()> AfterDrop;
    // Items do not move while a test run measures them.
    std::function<bool()> Locked;

protected:
    // Works out the dragged item, the target and the drop mode from the event. An empty spot, a
    // drag from another widget or a locked tree gives false before the mode is set, so callers may
    // use the outputs only after true.
    bool DropPlace(QDropEvent* event, TCalcItem*& dragged, TCalcItem*& target, TCalcDropMode& mode)
    {
        dragged = CalcItemOfNode(currentItem());
        QTreeWidgetItem* over = itemAt(event->position().toPoint());
        target = CalcItemOfNode(over);
        if (!dragged || !target || event->source() != this || (Locked && Locked()))
            return false;
        const QRect r = visualItemRect(over);
        const int y = event->position().toPoint().y();
        // The top quarter of a row means above, the bottom quarter below and the middle half on
        // the item. For a row 40 high starting at y 100, bottom() is 139: y up to 109 is above,
        // 130 and more is below.
        mode = y < r.top() + r.height() / 4 ? TCalcDropMode::Above
               : y > r.bottom() - r.height() / 4 ? TCalcDropMode::Below
                                                : TCalcDropMode::On;
        return CalcCanDrop(*dragged, *target, mode);
    }
    void dragMoveEvent(QDragMoveEvent* event) override
    {
        TCalcItem *dragged, *target;
        TCalcDropMode mode;
        // The base class goes first for its scrolling and drop marker; its verdict is then
        // replaced by that of the costing rules.
        QTreeWidget::dragMoveEvent(event);
        if (DropPlace(event, dragged, target, mode))
            event->accept();
        else
            event->ignore();
    }
    void dropEvent(QDropEvent* event) override
    {
        TCalcItem *dragged, *target;
        TCalcDropMode mode;
        if (DropPlace(event, dragged, target, mode))
            CalcDropItem(*dragged, *target, mode, event->modifiers() & Qt::ControlModifier);
        // An internal move makes the view delete the dragged nodes when the drag ends as a move.
        // Reporting IgnoreAction prevents that, and the rebuild in AfterDrop puts the nodes in
        // their new order.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        if (AfterDrop)
            AfterDrop();
    }
};

// The item, quantity and time-unit names in the current language.
void LocalizeCalcNames()
{
    // The arrays are shared by the whole program and are translated in place, so the new names
    // outlive this form.
    for (std::string& n : OperationNames)
        n = TranslateText(n);
    for (std::string& n : QuantityTypeNames)
        n = TranslateText(n);
    for (std::string& n : TimeUnitNames)
        n = TranslateText(n);
}

// The tree's pictures by picture index: a coloured tile with the operation's initials.
QIcon CalcItemPicture(int index)
{
    // A tile is painted on first request and then reused for every node with that index.
    static std::map<int, QIcon> pictures;
    if (auto found = pictures.find(index); found != pictures.end())
        return found->second;
    static const char* const marks[] = {"Re", "Ka", "Bu", "Gl", "Nu", "Lj", "Sp", "Ug", "La", "OR",
                                        "Ft", "Fp", "Fm", "G", "A"};
    // Indexes start at 6: index 6 takes the first mark and 20, the active group, the fifteenth and
    // last. Anything outside gets an empty icon.
    const int place = index - 6;
    if (place < 0 || place >= int(std::size(marks)))
        return {};
    QPixmap tile(18, 18);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    // Groups take the accent colour, lightened unless active, and filters share one blue. The ten
    // operations stand 36 degrees of hue apart, which spreads them evenly round the circle: index
    // 8 is place 2 with hue 72.
    const QColor colour = index >= 19   ? kActiveGroupColor.lighter(index == 19 ? 160 : 100)
                          : index >= 16 ? QColor(0x45, 0x7B, 0x9D)
                                        : QColor::fromHsv((place * 36) % 360, 150, 170);
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(0.5, 0.5, 17, 17), 3, 3);
    QFont font = painter.font();
    font.setPixelSize(9);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(tile.rect(), Qt::AlignCenter, marks[place]);
    return pictures[index] = QIcon(tile);
}

} // namespace

int CalcItemImageIndex(const TCalcItem& item)
{
    switch (item.OperationType()) {
    // A group has no operation type of its own, so the active one is recognised by its address.
    case opNone: return dynamic_cast<const TcalcGroup*>(&item) == GetCalcGroupList().GetActiveGroup() ? 20 : 19;
    case opFilterTezina: return 16;
    case opFilterPovrsina: return 17;
    case opFilterMaterial: return 18;
    // The enum value is shifted by 5, so a value of 1 gives picture 6, the first operation mark.
    default: return 5 + int(item.OperationType());
    }
}

std::string CalcTimeSpanText(double seconds)
{
    // Rounding comes before the split, so that 59.6 gives 00:01:00 and not 60 seconds. An input of
    // 93784.6 becomes 93785; one day leaves 7385 seconds, and the text is 1.02:03:05.
    long long s = std::llround(seconds);
    const long long days = s / 86400;
    s %= 86400;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", s / 3600, (s / 60) % 60, s % 60);
    return (days ? std::to_string(days) + "." : std::string()) + text;
}

TCalcTemplateEditForm::TCalcTemplateEditForm(TElementHolder* holder, QWidget* parent)
    : QDialog(parent), fHolder(holder)
{
    setObjectName("CalcTemplateEditForm");
    LocalizeCalcNames();
    acAddNewGroup = NewAction("acAddNewGroup", "Nova grupa", "Dodaj novu grupu za izračun", "Grupa");
    acMakeActive = NewAction("acMakeActive", "Aktiviraj", "Postavi aktivnu grupu za izračun", "Grupa");
    // The type travels in the action's data and the category in a property. Menus, toolbars, side
    // bar and handlers work from these two, so a new row needs no wiring of its own in this form.
    const struct {
        const char* name;
        const char* caption;
        const char* hint;
        const char* category;
        TOperationType type;
    } adds[] = {
        {"acFilterMaterial", "Filter materiala", "Dodaj filtriranje po materijala", "Filter", opFilterMaterial},
        {"acFilterTezina", "Filter težine", "Dodaj filtriranje po težini daske", "Filter", opFilterTezina},
        {"acFilterPovrsina", "Filter površine", "Dodaj filtriranje po površini daske", "Filter", opFilterPovrsina},
        {"acCutting", "Rezanje", "Dodaj izračun rezanja", "Izračun", opCuting},
        {"acEdgeing", "Kantiranje", "Dodaj izračun kantiranja", "Izračun", opEdgeing},
        {"acDrilling", "Bušenje", "Dodaj izračun bušenja", "Izračun", opDrilling},
        {"acMiling", "Glodanje", "Dodaj izračun glodanja", "Izračun", oPmilling},
        {"acNut", "Nutanje", "", "Izračun", opNutanje},
        {"acGlueing", "Ljepljenje", "Dodaj izračun ljepljenja", "Izračun", opGluing},
        {"acConnecting", "Spajanje", "Dodaj izračun spajanja", "Izračun", opConnecting},
        {"acMounting", "Ugradnja", "Dodaj izračun ugradnje", "Izračun", opMounting},
        {"acPaint", "Lakiranje", "Dodaj izračun lakiranja", "Izračun", opPainting},
        {"acObradaRuba", "Obrada ruba", "Dodaj izračun obrade ruba", "Izračun", opObradaRuba},
    };
    for (const auto& a : adds)
        AddActions.push_back(NewAction(a.name, a.caption, a.hint, a.category, int(a.type)));
    acCopy = NewAction("acCopy", "Kopiraj", "Kopiraj", "Edit");
    acDelete = NewAction("acDelete", "Obriši", "Obriši", "Edit");
    acExpand = NewAction("acExpand", "Proširi", "Proširi stablo", "Edit");
    acCollapse = NewAction("acCollapse", "Skupi", "Skupi stablo", "Edit");
    acRunTest = NewAction("acRunTest", "Testiraj", "Napravi test izračuna", "Test");
    acStopTest = NewAction("acStopTest", "Prekini test", "Prekini test", "Test");
    acToolbar = new QAction("Alatna traka na vrhu", this);
    acSideBar = new QAction("Alatna traka sa strane", this);
    acShowHideCaptions = new QAction("Pokaži/Sakrij text", this);
    acToolbar->setObjectName("acToolbar");
    acSideBar->setObjectName("acSideBar");
    acShowHideCaptions->setObjectName("acShowHideCaptions");
    // No action group makes these two exclusive; the handler of each clears the check mark of the
    // other.
    for (QAction* a : {acToolbar, acSideBar}) {
        a->setCheckable(true);
        a->setActionGroup(nullptr);
    }
    acSideBar->setChecked(true);

    auto* menu = new QMenuBar(this);
    QMenu* postavke = menu->addMenu("&Postavke");
    postavke->addActions({acToolbar, acSideBar, acShowHideCaptions});
    menu->addMenu("&Edit")->addActions({acCopy, acDelete, acExpand, acCollapse});
    menu->addMenu("&Grupa")->addActions({acAddNewGroup, acMakeActive});
    QMenu* filters = menu->addMenu("&Filter");
    QMenu* operations = menu->addMenu("&Izračun");
    // Categories are compared as the literals given above. The side bar translates them for
    // display only, so the comparison does not depend on the language.
    for (QAction* a : AddActions)
        (a->property("Category").toString() == "Filter" ? filters : operations)->addAction(a);

    Panel1 = new QWidget;
    Panel1->setObjectName("Panel1");
    auto* topBars = new QVBoxLayout(Panel1);
    auto* bar1 = new QToolBar;
    auto* bar2 = new QToolBar;
    for (QAction* a : AddActions)
        if (a->property("Category").toString() == "Izračun")
            bar1->addAction(a);
    bar2->addActions({acAddNewGroup, acMakeActive});
    bar2->addSeparator();
    for (QAction* a : AddActions)
        if (a->property("Category").toString() == "Filter")
            bar2->addAction(a);
    bar2->addSeparator();
    bar2->addActions({acCopy, acDelete, acExpand, acCollapse, acRunTest, acStopTest});
    // Operation buttons 68 pixels wide, the others 78.
    for (auto [bar, width] : {std::pair{bar1, 68}, std::pair{bar2, 78}}) {
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        for (QAction* action : bar->actions())
            if (QWidget* button = bar->widgetForAction(action); button && !action->isSeparator())
                button->setFixedWidth(width);
        topBars->addWidget(bar);
    }
    // The form starts with the side bar, in step with the action checked above.
    Panel1->hide();

    Panel3 = new QWidget;
    Panel3->setObjectName("Panel3");
    Panel3->setFixedWidth(171);
    CategoryButtons1 = new QWidget;
    CategoryButtons1->setObjectName("CategoryButtons1");
    // The layout attaches itself to its parent widget. RebuildSideBar fetches it from there and
    // relies on it being a vertical box.
    new QVBoxLayout(CategoryButtons1);
    (new QVBoxLayout(Panel3))->addWidget(CategoryButtons1);
    Panel3->layout()->setContentsMargins(0, 0, 0, 0);

    auto* tree = new TCalcTemplateTreeWidget;
    VTS = tree;
    VTS->setObjectName("VTS");
    VTS->setColumnCount(4);
    VTS->setHeaderLabels({QString::fromStdString(TranslateText("Naziv")), QString::fromStdString(TranslateText("Grupa")),
                          "Test", ""});
    VTS->setColumnWidth(0, 612);
    VTS->setColumnWidth(2, 150);
    VTS->setColumnWidth(3, 120);
    VTS->setIndentation(35);
    // FillNode writes the test columns on each refresh, but they stay hidden until a test is
    // started.
    VTS->setColumnHidden(2, true);
    VTS->setColumnHidden(3, true);
    VTS->setDragDropMode(QAbstractItemView::InternalMove);
    VTS->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    tree->AfterDrop = [this] { RefreshTree(); };
    tree->Locked = [this] { return fRunning; };
    // The signal comes for changes made by code as well as by the user, hence the check of
    // fFilling before anything is written to the item.
    connect(VTS, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* node, int column) {
        TCalcItem* item = CalcItemOfNode(node);
        if (fFilling || !item)
            return;
        if (column == 0 && node->text(0).toStdString() != item->Name())
            item->SetName(node->text(0).toStdString());
        // Only nodes below a group have a check box. A group's missing check state reads as
        // unchecked and would switch the group off without the parent test.
        if (node->parent() && (node->checkState(0) == Qt::Checked) != item->Active()) {
            item->SetActive(node->checkState(0) == Qt::Checked);
            // The rebuild deletes this node, so nothing may use it after the call.
            RefreshTree();
        }
    });
    // A rebuild also changes the current node. It is ignored here, because RefreshTree settles
    // afterwards whether the panel must follow.
    connect(VTS, &QTreeWidget::currentItemChanged, this, [this] {
        if (!fFilling) {
            EditItem(FocusedItem());
            RebuildSideBar();
        }
    });

    Panel2 = new QWidget;
    Panel2->setObjectName("Panel2");
    Panel2->setFixedWidth(264);
    new QVBoxLayout(Panel2);
    Panel2->layout()->setContentsMargins(0, 0, 0, 0);
    fCustonVarEdit = new TCustonVarEdit(Panel2);
    // Plain widget flags make the editor a child inside the panel instead of a window of its own.
    fCustonVarEdit->setWindowFlags(Qt::Widget);
    fCustonVarEdit->ShowOKButton(false);
    fCustonVarEdit->SetHeaderRatio(0.7f);
    Panel2->layout()->addWidget(fCustonVarEdit);

    auto* Panel4 = new QWidget;
    Panel4->setObjectName("Panel4");
    auto* main = new QHBoxLayout(Panel4);
    main->setContentsMargins(0, 0, 0, 0);
    main->addWidget(VTS, 1);
    main->addWidget(Panel2);
    auto* body = new QHBoxLayout;
    body->addWidget(Panel3);
    body->addWidget(Panel4, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menu);
    layout->addWidget(Panel1);
    layout->addLayout(body, 1);

    connect(acAddNewGroup, &QAction::triggered, this, [this] {
        GetCalcGroupList().AddNewGroup();
        RefreshTree();
    });
    connect(acMakeActive, &QAction::triggered, this, [this] {
        // With a filter or an operation focused the cast fails and the active group stays as it
        // is.
        if (auto* group = dynamic_cast<TcalcGroup*>(FocusedItem()))
            GetCalcGroupList().SetActiveGroup(group);
        RefreshTree();
    });
    for (QAction* add : AddActions)
        connect(add, &QAction::triggered, this, [this, add] {
            TCalcItem* focused = FocusedItem();
            if (!focused)
                return RefreshTree();
            CalcAddItem(*focused, TOperationType(add->data().toInt()));
            RefreshTree();
            // The focus stays on the item the command was given for, so several operations can be
            // added to it in a row.
            FocusItem(focused);
        });
    connect(acCopy, &QAction::triggered, this, [this] {
        if (TCalcItem* item = FocusedItem())
            CalcCopyItem(*item);
        RefreshTree();
    });
    connect(acDelete, &QAction::triggered, this, [this] {
        TCalcItem* item = FocusedItem();
        // The panel must let go before the deletion: editingTemplate points at this item, and a
        // later change in the panel would write to it.
        EditItem(nullptr);
        CalcDeleteItem(item);
        RefreshTree();
    });
    connect(acExpand, &QAction::triggered, VTS, &QTreeWidget::expandAll);
    connect(acCollapse, &QAction::triggered, VTS, &QTreeWidget::collapseAll);
    connect(acRunTest, &QAction::triggered, this, [this] {
        // Test mode is set and painted before the run takes over this thread, so that the stop
        // button is already in the side bar.
        fInTest = true;
        RebuildSideBar();
        QCoreApplication::processEvents();
        DoTest();
    });
    connect(acStopTest, &QAction::triggered, this, [this] {
        // This has two uses. During a run it only requests the stop, and fRunning keeps editing
        // off until DoTest returns. After a finished run it closes the test view: fInTest stays
        // set until this command, so editing comes back only here.
        SetCalcStop(true);
        fInTest = false;
        VTS->setColumnHidden(2, true);
        VTS->setColumnHidden(3, true);
        RefreshTree();
        RebuildSideBar();
    });
    connect(acToolbar, &QAction::triggered, this, [this] {
        Panel1->show();
        Panel3->hide();
        acSideBar->setChecked(false);
        // The captions command applies to the side bar alone, so its enabled state changes with
        // the panel shown.
        UpdateActions();
    });
    connect(acSideBar, &QAction::triggered, this, [this] {
        Panel1->hide();
        Panel3->show();
        acToolbar->setChecked(false);
        UpdateActions();
    });
    connect(acShowHideCaptions, &QAction::triggered, this, [this] {
        CategoryButtons1->setProperty("Captions", !CategoryButtons1->property("Captions").toBool());
        RebuildSideBar();
    });
    // An unset property reads as false, which would start the side bar without texts.
    CategoryButtons1->setProperty("Captions", true);

    // Runs after the widgets and actions exist and before the side bar is filled, whose headings
    // are translated as they are made.
    TranslateForm(this, "CALCTED");
    resize(1107, 567);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    RefreshTree();
    RebuildSideBar();
}

TCalcTemplateEditForm::~TCalcTemplateEditForm()
{
    // Members are destroyed before the base class deletes the child widgets. Without this the
    // editor would still point at a list that is already gone.
    fCustonVarEdit->SetEditableVarList(nullptr);
}

QAction* TCalcTemplateEditForm::NewAction(const char* name, const char* caption, const char* hint,
                                          const char* category, int tag)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    action->setToolTip(hint);
    action->setProperty("Category", category);
    // Only the add actions pass a type; for the other commands the data stays empty.
    if (tag >= 0)
        action->setData(tag);
    // The side bar walks this list, so creation order is button order within a category. The three
    // view actions are created without NewAction and therefore get no side bar button.
    fActions.push_back(action);
    return action;
}

TCalcItem* TCalcTemplateEditForm::FocusedItem() const
{
    return CalcItemOfNode(VTS->currentItem());
}

QTreeWidgetItem* TCalcTemplateEditForm::NodeOf(const TCalcItem* item) const
{
    // Searches the whole tree by address and never dereferences the item, so even a pointer to a
    // deleted item may be passed.
    for (QTreeWidgetItemIterator it(VTS); *it; ++it)
        if (CalcItemOfNode(*it) == item)
            return *it;
    return nullptr;
}

void TCalcTemplateEditForm::FocusItem(const TCalcItem* item)
{
    VTS->setCurrentItem(NodeOf(item));
}

// Writes one item into its node and then descends into the children. The node must already hang in
// the tree, because having a parent is what tells an ordinary item from a group. RefreshTree sets
// fFilling around the whole descent.
void TCalcTemplateEditForm::FillNode(QTreeWidgetItem& node, TCalcItem& item)
{
    node.setData(0, kItemRole, QVariant::fromValue(static_cast<void*>(&item)));
    node.setText(0, QString::fromStdString(item.Name()));
    const QIcon picture = CalcItemPicture(CalcItemImageIndex(item));
    node.setIcon(0, item.Active() ? picture : QIcon(picture.pixmap(18, 18, QIcon::Disabled)));
    node.setFlags(node.flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
    if (node.parent())
        node.setCheckState(0, item.Active() ? Qt::Checked : Qt::Unchecked);
    // An item that is no TcalcTemplate leaves the group and result columns empty.
    if (auto* t = dynamic_cast<TcalcTemplate*>(&item)) {
        node.setText(1, QString::number(t->Group));
        node.setText(2, QString::fromStdString(t->ToString()));
        char price[64];
        std::snprintf(price, sizeof price, "%8.2f", t->CalculatedPrice());
        // Price and time share one cell on two lines, which is why rows are made taller in the
        // test view.
        node.setText(3, QString::fromStdString(std::string(price) + "\r\n" + CalcTimeSpanText(t->TimeUsed())));
        node.setTextAlignment(3, Qt::AlignRight);
        if (fInTest)
            node.setSizeHint(0, QSize(0, item.OperationType() == opPainting || item.OperationType() == opEdgeing ? 40 : 30));
    }
    QFont font = node.font(0);
    const auto* group = dynamic_cast<TcalcGroup*>(&item);
    // The active group is tested first, so its accent wins over the grey of an inactive item.
    if (group && group == GetCalcGroupList().GetActiveGroup()) {
        font.setBold(true);
        font.setPointSize(10);
        node.setForeground(0, kActiveGroupColor);
    } else if (!item.Active()) {
        font.setItalic(true);
        for (int c = 0; c < 4; ++c)
            node.setForeground(c, Qt::gray);
    } else if (node.parent()) {
        // The loop below stops before column 3, so the price gets its bold font here, and only for
        // active items below a group.
        QFont bold = node.font(3);
        bold.setBold(true);
        node.setFont(3, bold);
    }
    for (int c = 0; c < 3; ++c)
        node.setFont(c, font);
    for (std::size_t i = 0; i < item.Children().Count(); ++i)
        if (TCalcItem* child = item.Children().getCalcTemplate(i))
            FillNode(*new QTreeWidgetItem(&node), *child);
}

void TCalcTemplateEditForm::RefreshTree()
{
    // After a deletion this may be the address of an item that is gone. It is only compared with
    // the new nodes; finding no match, the tree ends up without that focus.
    TCalcItem* focused = FocusedItem();
    // Clearing and filling raise both change signals; their handlers must not act on half-built
    // nodes.
    fFilling = true;
    VTS->clear();
    TcalcGroupList& groups = GetCalcGroupList();
    for (std::size_t i = 0; i < groups.Count(); ++i)
        if (TcalcGroup* group = groups.getCalcGroup(i)) {
            auto* node = new QTreeWidgetItem(VTS);
            FillNode(*node, *group);
        }
    VTS->expandAll();
    if (QTreeWidgetItem* node = focused ? NodeOf(focused) : nullptr)
        VTS->setCurrentItem(node);
    fFilling = false;
    // The selection signal was silenced, so a changed focus is passed to the panel here. With the
    // same item focused, the panel keeps its variable list.
    if (focused != FocusedItem())
        EditItem(FocusedItem());
    UpdateActions();
}

void TCalcTemplateEditForm::UpdateActions()
{
    TCalcItem* focused = FocusedItem();
    const bool hasRoots = VTS->topLevelItemCount() > 0;
    // A run under way holds the items it measures, also after a stop until it has ended.
    const bool editing = !fInTest && !fRunning;
    acAddNewGroup->setEnabled(editing);
    const auto* group = dynamic_cast<TcalcGroup*>(focused);
    acMakeActive->setEnabled(editing && group && group != GetCalcGroupList().GetActiveGroup());
    for (QAction* add : AddActions)
        add->setEnabled(editing && CalcCanAdd(TOperationType(add->data().toInt()), focused));
    acCopy->setEnabled(editing && focused);
    acDelete->setEnabled(editing && focused);
    acExpand->setEnabled(hasRoots);
    acCollapse->setEnabled(hasRoots);
    // A test can be repeated while the results of the last one are still shown, but not started
    // during a run.
    acRunTest->setEnabled(hasRoots && !fRunning);
    acStopTest->setEnabled(fInTest);
    // Asks whether the panel would show together with the form. A plain visibility test would give
    // false in the constructor, before the form itself is on screen.
    acShowHideCaptions->setEnabled(Panel3->isVisibleTo(this));
}

void TCalcTemplateEditForm::RebuildSideBar()
{
    // The enabled states must be current first, because a disabled action gets no button at all.
    UpdateActions();
    QLayout* layout = CategoryButtons1->layout();
    // The button pressed may be among the old ones: they go once its press is handled.
    while (QLayoutItem* old = layout->takeAt(0)) {
        if (QWidget* w = old->widget()) {
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        // takeAt gives up ownership of the layout item, not of a widget in it, so the two are
        // disposed of separately. The stretch of the previous rebuild is an item without a widget.
        delete old;
    }
    const bool captions = CategoryButtons1->property("Captions").toBool();
    std::map<QString, QVBoxLayout*> categories;
    for (QAction* action : fActions) {
        if (!action->isEnabled())
            continue;
        const QString category = action->property("Category").toString();
        // The reference reaches into the map: a category met for the first time yields null and
        // gets its frame now. Frames therefore follow the order of the actions, and a category
        // with nothing enabled has none.
        QVBoxLayout*& box = categories[category];
        if (!box) {
            auto* group = new QGroupBox(QString::fromStdString(TranslateText(category.toStdString())));
            group->setObjectName("cat" + category);
            group->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
            box = new QVBoxLayout(group);
            box->setContentsMargins(2, 2, 2, 2);
            layout->addWidget(group);
            group->show();
        }
        auto* button = new QToolButton;
        button->setDefaultAction(action);
        button->setObjectName("btn" + action->objectName());
        button->setToolButtonStyle(captions ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setStyleSheet("text-align: left; padding-left: 5px;");
        box->addWidget(button);
        button->show();
    }
    static_cast<QVBoxLayout*>(layout)->addStretch();
}

void TCalcTemplateEditForm::EditItem(TCalcItem* item)
{
    // The order matters: the editor drops the old list before it is destroyed, and receives the
    // new one only when its handlers are attached. A null item leaves the panel empty.
    fCustonVarEdit->SetEditableVarList(nullptr);
    fEditableVarList.reset();
    editingTemplate = item;
    if (item) {
        fEditableVarList = BuildCalcEditVars(*item);
        for (int i = 0; i < fEditableVarList->Count(); ++i) {
            TEditVar* var = fEditableVarList->GetVar(i);
            // The callback passes the base type; the cast holds because the handler is attached to
            // TEditVar objects only.
            var->FOnChange = [this](TFileWorker* sender) { EditVarChanged(*static_cast<TEditVar*>(sender)); };
            if (var->VarDataType() == dtvButton)
                var->FOnclick = [this](TFileWorker* sender) { ChooseList(*static_cast<TEditVar*>(sender)); };
        }
    }
    fCustonVarEdit->SetEditableVarList(fEditableVarList.get());
}

void TCalcTemplateEditForm::EditVarChanged(TEditVar& var)
{
    if (!editingTemplate || !fEditableVarList)
        return;
    try {
        // A true result asks for the panel to be redrawn. A rejected value arrives as an exception
        // and is reported, after which the node is still brought up to date.
        if (CalcEditVarChanged(*editingTemplate, *fEditableVarList, var))
            fCustonVarEdit->UpdateTree();
    } catch (const std::invalid_argument& error) {
        ShowMessage(error.what());
    }
    // Only the group column is rewritten, since a full rebuild would replace the nodes at each
    // edit. The flag keeps the text change from being taken for user input.
    if (QTreeWidgetItem* node = NodeOf(editingTemplate)) {
        fFilling = true;
        node->setText(1, dynamic_cast<TcalcTemplate*>(editingTemplate)
                             ? QString::number(static_cast<TcalcTemplate*>(editingTemplate)->Group)
                             : QString());
        fFilling = false;
    }
}

void TCalcTemplateEditForm::ChooseList(TEditVar& var)
{
    std::string chosen;
    try {
        // The kind of the edited item picks the chooser: material types for a material filter, a
        // dialog of its own for edge processing, and the services dialog otherwise, set to
        // mounting for a mounting item and to milling for the rest.
        if (dynamic_cast<TcalcFilterMaterial*>(editingTemplate)) {
            chosen = PickMaterialTypes(var.VarValue(), this);
        } else {
            std::unique_ptr<TUslugeEditTipAddForm> picker;
            if (dynamic_cast<TCalcObradaRuba*>(editingTemplate)) {
                picker = TUslugeEditTipAddForm::SowObradaruba(this);
            } else {
                picker = std::make_unique<TUslugeEditTipAddForm>(this);
                picker->SetUslugaType(dynamic_cast<TCalcMounting*>(editingTemplate) ? utMounting : utMilling);
            }
            picker->SetTipovi(var.VarValue());
            picker->exec();
            chosen = picker->GetTipovi();
        }
    } catch (const std::invalid_argument& error) {
        // The early return leaves the variable with the value it had.
        ShowMessage(error.what());
        return;
    }
    var.SetVarValue(chosen);
    fCustonVarEdit->UpdateTree();
}

void TCalcTemplateEditForm::DoTest()
{
    // DoTest is public, so it guards against a second start itself as well as through the disabled
    // action.
    if (fRunning)
        return;
    fInTest = true;
    VTS->setColumnHidden(2, false);
    VTS->setColumnHidden(3, false);
    // A stop requested earlier, by the command or by closing during a run, would otherwise still
    // stand.
    SetCalcStop(false);
    {
        // The inner block ends the flag before the final refresh, so that UpdateActions sees the
        // run as over and offers the test again.
        const TScopedFlag running(fRunning, true);
        RebuildSideBar();
        TUtrosak takeoff(true);
        // Every element once, times its own quantity.
        if (fHolder)
            takeoff.GenerirajPotroseno(fHolder, fHolder->Elements(), true, 1);
        // The runner only borrows the take-off; declared later, it is destroyed first.
        TCalcFirstRunner runner(&takeoff, nullptr);
        try {
            runner.CalcAllGroups();
        } catch (const std::exception& error) {
            ShowMessage(error.what());
        }
    }
    // The results are kept in the items, and this rebuild brings them into the test columns, also
    // after a run that failed or was stopped.
    RefreshTree();
    RebuildSideBar();
}

void TCalcTemplateEditForm::SaveOnClose()
{
    // QDialog's close event can itself lead to done(), which calls this again; the flag keeps it
    // to a single save.
    if (fSaved)
        return;
    fSaved = true;
    // A run under way still uses its optimisations: it is stopped and empties the cache
    // itself when it ends.
    if (fRunning)
        SetCalcStop(true);
    else
        FreeCalcOptiStorrage();
    try {
        GetCalcGroupList().SaveToFile(CalcGroupListFileName());
    } catch (const std::exception& error) {
        // A failed save is reported but does not keep the form open.
        ShowMessage(error.what());
    }
}

void TCalcTemplateEditForm::closeEvent(QCloseEvent* event)
{
    SaveOnClose();
    QDialog::closeEvent(event);
}

void TCalcTemplateEditForm::done(int result)
{
    // accept() and reject() arrive here without a close event, so saving on close alone would miss
    // them.
    SaveOnClose();
    QDialog::done(result);
}

} // namespace kastro
