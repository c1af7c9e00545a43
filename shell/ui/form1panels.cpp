// The main window's side panel: the element tree, the element property panel, the
// variables and the bulk board edit on page "Elementi"; the light, room and
// camera-path panels on page "Soba".

#include "shell/ui/form1.h"

#include "foundation/activewall.h"
#include "foundation/folders.h"
#include "foundation/messagetexts.h"
#include "foundation/numberlists.h"
#include "foundation/numtext.h"
#include "foundation/observer.h"
#include "foundation/settings.h"
#include "foundation/textnumbers.h"
#include "foundation/ui/formulaedit.h"
#include "foundation/ui/integeredit.h"
#include "foundation/useralerts.h"
#include "foundation/defaultdata.h"
#include "catalogues/potrosnidata.h"
#include "model/potrosni.h"
#include "model/element.h"
#include "model/selection.h"
#include "model/ui/projecttree.h"
#include "projectfiles/modelkinds.h"
#include "projectfiles/xmlvalues.h"
#include "shell/bulkboardedit.h"
#include "shell/ui/cncpreviewcommand.h"
#include "shell/ui/elementnameedit.h"
#include "shell/ui/form1lightpanel.h"
#include "shell/ui/form1pathpanel.h"
#include "shell/ui/form1sidepanel.h"
#include "shell/ui/form1tools.h"
#include "editor/ui/varextraeditform.h"
#include "shell/ui/form2.h"
#include "foundation/ui/tipkapanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace kastro {

namespace {

// The value of ActiveWall for which setedata switches off the X, Z and offset edits.
constexpr int kFloorWall = 10008;

// Six significant digits, not six decimals: 1234.5678 shows as 1234.57, and 1234567 as
// 1.23457e+06.
QString General6(double v)
{
    return QString::number(v, 'g', 6);
}

// The allowed values of one size of the element (1 height, 2 width, 3 depth), four
// a line; empty when the size is free.
QString AllowedSizesHint(TElement& element, int dimension)
{
    // Carriage returns become line breaks for the tooltip and the trailing one is trimmed. An
    // empty result means that no tooltip appears.
    return QString::fromStdString(GetDimensionStepsText(element.DimensionSteps(dimension))).replace('\r', '\n').trimmed();
}

// A named page holding one widget, or nothing.
QWidget* Page(const char* name, QWidget* content)
{
    auto* page = new QWidget;
    page->setObjectName(name);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    if (content)
        layout->addWidget(content);
    return page;
}

QScrollArea* ScrollPage(const char* name, QWidget* content)
{
    auto* scroll = new QScrollArea;
    scroll->setObjectName(name);
    // The content follows the width of the area, so scrolling starts when it no longer fits at its
    // minimum size. The scroll area also takes ownership of the content.
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    return scroll;
}

} // namespace

// Tells the panels that show what is selected of every change of the selection.
class TSelectionFollower : public IObserver {
public:
    explicit TSelectionFollower(TForm1& form) : form_(form) {}
    void ObservbleNotify(const void*, TobserverData&, Toperatoins operation) override
    {
        // The operation is a set of bits that may report several things at once, so the selection
        // bit is tested rather than compared for equality.
        if (operation & OperationSet(obSelect))
            form_.ShowSelectionPanels();
    }

private:
    TForm1& form_;
};

