// The element editor's controls: the tool pages, the tree, the 3D panel with the
// docked formula editor under it, the four property panels, the side panel with the
// basic element editor and the variable panes, the accept bar and the status bar.

#include "editor/ui/editelement.h"

#include "editor/editorfields.h"
#include "foundation/nametables.h"
#include "foundation/tinteger.h"
#include "foundation/translator.h"
#include "model/daska.h"
#include "model/efekt.h"
#include "model/element.h"
#include "render/ui/glpanel12.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QMenu>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kastro {

namespace {

// The effect panel's fields carry tags from here on (see the panel handlers).
constexpr int kEffectFieldTagBase = 100;

// The item literals are decoded as UTF-8, so accented captions survive. An empty list gives an
// empty combo, which the callers fill from a name table or leave empty here.
QComboBox* NewCombo(QWidget* parent, const char* name, std::initializer_list<const char*> items)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    for (const char* item : items)
        box->addItem(QString::fromUtf8(item));
    return box;
}

// The box gets a parent but no place in a layout; the caller still has to hand it to PlaceInGrid.
QCheckBox* NewCheck(QWidget* parent, const char* name, const char* text)
{
    auto* box = new QCheckBox(QString::fromUtf8(text), parent);
    box->setObjectName(name);
    return box;
}

// The next free cell of a box's grid of label and field pairs, three pairs a line.
void PlaceInGrid(QWidget* box, QWidget* label, QWidget* field)
{
    // The cast is unchecked, so the box must already own a QGridLayout. NewBox and the row helper
    // in BuildEffectBox both install one before any field is added.
    auto* grid = static_cast<QGridLayout*>(box->layout());
    // The count of used cells lives on the box as a dynamic property. A box that has none yet
    // gives an invalid variant, which reads as 0, so the first control lands in the first cell
    // without any setup.
    const int n = box->property("cells").toInt();
    box->setProperty("cells", n + 1);
    // A pair takes two grid columns, so a line has six. The fifth control has n = 4, which gives
    // row 1 and column 2: its label goes to column 2 and its field to column 3.
    const int row = n / 3, column = (n % 3) * 2;
    if (label)
        grid->addWidget(label, row, column);
    // Without a label the field spans both columns of its pair, so the pairs after it and on the
    // lines below stay aligned.
    grid->addWidget(field, row, label ? column + 1 : column, 1, label ? 1 : 2);
}

// Installs the grid that PlaceInGrid relies on. Controls added to it by another way are not
// counted in "cells", and a later PlaceInGrid could put a second control in the same cell.
QGroupBox* NewBox(QWidget* parent, const char* name, const char* title)
{
    auto* box = new QGroupBox(QString::fromUtf8(title), parent);
    box->setObjectName(name);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(2);
    return box;
}

// A row of controls (a tool page's buttons, the property panels) that scrolls sideways
// where the window is narrower than the row, so its content never widens the window
// past its screen. It always keeps the height of the row and of the scroll bar under it.
class TSidewaysScroller : public QScrollArea {
public:
    // A resizable widget is stretched to the viewport when there is room, which lets the stretch
    // at the end of a tool page work; below the row's minimum width the horizontal bar appears.
    // The vertical bar can stay off because the height is reserved by RowHeight.
    explicit TSidewaysScroller(QWidget* parent) : QScrollArea(parent)
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    // Asks for the full width of the row, so no scrolling is needed where the window allows it.
    // Before SetRow there is no widget, and the hint is an invalid width with height 0.
    QSize sizeHint() const override
    {
        const QSize row = widget() ? widget()->sizeHint() : QSize();
        return {row.width(), RowHeight()};
    }
    // The small fixed width is what lets the window become narrower than the row. The height
    // equals the one in sizeHint, so a layout short of space does not squeeze the row vertically.
    QSize minimumSizeHint() const override { return {80, RowHeight()}; }
    // The row's height follows what the row shows (a panel shown or hidden).
    void SetRow(QWidget* row)
    {
        // setWidget takes ownership and reparents the row, so callers create it without a parent.
        // They also give the row its layout beforehand, as QScrollArea requires. The widget is set
        // before the filter because eventFilter compares the watched object with widget().
        setWidget(row);
        row->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt posts LayoutRequest to the row when a child is shown, hidden or changes its size
        // hint. Passing that on as updateGeometry makes the surrounding layout ask for the hints
        // again; otherwise the strip would keep its old height.
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            updateGeometry();
        // The base class watches the same widget to keep its scroll bars in step with the
        // content's size, so the event must still reach it.
        return QScrollArea::eventFilter(watched, event);
    }

private:
    int RowHeight() const
    {
        // An empty row (no panel shown) takes no room.
        const int row = widget() ? widget()->sizeHint().height() : 0;
        // The bar's height is counted even while the bar is hidden, so the strip does not jump
        // when scrolling starts. A row of 24 pixels with a bar of 14 takes 38 in both states.
        return row > 0 ? row + horizontalScrollBar()->sizeHint().height() : 0;
    }
};

} // namespace

// Appends the button to the parent's layout if there is one. For the grid boxes the callers pass a
// null parent, then call setParent and PlaceInGrid; with the box as parent the button would enter
// the grid here, in a cell that PlaceInGrid does not count.
QToolButton* Teditelement::AddButton(QWidget* parent, const char* name, const char* text)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(QString::fromUtf8(text));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    if (parent && parent->layout())
        parent->layout()->addWidget(button);
    return button;
}

// Creates a line edit, places it in the next cell of the box and records it in the window's maps:
// its tag by widget, the widget by name and, if there is one, its caption by widget. Names must be
// unique across all the boxes, since a second field of the same name would replace the first in
// fFields.
QLineEdit* Teditelement::AddField(QWidget* box, const char* name, const char* label, int tag, bool numeric)
{
    auto* field = new QLineEdit(box);
    field->setObjectName(name);
    field->setProperty("numeric", numeric);
    field->setContextMenuPolicy(Qt::NoContextMenu);
    // A number comes in only through the key filter, typed or pasted.
    field->setAcceptDrops(!numeric);
    // A number field shows the largest size whole, however the panel's columns share
    // their width: a cut "2400" would read as "400".
    if (numeric)
        field->setMinimumWidth(field->fontMetrics().horizontalAdvance("-100000.00") + 12);
    // The window itself is the filter, so its eventFilter sees the field's key presses before the
    // line edit handles them.
    field->installEventFilter(this);
    QLabel* caption = nullptr;
    if (label) {
        caption = new QLabel(QString::fromUtf8(label), box);
        caption->setObjectName(QString("Label_") + name);
        // Fields without a caption get no entry, so a lookup has to allow for a missing label.
        fLabels[field] = caption;
    }
    PlaceInGrid(box, caption, field);
    fTags[field] = tag;
    fFields[name] = field;
    // Enter commits the value: the field is passed along, so one handler serves the fields of all
    // the boxes, and the scene is drawn again afterwards.
    connect(field, &QLineEdit::returnPressed, this, [this, field] {
        imeeChange(field);
        Redraw();
    });
    return field;
}

// Uses find rather than the index operator, so an unknown name gives null and leaves the map
// unchanged.
QLineEdit* Teditelement::Field(const std::string& name) const
{
    const auto it = fFields.find(name);
    return it == fFields.end() ? nullptr : it->second;
}