// Builds both pages and the dock once. It has to run before UpdateTab, SwitchScenePanels or
// setedata, which use the widgets made here without testing them for null.
void TForm1::BuildSidePanel()
{
    auto* dock = new QDockWidget(this);
    dock->setObjectName("stoolDock");
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    stool = new QWidget;
    stool->setObjectName("stool");
    const int width = WConfig ? std::max(50, WConfig->MaiWindowSidePanelWidth) : 174;
    // The panel's minimum is at least 230 whatever the settings say: the fallback of 174 becomes
    // 230, while a configured 300 stays 300.
    stool->setMinimumWidth(std::max(width, 230));
    auto* pages = new QTabWidget(stool);
    pages->setObjectName("PageControl1");
    auto* stoolLayout = new QVBoxLayout(stool);
    stoolLayout->setContentsMargins(0, 0, 0, 0);
    stoolLayout->addWidget(pages);

    auto* elementsPage = new QWidget;
    auto* column = new QVBoxLayout(elementsPage);
    // The wall picker and the wall list come with the tool windows; their places are
    // here so that the window's translation reaches their captions.
    auto* wallBox = new QGroupBox("Zid");
    wallBox->setObjectName("Zid");
    new QVBoxLayout(wallBox);
    column->addWidget(wallBox);
    auto* treeBox = new QGroupBox("Stablo");
    treeBox->setObjectName("Stablo");
    auto* treeLayout = new QVBoxLayout(treeBox);
    TreeView1 = new QTreeWidget;
    TreeView1->setObjectName("TreeView1");
    TreeView1->setHeaderHidden(true);
    TreeView1->setMinimumHeight(160);
    // The tree on the tab "Svi" beside the wall list's tab "Zid", the leg-height
    // picker below them.
    auto* tabs = new QTabWidget;
    tabs->setObjectName("StabloTabs");
    QWidget* all = Page("Svi", BuildTreeToolBar());
    all->layout()->addWidget(TreeView1);
    tabs->addTab(all, "Svi");
    tabs->addTab(Page("Zid", nullptr), "Zid");
    treeLayout->addWidget(tabs);
    auto* legs = new QHBoxLayout;
    VisinaNogicaLabel = new QLabel("Visina nogica");
    VisinaNogicaLabel->setObjectName("VisinaNogicaLabel");
    VisinaNogica = new QComboBox;
    VisinaNogica->setObjectName("VisinaNogica");
    VisinaNogica->addItems({"100", "150"});
    legs->addWidget(VisinaNogicaLabel);
    legs->addWidget(VisinaNogica);
    treeLayout->addLayout(legs);
    // The activated signal comes from a choice by the user and not from setting the box in code,
    // so filling it changes no leg heights. The caption itself is the number that is passed on.
    QObject::connect(VisinaNogica, &QComboBox::activated, this, [this] {
        if (TForm2* window = ProjectWindow()) {
            window->Holder()->Setvisina_Nogica(nullptr, VisinaNogica->currentText().toFloat());
            window->RedrawAll();
        }
    });
    tree_ = std::make_unique<TProjectTree>(TreeView1);
    QObject::connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { TreeItemClicked(item); });
    QObject::connect(TreeView1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { TreeItemChanged(item); });
    // Keys arrive at the tree widget but mouse events at its viewport, so the filter has to be
    // installed on both to see all of them.
    TreeView1->installEventFilter(this);
    TreeView1->viewport()->installEventFilter(this);
    column->addWidget(treeBox);
    column->addWidget(BuildPropertyPanel());
    auto* variables = new QWidget;
    variables->setObjectName("VarijableBody");
    variables->setMinimumHeight(160);
    column->addWidget(SidePanel("Varijable", "Varijable", variables));
    column->addWidget(BuildBulkEditPanel());
    column->addStretch();
    pages->addTab(ScrollPage("ScrollBox1", elementsPage), "Elementi");

    auto* roomPage = new QWidget;
    auto* roomColumn = new QVBoxLayout(roomPage);
    Svjetlo = new TLightPanel(*this);
    roomColumn->addWidget(SidePanel("Svjetlo", "Svjetlo", Svjetlo));
    roomColumn->addWidget(SidePanel("Soba", "Soba", BuildRoomPanel()));
    PutanjaKamere = new TCameraPathPanel(*this);
    roomColumn->addWidget(SidePanel("PutanjaKamere", "Putanja kamere", PutanjaKamere, false));
    roomColumn->addStretch();
    pages->addTab(ScrollPage("ScrollBox2", roomPage), "Soba");
    dock->setWidget(stool);
    // The editor is placed in the empty body made for the "Varijable" panel above, and its
    // callback redraws the project after a change.
    VarEditor = ShowGlobalVarEditor(variables, ConfigFolder, WConfig && WConfig->ShowFullDepthVar,
                                    [this] { RedrawIzVanjskeForme(); });
    addDockWidget(Qt::RightDockWidgetArea, dock);
}