// Creates the widgets from top to bottom, since the order of addWidget calls is the order on
// screen. Qt's parent links own them, so the member pointers are plain references that stay valid
// as long as the window's children do.
void Teditelement::BuildWindow()
{
    setObjectName("editelement");
    setWindowTitle("Element");
    resize(1000, 700);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(2, 2, 2, 2);
    main->setSpacing(2);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    // The fixed vertical policy holds the tool pages at their hinted height; the splitter below,
    // added with stretch 1, takes the remaining height.
    PageControl1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    main->addWidget(PageControl1);
    BuildToolPages();

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName("Splitter1");
    main->addWidget(splitter, 1);

    auto* treePanel = new QWidget(splitter);
    treePanel->setObjectName("TreePanel");
    new QVBoxLayout(treePanel);
    treePanel->layout()->setContentsMargins(0, 0, 0, 0);
    TreeView1 = new QTreeWidget(treePanel);
    TreeView1->setObjectName("TreeView1");
    TreeView1->setHeaderHidden(true);
    TreeView1->setIconSize(QSize(14, 14));
    // Both filters are needed: key events go to the tree widget itself, while mouse events of an
    // item view arrive at its viewport.
    TreeView1->installEventFilter(this);
    TreeView1->viewport()->installEventFilter(this);
    // Called before the tree enters the layout, so whatever it appends to the panel's layout
    // stands above the tree.
    BuildTreeBar(treePanel);
    treePanel->layout()->addWidget(TreeView1);

    Panel1 = new QWidget(splitter);
    Panel1->setObjectName("Panel1");
    auto* centre = new QVBoxLayout(Panel1);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->setSpacing(2);
    StaticText1 = new QLabel("Perspektiva", Panel1);
    StaticText1->setObjectName("StaticText1");
    centre->addWidget(StaticText1);
    GLPanel121 = new TGLPanel12(Panel1);
    GLPanel121->setObjectName("GLPanel121");
    // With tracking on, move events also arrive while no button is held.
    GLPanel121->setMouseTracking(true);
    // The panel must be able to take focus by click and by Tab, because GLPanel121KeyDown acts on
    // the arrows and the grid keys for this panel as sender.
    GLPanel121->setFocusPolicy(Qt::StrongFocus);
    GLPanel121->installEventFilter(this);
    centre->addWidget(GLPanel121, 1);
    // Has no margins and no content yet, so it takes practically no height until something is
    // docked in it.
    Panel3 = new QWidget(Panel1);
    Panel3->setObjectName("Panel3");
    new QVBoxLayout(Panel3);
    Panel3->layout()->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(Panel3);

    // The property panels scroll sideways rather than widen the window.
    auto* boxesScroll = new TSidewaysScroller(Panel1);
    boxesScroll->setObjectName("PanelBoxesScroll");
    // Created without a parent because SetRow hands it to the scroll area.
    auto* boxes = new QWidget;
    boxes->setObjectName("PanelBoxes");
    auto* boxRow = new QHBoxLayout(boxes);
    boxRow->setContentsMargins(0, 0, 0, 0);
    boxesScroll->SetRow(boxes);
    centre->addWidget(boxesScroll);
    BuildElementBox();
    BuildBoardBox();
    BuildHandleBox();
    BuildEffectBox();
    // The boxes were built as children of the window and move into the scrolling row here, with
    // the effect box before the handle box. They are hidden explicitly, so showing the window does
    // not reveal them, and with all four hidden the row's height is 0 and the strip vanishes.
    for (QWidget* box : {static_cast<QWidget*>(ebox), static_cast<QWidget*>(dbox), static_cast<QWidget*>(efektbox),
                         static_cast<QWidget*>(Rbox)}) {
        box->setParent(boxes);
        boxRow->addWidget(box);
        box->hide();
    }

    Panel2 = new QWidget(splitter);
    Panel2->setObjectName("Panel2");
    auto* side = new QVBoxLayout(Panel2);
    side->setContentsMargins(0, 0, 0, 0);
    Panel4 = new QWidget(Panel2);
    Panel4->setObjectName("Panel4");
    new QVBoxLayout(Panel4);
    Panel4->layout()->setContentsMargins(0, 0, 0, 0);
    // Panel4 has no stretch and keeps at least 225 pixels even when empty; Panel18 and
    // SelectedElmPanel, both with stretch 1, share the rest of the column.
    Panel4->setMinimumHeight(225);
    Panel18 = new QWidget(Panel2);
    Panel18->setObjectName("Panel18");
    new QVBoxLayout(Panel18);
    Panel18->layout()->setContentsMargins(0, 0, 0, 0);
    SelectedElmPanel = new QWidget(Panel2);
    SelectedElmPanel->setObjectName("SelectedElmPanel");
    new QHBoxLayout(SelectedElmPanel);
    SelectedElmPanel->layout()->setContentsMargins(0, 0, 0, 0);
    side->addWidget(Panel4);
    side->addWidget(Panel18, 1);
    side->addWidget(SelectedElmPanel, 1);
    // Index 1 is Panel1, the second widget created in the splitter. As the sole pane with a
    // stretch factor it takes up the extra width when the window grows. The sizes below are
    // starting proportions, which the splitter fits to its real width.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({180, 600, 200});
    // The signal comes when a handle is dragged, not when the whole window is resized, so this
    // connection covers the drag alone.
    connect(splitter, &QSplitter::splitterMoved, this, [this] { Panel2Resize(Panel2->width()); });

    auto* bottom = new QWidget(this);
    bottom->setObjectName("Panel5");
    auto* bottomRow = new QHBoxLayout(bottom);
    bottomRow->setContentsMargins(0, 0, 0, 0);
    Fxminus2 = AddButton(bottom, "Fxminus2", "fx-");
    SpeedButton6 = AddButton(bottom, "SpeedButton6", "Cijena");
    bottomRow->addStretch(1);
    SpeedButton4 = AddButton(bottom, "SpeedButton4", "Prihvati Izmjene");
    main->addWidget(bottom);
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    // The argument tells the two fx- buttons apart: this one passes false, FxMinus1 in the element
    // box passes true.
    connect(Fxminus2, &QToolButton::clicked, this, [this] { FxMinus(false); });

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    for (int i = 0; i < 3; ++i) {
        // The third label has stretch 1 and fills the rest of the bar; the first two are as wide
        // as their text needs.
        StatusPanels[i] = new QLabel(StatusBar1);
        StatusPanels[i]->setObjectName(QString("StatusPanel%1").arg(i));
        StatusBar1->addWidget(StatusPanels[i], i == 2 ? 1 : 0);
    }
    main->addWidget(StatusBar1);
    // These two run last, when the tool pages, the tree, the boxes and the status labels all exist
    // and can be used.
    BuildCommandPages();
    BuildBoardBoxCommands();
}