QWidget* TForm1::BuildPropertyPanel()
{
    auto* box = new QGroupBox("Uredivanje");
    box->setObjectName("Uredivanje");
    ebox = new QWidget(box);
    ebox->setObjectName("ebox");
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->addWidget(ebox);
    auto* form = new QFormLayout(ebox);
    // The last argument is the tag by which imeeChange picks the setter: 5 on vedite leads to
    // SetVisina, 0 here to SetNaziv. Edits that imeeChange has no case for get -1.
    imee = NamedEdit<TElementNameEdit>(form, "imee", "Naziv", 0);
    Edit5 = NamedEdit<QLineEdit>(form, "Edit5", "Šifra", -1);
    Edit5->setEnabled(false);
    Soffset = NamedEdit<TIntegerEdit>(form, "Soffset", "Odmak širina", 10);
    Doffset = NamedEdit<TIntegerEdit>(form, "Doffset", "Odmak dubina", 11);
    for (TIntegerEdit* offset : {Soffset, Doffset}) {
        offset->SetMin(-30000);
        offset->SetMax(30000);
    }
    eKolicinaEdit = NamedEdit<TIntegerEdit>(form, "eKolicinaEdit", "Količina", -1);
    eKolicinaEdit->SetMin(1);
    eKolicinaEdit->SetMax(10000);
    // Shown by a setting; setedata fills the edit under the same condition, so the two tests have
    // to stay alike.
    eKolicinaEdit->setVisible(WConfig && WConfig->ProjectQtyVisible);
    vedite = NamedEdit<TFormulaEdit>(form, "vedite", "Visina", 5);
    sedite = NamedEdit<TFormulaEdit>(form, "sedite", "Širina", 6);
    duedite = NamedEdit<TFormulaEdit>(form, "duedite", "Dubina", 7);
    XFedite = NamedEdit<TFormulaEdit>(form, "XFedite", "X", 1);
    YFedite = NamedEdit<TFormulaEdit>(form, "YFedite", "Y", 2);
    ZFedite = NamedEdit<TFormulaEdit>(form, "ZFedite", "Z", 3);
    Kutedite = NamedEdit<TFormulaEdit>(form, "Kutedite", "Kut", 4);
    Locker = new QCheckBox("Zakljucaj dimenzije");
    Locker->setObjectName("Locker");
    // The lock is shown, never changed here.
    Locker->setAttribute(Qt::WA_TransparentForMouseEvents);
    form->addRow(Locker);
    Edit1 = NamedEdit<QLineEdit>(form, "Edit1", "Opis", -1);
    Edit1->setReadOnly(true);
    Edit4 = NamedEdit<QLineEdit>(form, "Edit4", "Napomena", 9);
    for (QLineEdit* edit : std::initializer_list<QLineEdit*>{imee, Soffset, Doffset, vedite, sedite, duedite, XFedite,
                                                             YFedite, ZFedite, Kutedite})
        QObject::connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
            imeeChange(edit);
            RefreshView();
        });
    // The note applies with every change.
    QObject::connect(Edit4, &QLineEdit::textEdited, this, [this] { imeeChange(Edit4); });
    // The quantity bypasses imeeChange, so this handler does its own check of the modified flag.
    // Leaving the edit untouched must not give a selection of several elements the one quantity
    // that happens to be shown.
    QObject::connect(eKolicinaEdit, &QLineEdit::editingFinished, this, [this] {
        if (!eKolicinaEdit->isModified())
            return;
        eKolicinaEdit->setModified(false);
        TForm2* window = ProjectWindow();
        if (!window || eKolicinaEdit->Value() <= 0)
            return;
        for (TKastroObject* object : window->Holder()->Selekcija()->Items())
            if (auto* element = dynamic_cast<TElement*>(object))
                element->SetKolicina(float(eKolicinaEdit->Value()));
    });
    ebox->setEnabled(false);
    return box;
}