// Returns the inner row, to which buttons are added, while the tab's page is the scroller around
// it. Code that looks a page up in PageControl1 must therefore use the scroller: indexOf on the
// returned widget finds nothing.
QWidget* Teditelement::AddToolPage(const char* name, const char* caption)
{
    auto* scroller = new TSidewaysScroller(PageControl1);
    scroller->setObjectName(QString(name) + "Scroll");
    auto* widget = new QWidget;
    widget->setObjectName(name);
    auto* row = new QHBoxLayout(widget);
    row->setContentsMargins(2, 2, 2, 2);
    scroller->SetRow(widget);
    PageControl1->addTab(scroller, QString::fromUtf8(caption));
    return widget;
}

// Creates the four pages in tab order but fills just the first and the third; TabSheet2 and
// TabSheet4 leave here empty.
void Teditelement::BuildToolPages()
{
    TabSheet1 = AddToolPage("TabSheet1", "Osnovni");
    QWidget* basic = TabSheet1;
    TabSheet2 = AddToolPage("TabSheet2", "Dodavanje");
    QWidget* views = AddToolPage("TabSheet3", "Pogledi");
    TabSheet4 = AddToolPage("TabSheet4", "Uređivanje");

    ToolButton11 = AddButton(basic, "ToolButton11", "Vrati");
    ToolButton11->setEnabled(false);
    ToolButton14 = AddButton(basic, "ToolButton14", "Ubaci");
    ToolButton34 = AddButton(basic, "ToolButton34", "Ispis");
    BuildPrintMenu();
    btnFreestyle = AddButton(basic, "btnFreestyle", "Pomakni, rotiraj");
    Zbutton = AddButton(basic, "Zbutton", "Zoom");
    for (QToolButton* b : {btnFreestyle, Zbutton})
        b->setCheckable(true);
    // Auto-exclusive buttons with the same parent form one group, so checking either of these two
    // releases the other. The other checkable buttons on this page are not auto-exclusive and
    // toggle independently.
    btnFreestyle->setAutoExclusive(true);
    Zbutton->setAutoExclusive(true);
    ToolButton19 = AddButton(basic, "ToolButton19", "Bridovi");
    ToolButton19->setCheckable(true);
    ToolButton41 = AddButton(basic, "ToolButton41", "Okvir");
    ToolButton41->setCheckable(true);
    // The row index is the value passed to ApplyAxisState, so the order of the items matters. The
    // A key steps through them and wraps: from row 3 it goes to (3 + 1) % 4 = 0.
    cbXYZkordinate = NewCombo(basic, "cbXYZkordinate", {"Ne pokazuj", "Velike", "Srednje", "Male"});
    basic->layout()->addWidget(cbXYZkordinate);
    ToolButton15 = AddButton(basic, "ToolButton15", "Boja pozadine");
    ToolButton84 = AddButton(basic, "ToolButton84", "Osvjetljenje");
    btnCollision = AddButton(basic, "btnCollision", "Detekcija kolizije");
    auto* collisionMenu = new QMenu(btnCollision);
    collisionMenu->setObjectName("CollisionMenu");
    collisionMenu->addAction(QString::fromUtf8("Postavke kolizije"))->setObjectName("miCollisionSetup");
    btnCollision->setMenu(collisionMenu);
    // In this mode a click on the button itself still acts as a click, and the menu opens from the
    // arrow beside it.
    btnCollision->setPopupMode(QToolButton::MenuButtonPopup);
    btnShowSelectionBox = AddButton(basic, "btnShowSelectionBox", "Aktiviraj/Deaktiviraj snap točke");
    btnShowSelectionBox->setCheckable(true);
    static_cast<QHBoxLayout*>(basic->layout())->addStretch(1);

    // The position in this table is the view number given to SetEditorView. The keys P, T, N and B
    // pass 0 to 3 directly, so reordering the rows would make buttons and keys disagree.
    static const char* const viewNames[7][2] = {
        {"ToolButton42", "Perspektiva"}, {"ToolButton43", "Tlocrt"}, {"ToolButton44", "Nacrt"},
        {"ToolButton45", "Bokocrt"}, {"ToolButton46", "Tlocrt 2"}, {"ToolButton47", "Nacrt 2"},
        {"ToolButton48", "Bokocrt 2"}};
    for (int i = 0; i < 7; ++i) {
        ViewButtons[i] = AddButton(views, viewNames[i][0], viewNames[i][1]);
        ViewButtons[i]->setCheckable(true);
        ViewButtons[i]->setAutoExclusive(true);
        // Reacts to pressed, so the view changes as the mouse goes down, and also when the button
        // is already checked, which lets the user return to a view after turning away from it.
        connect(ViewButtons[i], &QToolButton::pressed, this, [this, i] { SetEditorView(i, true); });
    }
    static_cast<QHBoxLayout*>(views->layout())->addStretch(1);
}

// The order of the calls is the layout. Name, code and type fill cells 0 to 2, so X, Y and Z form
// the second line, the three sizes the third and the three angles the fourth; a control inserted
// between them shifts all that follow.
void Teditelement::BuildElementBox()
{
    ebox = NewBox(this, "ebox", " Element ");
    AddField(ebox, "imee", "Naziv", tagElementName, false);
    // Edit11 and Edit12 both carry tag -1, so the tag alone does not tell these two fields apart.
    AddField(ebox, "Edit11", "Šifra", -1, false);
    ComboBox1 = NewCombo(ebox, "ComboBox1", {});
    // Rows follow the order of TipElementaNames, and ElementTypeChosen receives the row number, so
    // table and handler must agree.
    for (const char* name : TipElementaNames)
        ComboBox1->addItem(QString::fromUtf8(name));
    PlaceInGrid(ebox, new QLabel("Tip", ebox), ComboBox1);
    AddField(ebox, "xedite", "X", tagElementX, true);
    AddField(ebox, "yedite", "Y", tagElementY, true);
    AddField(ebox, "zedite", "Z", tagElementZ, true);
    AddField(ebox, "Vedite", "Visina", tagElementHeight, true);
    AddField(ebox, "sedite", "Širina", tagElementWidth, true);
    AddField(ebox, "duedite", "Dubina", tagElementDepth, true);
    // The captions are looked up after their AddField calls. Earlier, Field would return null and
    // the index operator would add an empty entry under that null key.
    LabelVisina = fLabels[Field("Vedite")];
    LabelSirina = fLabels[Field("sedite")];
    LabelDubina = fLabels[Field("duedite")];
    AddField(ebox, "Edit1", "Kut Y", tagElementAngleY, true);
    AddField(ebox, "eXkut", "Kut X", tagElementAngleX, true);
    AddField(ebox, "EZKut", "Kut Z", tagElementAngleZ, true);
    EVrstaCombo = NewCombo(ebox, "EVrstaCombo", {});
    PlaceInGrid(ebox, new QLabel("Vrsta", ebox), EVrstaCombo);
    EArtiklCheckBox = NewCheck(ebox, "EArtiklCheckBox", "Artikl");
    PlaceInGrid(ebox, nullptr, EArtiklCheckBox);
    cbIgnoreElementCollision = NewCheck(ebox, "cbIgnoreElementCollision", "Sakrij koliziju");
    PlaceInGrid(ebox, nullptr, cbIgnoreElementCollision);
    FxMinus1 = AddButton(nullptr, "FxMinus1", "fx-");
    FxMinus1->setParent(ebox);
    PlaceInGrid(ebox, nullptr, FxMinus1);
    SpeedButton7 = AddButton(nullptr, "SpeedButton7", "Cijena");
    SpeedButton7->setParent(ebox);
    PlaceInGrid(ebox, nullptr, SpeedButton7);
    btnRuckicaElement = AddButton(nullptr, "btnRuckicaElement", "Ručkica");
    btnRuckicaElement->setParent(ebox);
    PlaceInGrid(ebox, nullptr, btnRuckicaElement);
    btnFrontaElementa = AddButton(nullptr, "btnFrontaElementa", "Fronta");
    btnFrontaElementa->setParent(ebox);
    PlaceInGrid(ebox, nullptr, btnFrontaElementa);
    // activated fires on a choice by the user and not when code sets the index, so showing another
    // element's values does not run the handler. The clicked signals of the check boxes behave in
    // the same way.
    connect(ComboBox1, &QComboBox::activated, this, [this](int row) { ElementTypeChosen(row); });
    connect(FxMinus1, &QToolButton::clicked, this, [this] { FxMinus(true); });
    connect(cbIgnoreElementCollision, &QCheckBox::clicked, this, [this](bool on) { IgnoreCollisionClicked(on); });
}