// Fills the property panel from one element, or clears it for null. The checks further down need
// esel and ActiveWall as set here, and imeeChange and ShowSelectionPanels later use esel to know
// what is on show.
void TForm1::setedata(TElement* element)
{
    // Only an element of the open project is shown: one deleted, taken back or taken
    // out meanwhile is not.
    if (TForm2* window = ProjectWindow(); element && !(window && window->Holder()->Holds(*element)))
        element = nullptr;
    esel = element;
    if (!element) {
        // Nothing shown: no values of an element that is gone or no longer chosen. The
        // panel stays as it was, so that it still edits a selection of several.
        for (QLineEdit* edit : std::initializer_list<QLineEdit*>{imee, Edit5, Soffset, Doffset, vedite, sedite, duedite,
                                                                 XFedite, YFedite, ZFedite, Kutedite, Edit1, Edit4}) {
            edit->clear();
            edit->setToolTip({});
            // A flag left over from unfinished typing would make imeeChange write the empty text
            // to the selected elements when the focus leaves the edit.
            edit->setModified(false);
        }
        return;
    }
    // 1. Showing an element on another wall chooses that wall.
    if (element->ZidIndex != ActiveWall)
        ActiveWall = element->ZidIndex;
    // 2.
    YFedite->setText(General6(element->YPos()));
    ZFedite->setText(General6(element->ZPos()));
    vedite->setText(General6(element->Visina()));
    XFedite->setText(General6(element->XPos()));
    sedite->setText(General6(element->Sirina()));
    duedite->setText(General6(element->Dubina()));
    Soffset->setText(QString::number(double(element->SirinaOfset)));
    Doffset->setText(QString::number(double(element->DubinaOfset)));
    Kutedite->setText(QString::number(element->Kut()));
    // 3.
    if (WConfig && WConfig->ProjectQtyVisible)
        eKolicinaEdit->SetValue(int(element->Kolicina()));
    // 4. The hints list the allowed sizes; sizes that differ from the element's own
    // defaults are bold.
    const std::pair<QLineEdit*, int> sizes[] = {{vedite, 0}, {sedite, 1}, {duedite, 2}};
    // GetIsChanged counts the sizes from 0 while the allowed sizes count from 1, hence index + 1:
    // the width edit sedite has index 1 and asks for dimension 2.
    for (const auto& [edit, index] : sizes) {
        edit->setToolTip(AllowedSizesHint(*element, index + 1));
        // The label is found by the edit's object name plus "Label", such as vediteLabel, and used
        // without a null test. Renaming an edit without its label breaks this.
        auto* label = ebox->findChild<QLabel*>(edit->objectName() + "Label");
        QFont font = label->font();
        font.setBold(element->GetIsChanged(index));
        label->setFont(font);
    }
    // 5.
    Edit1->setText(QString::fromStdString(element->Opis));
    Edit1->setToolTip(Edit1->text());
    Edit4->setText(QString::fromStdString(element->Napomena));
    Edit4->setToolTip(Edit4->text());
    Locker->setChecked(element->Locked);
    imee->setText(QString::fromStdString(element->Naziv()));
    Edit5->setText(QString::fromStdString(element->GetSifra()));
    // 7.
    const int t = element->TipElementa;
    // These four kinds and locked elements have no editable size at all. The others also need
    // Editable, and then each size has its own lock: LockS alone switches off sedite and leaves
    // height and depth open.
    const bool fixedSize = t == Import || t == VRZ || t == PRO || t == LAM || element->Locked;
    const bool fixed = fixedSize || !element->Editable;
    vedite->setEnabled(!fixed && !element->LockV);
    sedite->setEnabled(!fixed && !element->LockS);
    duedite->setEnabled(!fixed && !element->LockD);
    // 8.
    imee->setEnabled(!element->LockN);
    // Values filled in here must not count as typed: with the flag still set, leaving an edit
    // would write the shown value to the whole selection.
    for (QLineEdit* edit : std::initializer_list<QLineEdit*>{imee, Soffset, Doffset, vedite, sedite, duedite, XFedite,
                                                             YFedite, ZFedite, Kutedite, Edit4})
        edit->setModified(false);
    // The position and offset edits follow the chosen wall.
    const bool placed = ActiveWall != kFloorWall && ProjectWindow() && ProjectWindow()->Holder()->Slaganje == 0;
    // The four edits share one condition, so a floor wall, a missing project or a Slaganje other
    // than 0 switches them all off. YFedite and Kutedite are left as they are.
    for (QLineEdit* edit : std::initializer_list<QLineEdit*>{XFedite, ZFedite, Soffset, Doffset})
        edit->setEnabled(placed);
}