// Lays out the board's fields in the same pattern as the element box. The inline handlers act on
// dsel and do nothing while it is null.
void Teditelement::BuildBoardBox()
{
    dbox = NewBox(this, "dbox", " Ploha ");
    AddField(dbox, "imed", "Naziv", tagBoardName, false);
    AddField(dbox, "Edit12", "Šifra", -1, false);
    tipd = NewCombo(dbox, "tipd", {});
    for (const char* name : BoardKindNames)
        tipd->addItem(QString::fromUtf8(name));
    PlaceInGrid(dbox, new QLabel("Tip", dbox), tipd);
    AddField(dbox, "xeditd", "X", tagBoardX, true);
    AddField(dbox, "yeditd", "Y", tagBoardY, true);
    AddField(dbox, "zeditd", "Z", tagBoardZ, true);
    AddField(dbox, "veditd", "Visina", tagBoardHeight, true);
    AddField(dbox, "seditd", "Širina", tagBoardWidth, true);
    AddField(dbox, "Ddebedit", "Debljina", tagBoardThickness, true);
    AddField(dbox, "Kutdaske", "Kut Y", tagBoardAngleY, true);
    AddField(dbox, "Xkutd", "Kut X", tagBoardAngleX, true);
    AddField(dbox, "ZkutD", "Kut Z", tagBoardAngleZ, true);
    AddField(dbox, "Edit10", "Proj. debljina", tagDesignedThickness, true);
    smd = NewCombo(dbox, "smd", {"V. Bok", "V.Front", "Horizontalno"});
    PlaceInGrid(dbox, new QLabel("Smjer", dbox), smd);
    DVrstaCombo = NewCombo(dbox, "DVrstaCombo", {});
    PlaceInGrid(dbox, new QLabel("Vrsta", dbox), DVrstaCombo);
    CheckBox1 = NewCheck(dbox, "CheckBox1", "Posebni mat.");
    staklena = NewCheck(dbox, "staklena", "Staklo");
    CheckBox3 = NewCheck(dbox, "CheckBox3", "Okreni God");
    CheckBox10 = NewCheck(dbox, "CheckBox10", "Zanemari God");
    cbIgnoreCollision = NewCheck(dbox, "cbIgnoreCollision", "Sakrij koliziju");
    DartiklCheckBox = NewCheck(dbox, "DartiklCheckBox", "Artikl");
    chkUklada = NewCheck(dbox, "chkUklada", "Uklada");
    // The loop gives the seven check boxes consecutive cells in this order, each across a full
    // pair because it carries its own text.
    for (QCheckBox* box : {CheckBox1, staklena, CheckBox3, CheckBox10, cbIgnoreCollision, DartiklCheckBox, chkUklada})
        PlaceInGrid(dbox, nullptr, box);
    Label42 = new QLabel(dbox);
    Label42->setObjectName("Label42");
    PlaceInGrid(dbox, nullptr, Label42);
    SpeedButton5 = AddButton(nullptr, "SpeedButton5", "Obriši rupe");
    SpeedButton5->setParent(dbox);
    PlaceInGrid(dbox, nullptr, SpeedButton5);
    connect(CheckBox1, &QCheckBox::clicked, this, [this](bool on) {
        if (dsel)
            dsel->Fixtex = on;
    });
    connect(staklena, &QCheckBox::clicked, this, [this](bool on) {
        if (!dsel)
            return;
        dsel->FProzirno = on;
        dsel->SetChanged(true);
        Redraw();
    });
    connect(CheckBox3, &QCheckBox::clicked, this, [this](bool on) {
        // A click that matches the board's present state is dropped, so the flag is set just on a
        // real change.
        if (!dsel || dsel->RotiranGod == on)
            return;
        dsel->SetGodFlag(0, on);
        Redraw();
    });
    connect(SpeedButton5, &QToolButton::clicked, this, [this] {
        // With no holes in the list the board is neither marked as changed nor drawn again.
        if (!dsel || dsel->RupaFromImp().empty())
            return;
        dsel->SetRupaFromImp({});
        dsel->SetChanged(true);
        Redraw();
    });
    connect(smd, &QComboBox::activated, this, [this](int row) { OrientationChosen(row); });
    connect(tipd, &QComboBox::activated, this, [this](int row) { BoardTypeChosen(row); });
    connect(chkUklada, &QCheckBox::clicked, this, [this](bool on) { UkladaClicked(on); });
    connect(cbIgnoreCollision, &QCheckBox::clicked, this, [this](bool on) { IgnoreCollisionClicked(on); });
}