// Writes the text of one edit to all selected elements, not just to the one shown. The checks come
// first, then the undo entry, the setters, the holder's update and last the redisplay, so a
// refused value leaves the project as it was.
void TForm1::imeeChange(QLineEdit* edit)
{
    // 1.
    if (!edit->isModified())
        return;
    // Cleared before the work starts, because editingFinished comes on Enter and again when the
    // focus leaves; the second one then finds nothing to do.
    edit->setModified(false);
    // A formula that does not parse stays in the edit and changes nothing. Plain edits give a null
    // cast and skip the test.
    if (auto* formula = qobject_cast<TFormulaEdit*>(edit); formula && formula->ParseError())
        return;
    TForm2* window = ProjectWindow();
    if (!window)
        return;
    TElementHolder* holder = window->Holder();
    // A copy of the list, so the loop below does not depend on the selection staying unchanged
    // while setters run and messages show.
    const std::vector<TKastroObject*> selected = holder->Selekcija()->Items();
    const int tag = edit->property("Tag").toInt();
    const std::string text = edit->text().toStdString();
    // An angle that is not a number counts as 0 and is rounded to six decimals. Names and notes
    // pass through here too, but their cases below use the text.
    const double value = tag == 4 ? RoundToDecimals(6, TextToFloatDef(text, 0)) : StrToFloatRounded(text);
    // A size a project file cannot keep changes nothing: the panel shows the element's.
    if (tag >= 5 && tag <= 7 && !IsSize(value)) {
        // This return comes before the undo entry, so a refused size adds no step to undo.
        setedata(esel);
        return;
    }
    // 2.
    if (!selected.empty())
        holder->AddToUndoList(izmjena, 0);
    // 3.
    for (TKastroObject* object : selected) {
        // The selection may hold objects that are not elements; they are passed over.
        auto* element = dynamic_cast<TElement*>(object);
        if (!element)
            continue;
        // The numbers are the tags given out in BuildPropertyPanel, so a new edit needs its number
        // in both places. A tag without a case changes no element.
        switch (tag) {
        case 0: element->SetNaziv(text); break;
        case 1: element->SetXPos(value); break;
        case 2: element->SetYPos(value); break;
        case 3: element->SetZPos(value); break;
        case 4: element->SetKut(1, value); break;
        case 5: element->SetVisina(value); break;
        case 6: element->SetSirina(value); break;
        case 7: element->SetDubina(value); break;
        case 9: element->Napomena = text; break;
        case 10: element->SetOfset(0, value); break;
        case 11: element->SetOfset(1, value); break;
        default: break;
        }
        if (tag >= 1 && tag <= 7)
            element->ShowLastErrorMsg();
    }
    // The tree shows names, so only a rename needs its nodes rebuilt.
    if (tag == 0)
        holder->RefreshTree();
    // 4.
    holder->ElementChg();
    holder->Saved = false;
    // Shown once the holder has lined the elements up and tested their collisions: the
    // panel shows where the element stays, not only what was typed.
    if ((tag >= 1 && tag <= 7) || tag == 10 || tag == 11)
        setedata(esel);
    window->RedrawAll();
}

void TForm1::LetGoOfLostElement()
{
    TForm2* window = ProjectWindow();
    setedata(nullptr);
    // Other elements may still be selected although the shown one is gone. The panel then stays
    // enabled with empty edits, and a value typed there goes to all of them.
    ebox->setEnabled(window && window->Holder()->SelectedCount() > 0);
}

void TForm1::TreeItemClicked(QTreeWidgetItem* item)
{
    TForm2* window = ProjectWindow();
    // A click on a node's check box raises itemChanged first and itemClicked after it.
    // TreeItemChanged leaves the flag set, and the exchange here reads and resets it, so ticking a
    // box does not also select the element.
    if (!window || std::exchange(treeStateClicked_, false))
        return;
    // The node is compared with that of each element in turn; a click on a node that belongs to no
    // element selects nothing.
    for (TElement* element : window->Holder()->Elements())
        if (tree_->NodeOf(element) == item) {
            SelectElement(false, element);
            return;
        }
}

void TForm1::TreeItemChanged(QTreeWidgetItem* item)
{
    TForm2* window = ProjectWindow();
    TKastroObject* object = window ? tree_->ObjectOf(item) : nullptr;
    const bool shown = item->checkState(0) == Qt::Checked;
    // Nothing to do when the tree itself brings the box in line with the object, nor
    // for a node that has no box yet.
    if (!object || !item->data(0, Qt::CheckStateRole).isValid() || shown == object->Visible())
        return;
    // Set after the early return above, so that updates made by the tree itself do not swallow the
    // next real click.
    treeStateClicked_ = true;
    object->SetVisible(shown);
    // ShowState may change the node and raise itemChanged again. The object already has its new
    // visibility by then, so the nested call finds both equal and returns.
    tree_->ShowState(item, *object);
    // Visibility is saved with the project.
    window->Holder()->Saved = false;
    window->RedrawAll();
}

QToolBar* TForm1::BuildTreeToolBar()
{
    StabloToolBar = new QToolBar;
    StabloToolBar->setObjectName("StabloToolBar");
    const struct {
        const char* name;
        const char* glyph;
        const char* hint;
        TOrderMove move;
    } buttons[] = {{"StabloNaVrh", "⇈", "Na vrh", TOrderMove::ToTop},
                   {"StabloGore", "▲", "Jedno mjesto gore", TOrderMove::Up},
                   {"StabloDolje", "▼", "Jedno mjesto dolje", TOrderMove::Down},
                   {"StabloNaDno", "⇊", "Na dno", TOrderMove::ToBottom}};
    for (const auto& button : buttons) {
        // Copied out of the table because the action runs long after this local array is gone.
        const TOrderMove move = button.move;
        QAction* action = AddCommand(nullptr, button.name, button.glyph, nullptr, [this, move] {
            if (TForm2* window = ProjectWindow())
                window->Holder()->MoveInOrder(window->Holder()->Selekcija()->Items(), move);
        });
        action->setToolTip(button.hint);
        StabloToolBar->addAction(action);
        // The tool bar creates the button when the action is added, so it can be looked up and
        // named only after addAction.
        StabloToolBar->widgetForAction(action)->setObjectName(button.name);
    }
    return StabloToolBar;
}