// Handles are edited through dsel as well, the same pointer that the board box uses.
void Teditelement::BuildHandleBox()
{
    Rbox = NewBox(this, "Rbox", " Ruckica ");
    AddField(Rbox, "Rnaz", "Naziv", tagHandleName, false);
    AddField(Rbox, "rxpos", "X", tagHandleX, true);
    AddField(Rbox, "rypos", "Y", tagHandleY, true);
    AddField(Rbox, "rduzina", "Dužina", tagHandleLength, true);
    // Shares its tag with ZkutD of the board box, so code that goes by the tag treats both angles
    // alike.
    AddField(Rbox, "rkut", "Kut", tagBoardAngleZ, true);
    roblik = NewCombo(Rbox, "roblik", {"Okrugla", "Duguljasta"});
    PlaceInGrid(Rbox, new QLabel("Oblik", Rbox), roblik);
    Tipkaboja = AddButton(nullptr, "Tipkaboja", "Boja");
    Tipkaboja->setParent(Rbox);
    PlaceInGrid(Rbox, nullptr, Tipkaboja);
    RArtiklCheckBox = NewCheck(Rbox, "RArtiklCheckBox", "Artikl");
    PlaceInGrid(Rbox, nullptr, RArtiklCheckBox);
    connect(Tipkaboja, &QToolButton::clicked, this, [this] {
        if (!dsel)
            return;
        const QColor colour = QColorDialog::getColor(Qt::gray, this);
        // Cancelling the dialog yields an invalid colour, and the handle keeps the one it has.
        if (!colour.isValid())
            return;
        // Packs the colour with red in the lowest byte, then green, then blue. Red 255, green 128,
        // blue 0 becomes 255 + 128 * 256 = 33023.
        dsel->SetBoja(colour.red() | (colour.green() << 8) | (colour.blue() << 16));
        setddata(dsel);
        Redraw();
    });
}