QWidget* TForm1::BuildBulkEditPanel()
{
    auto* box = new QGroupBox("Edit");
    box->setObjectName("Edit");
    auto* column = new QVBoxLayout(box);
    CheckListBox1 = new QListWidget;
    CheckListBox1->setObjectName("CheckListBox1");
    CheckListBox1->setMinimumHeight(120);
    QObject::connect(CheckListBox1, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // The set koga is indexed by the kind number that FillKindList stores in the item, not by
        // the row. ChangeThickness and ChangeBands read it later to know which boards to change.
        koga.set(std::size_t(item->data(Qt::UserRole).toInt()), item->checkState() == Qt::Checked);
    });
    column->addWidget(CheckListBox1);
    auto* bands = new QGroupBox("Rubne trake");
    bands->setObjectName("RubneTrake");
    auto* bandLayout = new QVBoxLayout(bands);
    EdgeBandCombo = new QComboBox;
    EdgeBandCombo->setObjectName("EdgeBandCombo");
    bandLayout->addWidget(EdgeBandCombo);
    auto* sides = new QHBoxLayout;
    knt1 = new QCheckBox("1");
    knt2 = new QCheckBox("2");
    knt3 = new QCheckBox("3");
    knt4 = new QCheckBox("4");
    int n = 1;
    for (QCheckBox* side : {knt1, knt2, knt3, knt4}) {
        side->setObjectName(QString("knt%1").arg(n++));
        side->setChecked(true);
        sides->addWidget(side);
    }
    bandLayout->addLayout(sides);
    auto* bandButtons = new QHBoxLayout;
    const char* names[] = {"Izmjeni", "Dodaj", "Obrisi"};
    const char* captions[] = {"Izmjeni", "Dodaj", "Obriši"};
    // The loop index reaches ChangeBands and is cast to TBandEdit there, so the order of these
    // buttons must match the order of its values.
    for (int tag = 0; tag < 3; ++tag) {
        auto* button = new QPushButton(captions[tag]);
        button->setObjectName(QString(names[tag]) + "Trake");
        QObject::connect(button, &QPushButton::clicked, this, [this, tag] { ChangeBands(tag); });
        bandButtons->addWidget(button);
    }
    bandLayout->addLayout(bandButtons);
    column->addWidget(bands);
    auto* thickness = new QGroupBox("Debljine");
    thickness->setObjectName("Debljine");
    auto* thicknessLayout = new QFormLayout(thickness);
    NovaDebljina = new QLineEdit("18");
    NovaDebljina->setObjectName("NovaDebljina");
    thicknessLayout->addRow("Nova debljina", NovaDebljina);
    auto* change = new QPushButton("Izmjeni");
    change->setObjectName("IzmjeniDebljine");
    QObject::connect(change, &QPushButton::clicked, this, [this] { ChangeThickness(); });
    thicknessLayout->addRow(change);
    column->addWidget(thickness);
    return box;
}

// Refills the list with every kind unticked. Each item joins the list at its creation, so the
// settings made on it raise itemChanged and clear its kind in koga as well.
void TForm1::FillKindList()
{
    CheckListBox1->clear();
    TVrstaList* kinds = GlobalVrstaList();
    if (!kinds)
        return;
    for (int i = 0; i < kinds->Count(); ++i) {
        const int tip = kinds->GetTipVrsta(i);
        // The room's surfaces are no boards.
        if (tip >= 13 && tip <= 16)
            continue;
        auto* item = new QListWidgetItem(QString::fromStdString(kinds->GetName(i)), CheckListBox1);
        // The kind number goes in before the check state: the itemChanged handler reads it, and
        // without it would take the kind to be 0.
        item->setData(Qt::UserRole, tip);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void TForm1::FillEdgeBandCombo()
{
    EdgeBandCombo->clear();
    TPotrosniData& catalogue = PotrosniData();
    // Entries without data are skipped, so a row need not equal its catalogue index; the index is
    // stored with the item instead. If entry 1 is missing, row 1 carries index 2.
    for (int i = 0; i < catalogue.GetCount(Duzni); ++i)
        if (const TPotDataObj* band = catalogue.GetData(Duzni, i))
            EdgeBandCombo->addItem(QString::fromStdString(band->GetNaziv() + " " + FloatToText(band->data->debljina)), i);
    // A default beyond the end of the list leaves no band chosen, and ChangeBands then does
    // nothing.
    EdgeBandCombo->setCurrentIndex(ProgramDefaults.DefKantKorpus.traka < EdgeBandCombo->count()
                                       ? ProgramDefaults.DefKantKorpus.traka
                                       : -1);
}

namespace {

// The project's holder when something is selected; otherwise none, and an empty
// selection is told.
TElementHolder* SelectionHolder(TForm2* window)
{
    if (!window)
        return nullptr;
    TElementHolder* holder = window->Holder();
    if (holder->SelectedCount() > 0)
        return holder;
    ShowMessage(A_ODA + " " + A_ELM + " !!!");
    return nullptr;
}

} // namespace

void TForm1::ChangeThickness()
{
    TForm2* window = ProjectWindow();
    // A null window gives a null holder, so past the next test the window can be used without
    // checking it again.
    TElementHolder* holder = SelectionHolder(window);
    if (!holder)
        return;
    double thickness = 0;
    // A board without thickness is no board: such a value is refused.
    if (!ReadNewThickness(NovaDebljina->text().toStdString(), thickness)) {
        ShowMessage("Neispravna debljina !!!");
        return;
    }
    // Only the kinds ticked in koga are changed. The holder is told afterwards and before the
    // redraw, so that the picture shows the elements after its update.
    PromjeniDebljine(holder->Selekcija()->Items(), koga, thickness);
    holder->ElementChg();
    window->RedrawAll();
}

void TForm1::ChangeBands(int whatToDo)
{
    TForm2* window = ProjectWindow();
    TElementHolder* holder = SelectionHolder(window);
    if (!holder)
        return;
    // With no band chosen nothing happens, whichever of the three buttons was pressed.
    if (EdgeBandCombo->currentIndex() < 0)
        return;
    // The item's data is the catalogue index stored by FillEdgeBandCombo; the combo's row would be
    // wrong after a skipped entry.
    const TPotDataRef band = RefOf(PotrosniData().GetData(Duzni, EdgeBandCombo->currentData().toInt()));
    PromjeniTrake(holder->Selekcija()->Items(), koga, TBandEdit(whatToDo),
                  {knt1->isChecked(), knt2->isChecked(), knt3->isChecked(), knt4->isChecked()}, band);
    window->RedrawAll();
}

QWidget* TForm1::BuildRoomPanel()
{
    auto* sizes = new QGroupBox(" Dimenzije ");
    sizes->setObjectName("Dimenzije");
    auto* form = new QFormLayout(sizes);
    // The edits hold whole millimetres while the room keeps metres; ShownMillimetres and
    // ApplyRoomEdit convert between them.
    IntegerEdit1 = RangeEdit(form, "IntegerEdit1", "Visina G.", 0, 10000, 10, 1500);
    Edit15 = RangeEdit(form, "Edit15", "Visina D.", 500, 10000, 10, 1000);
    Edit2 = RangeEdit(form, "Edit2", "Dužina", 0, 50000, 10, 3000);
    Edit3 = RangeEdit(form, "Edit3", "Širina", 500, 50000, 10, 3000);
    IntegerEdit2 = RangeEdit(form, "IntegerEdit2", "Mreža", 5, 100, 1, 50);
    for (TIntegerEdit* edit : RoomSizeEdits())
        QObject::connect(edit, &QLineEdit::editingFinished, this, [this, edit] { RoomEditChange(edit); });
    return sizes;
}

std::array<TIntegerEdit*, 5> TForm1::RoomSizeEdits() const
{
    return {IntegerEdit1, Edit15, Edit2, Edit3, IntegerEdit2};
}

bool TForm1::SetRoomEdit(TIntegerEdit* edit, int value)
{
    // Clamping can alter the room itself: with limits of 500 to 10000 a low wall of 0.3 m is shown
    // as 500, and ApplyRoomEdit then sets the room to 0.5 m.
    edit->SetValue(std::clamp(value, edit->Min(), edit->Max()));
    return ApplyRoomEdit(edit);
}

namespace {

// The whole millimetres a room size in metres shows as.
int ShownMillimetres(float metres)
{
    // Rounded rather than cut off, since a float in metres may lie just under a whole millimetre:
    // 2.4996 m gives 2499.6 and shows as 2500.
    return int(std::lround(double(metres) * 1000));
}

} // namespace

void TForm1::RoomEditChange(TIntegerEdit* edit)
{
    if (TForm2* window = ProjectWindow()) {
        ApplyRoomEdit(edit);
        window->RedrawAll();
    }
}

// Returns true when the room was changed, which lets UpdateTab draw once for several edits. The
// caller does the redraw.
bool TForm1::ApplyRoomEdit(TIntegerEdit* edit)
{
    TForm2* window = ProjectWindow();
    if (!window)
        return false;
    edit->Validate();
    Tsoba& room = window->Scene().Soba;
    // Pairs each edit with the current size and the setter for it. IntegerEdit2 has no row, so for
    // it the loop finds nothing and the result is false.
    const struct {
        TIntegerEdit* edit;
        float size;
        void (Tsoba::*set)(float);
    } sizes[] = {{IntegerEdit1, room.FHeight, &Tsoba::SetHeight},
                 {Edit15, room.FHLow, &Tsoba::SetVIsinaLow},
                 {Edit2, room.FWidth, &Tsoba::SetWidth},
                 {Edit3, room.Fduzina, &Tsoba::SetDuzina}};
    for (const auto& size : sizes) {
        // The edit shows the size rounded: only a value other than the shown one
        // (typed, or the edit's limit) changes the room.
        if (size.edit != edit || edit->Value() == ShownMillimetres(size.size))
            continue;
        (room.*size.set)(float(edit->Value()) / 1000);
        // An unchanged edit never gets here, so a room of 2.4996 m shown as 2500 keeps its exact
        // size when the user just passes through.
        return true;
    }
    return false;
}

void TForm1::UpdateTab()
{
    TForm2* window = ProjectWindow();
    if (!window)
        return;
    const Tsoba& room = window->Scene().Soba;
    // Copies first: each edit's change may send a size message that the room follows.
    const int height = ShownMillimetres(room.FHeight), low = ShownMillimetres(room.FHLow),
              width = ShownMillimetres(room.FWidth), length = ShownMillimetres(room.Fduzina);
    // One redraw for the four edits, and none when the room stays as it was: the
    // callers draw the project they made or loaded themselves.
    bool changed = false;
    // SetRoomEdit stands to the left of the || so that it runs for each edit; the other way round
    // the first change would skip the rest.
    for (const auto& [edit, value] : {std::pair{IntegerEdit1, height}, {Edit15, low}, {Edit2, width}, {Edit3, length}})
        changed = SetRoomEdit(edit, value) || changed;
    if (changed)
        window->RedrawAll();
    Svjetlo->UpdateFromScene();
    PutanjaKamere->UpdateFromPath();
}

// Ties the panels to the selection of the project now open, or to none. It can be called again for
// the same project without registering the follower twice.
void TForm1::SwitchScenePanels(bool open)
{
    TForm2* window = open ? ProjectWindow() : nullptr;
    Tselection* selection = window ? window->Holder()->Selekcija() : nullptr;
    // The former selection is still used here, so a project being closed needs this call before
    // its holder is destroyed.
    if (followed_ && followed_ != selection)
        followed_->UnRegisterObserver(selectionFollower_.get());
    if (selection && followed_ != selection) {
        // One follower is made on first use and then moved from selection to selection.
        if (!selectionFollower_)
            selectionFollower_ = std::make_shared<TSelectionFollower>(*this);
        selection->RegisterObserver(selectionFollower_.get());
    }
    followed_ = selection;
    // The pointer serves as the flag, so the panels open only when a project window really exists,
    // even if open was true.
    Svjetlo->SetProjectOpen(window);
    PutanjaKamere->SetProjectOpen(window);
    VarEditor->parentWidget()->setEnabled(window);
    // Changing projects is no change within a selection, so the follower is not relied on for this
    // first display. It comes last because it reads followed_.
    ShowSelectionPanels();
}

// Runs on every selection change through TSelectionFollower and once more from SwitchScenePanels.
// It drops an element that has gone but does not fill the property panel with a new one.
void TForm1::ShowSelectionPanels()
{
    // Every element that leaves the project leaves its selection too, so this is where
    // the panels learn that the element they show has gone.
    TForm2* window = ProjectWindow();
    if (esel && !(window && window->Holder()->Holds(*esel)))
        LetGoOfLostElement();
    if (window)
        CloseCncPreviewOutside(*window->Holder());
    // The wall list may not have been created yet.
    if (wallList_)
        wallList_->RefreshList();
    std::vector<TElement*> selected;
    if (followed_)
        for (TKastroObject* object : followed_->Items())
            if (auto* element = dynamic_cast<TElement*>(object))
                selected.push_back(element);
    // Called even with an empty list, which is what it gets without a project or selected
    // elements, so that variables of an earlier selection are not kept.
    VarEditor->ShowEditVars(selected);
    Svjetlo->UpdateLampButton();
}

} // namespace kastro