void Teditelement::BuildEffectBox()
{
    efektbox = NewBox(this, "efektbox", " Efekti ");
    Eftip = NewCombo(efektbox, "Eftip", {"Radijus", "Rez"});
    PlaceInGrid(efektbox, new QLabel("Tip", efektbox), Eftip);
    efSmjer = NewCombo(efektbox, "efSmjer", {"Izbo?eno", "Urezano"});
    PlaceInGrid(efektbox, new QLabel("Smjer", efektbox), efSmjer);
    // Each such row is one cell of the effect box with a grid of its own, so a group of fields can
    // be shown or hidden as a whole. PlaceInGrid counts on the row widget, so numbering starts
    // again at 0: Pocedit takes columns 0 and 1, endedit 2 and 3.
    auto row = [this](const char* name) {
        auto* widget = new QWidget(efektbox);
        widget->setObjectName(name);
        auto* grid = new QGridLayout(widget);
        grid->setContentsMargins(0, 0, 0, 0);
        PlaceInGrid(efektbox, nullptr, widget);
        return widget;
    };
    fEffectStartRow = row("PanelPocetak");
    // The offsets run on across the rows, from 100 for Pocedit to 104 for dke, so they must stay
    // distinct even though the fields sit in different widgets.
    AddField(fEffectStartRow, "Pocedit", "Početak", kEffectFieldTagBase + 0, true);
    AddField(fEffectStartRow, "endedit", "Kraj", kEffectFieldTagBase + 1, true);
    fEffectRadiusRow = row("PanelRadijus");
    AddField(fEffectRadiusRow, "radedit", "Radijus", kEffectFieldTagBase + 2, true);
    fEffectDepthRow = row("PanelDubina");
    AddField(fEffectDepthRow, "dpe", "Dubina P", kEffectFieldTagBase + 3, true);
    AddField(fEffectDepthRow, "dke", "Dubina K", kEffectFieldTagBase + 4, true);
    auto* positions = row("PanelPolozaj");
    for (int i = 0; i < 8; ++i) {
        EffectPositions[i] = new QToolButton(positions);
        EffectPositions[i]->setObjectName(QString("sp%1").arg(i));
        EffectPositions[i]->setText(QString::number(i));
        EffectPositions[i]->setCheckable(true);
        EffectPositions[i]->setAutoExclusive(true);
        static_cast<QGridLayout*>(positions->layout())->addWidget(EffectPositions[i], 0, i);
        connect(EffectPositions[i], &QToolButton::clicked, this, [this, i] {
            if (!efsel)
                return;
            // The undo step comes before the change, so that it records the old position.
            AddUndoStep();
            efsel->SetPolozaj(i);
            RefreshEffectRows();
            Redraw();
        });
    }
    connect(Eftip, &QComboBox::activated, this, [this](int row) {
        if (!efsel)
            return;
        // Row 1 is Rez, and any other row counts as Radijus, matching the order of the items in
        // Eftip.
        efsel->SetTipEfekta(row == 1 ? Rez : Radijus);
        RefreshEffectRows();
        Redraw();
    });
    connect(efSmjer, &QComboBox::activated, this, [this](int row) {
        if (!efsel)
            return;
        AddUndoStep();
        // Works on a copy and writes the whole record back, so the effect's other values pass
        // through unchanged. Row 0 is stored as -1 and row 1 as 1.
        TEfektData data = efsel->Data();
        data.Smjer = row == 0 ? -1 : 1;
        efsel->SetData(data);
        Redraw();
    });
}

} // namespace kastro
