// The element editor's tree and property panels: building the tree, choosing and
// filling a panel for the selection, and reading every field back into the model.

#include "editor/ui/editelement.h"

#include "catalogues/mattexlist.h"
#include "construction/carcass/fronts.h"
#include "editor/editorfields.h"
#include "editor/editortree.h"
#include "editor/ui/editorhooks.h"
#include "editor/ui/editprogramform.h"
#include "editor/ui/elementeditbasicform.h"
#include "editor/ui/form11.h"
#include "editor/ui/numberpaste.h"
#include "editor/ui/varextraeditform.h"
#include "foundation/defaultdata.h"
#include "foundation/settings.h"
#include "foundation/textnumbers.h"
#include "foundation/translator.h"
#include "foundation/undo.h"
#include "foundation/useralerts.h"
#include "joints/drillcalculator.h"
#include "model/cncsetupdaske.h"
#include "model/daska.h"
#include "model/efekt.h"
#include "model/element.h"
#include "model/elementevents.h"
#include "model/recalcqueue.h"
#include "model/scenedrawswitches.h"
#include "render/originmarkers.h"
#include "model/selection.h"
#include "model/mainwindowservices.h"
#include "projectfiles/xmlvalues.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QToolButton>
#include <QTreeWidget>

namespace kastro {

namespace {

// Tags from this value up belong to the effect panel's number fields. The tag less this base is an
// index into the value array in EffectNumberApplied, so 102 writes radijus.
constexpr int kEffectTagBase = 100;
// A board of this type is shown in Rbox instead of dbox, and setddata fills a different, shorter
// set of fields for it.
constexpr int kHandleBoardType = 7;
constexpr int kFrontBoardType = 1;
// This is a value of FtipFronte, not of TipDaske: a board has to be of kFrontBoardType before
// chkUklada compares its front type with it.
constexpr int kInsetFrontType = 8;
// The image number is kept on the item so that a click on the icon can redraw it for the new
// visibility without building the tree again.
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kOverlayRole = Qt::UserRole + 2;

// Read from the settings on every call, so a changed number of decimals applies from the next key
// or the next accepted field.
int DecimalCount()
{
    return ProgramDefaults.DefProjekt.BrojDecimala;
}

// A small square in the colour of the node's kind, struck through when hidden.
QIcon TreeIcon(int image, bool hidden)
{
    // There are seven colours and the image number is taken modulo 7, so image 8 looks like image
    // 1. A negative image draws nothing and leaves an empty icon of the same size, which keeps the
    // texts aligned.
    static const QColor colours[] = {Qt::gray, Qt::gray, Qt::darkGray, QColor(190, 150, 90), QColor(90, 130, 200),
                                     QColor(90, 170, 110), QColor(200, 90, 90)};
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    if (image >= 0) {
        QPainter painter(&pixmap);
        painter.fillRect(1, 1, 12, 12, colours[image % 7]);
        if (hidden) {
            painter.setPen(QPen(Qt::black, 2));
            painter.drawLine(1, 13, 13, 1);
        }
    }
    return QIcon(pixmap);
}

// Sets the stored roles and the icon together so that they can't disagree; both the tree's
// building and the visibility toggle go through here.
void SetNodeLook(QTreeWidgetItem& item, int image, bool hidden)
{
    item.setData(0, kImageRole, image);
    item.setData(0, kOverlayRole, hidden ? kHiddenOverlay : 0);
    item.setIcon(0, TreeIcon(image, hidden));
}

} // namespace

// --- tree ---

void Teditelement::settree(TElement* element)
{
    // Painting is held back until the whole tree is built and expanded, so it must be switched on
    // again on every way out of this function.
    TreeView1->setUpdatesEnabled(false);
    TreeView1->clear();
    std::vector<QTreeWidgetItem*> items;
    // A row names its parent by index into the rows before it. The items vector therefore gets
    // exactly one entry per row, in the same order, and a parent must come before its children.
    for (const TEditorTreeRow& row : BuildEditorTree(*element)) {
        QTreeWidgetItem* item = row.parent < 0 ? new QTreeWidgetItem(TreeView1)
                                               : new QTreeWidgetItem(items[std::size_t(row.parent)]);
        item->setText(0, QString::fromStdString(row.text));
        // The item holds bare pointers that it doesn't own. TreeClicked casts them back from
        // void*, so the type stored here and the type named there must match, and the tree has to
        // be rebuilt before an object it points to goes away.
        item->setData(0, Qt::UserRole, QVariant::fromValue<void*>(row.object));
        item->setData(0, kEffectNodeRole, QVariant::fromValue<void*>(row.effect));
        SetNodeLook(*item, row.image, row.hidden);
        items.push_back(item);
    }
    TreeView1->expandAll();
    TreeView1->setUpdatesEnabled(true);
}

// A click on the icon toggles visibility, and a click elsewhere on the row selects. A row whose
// object is a board or an element is handled as such first; only other rows are looked at for an
// effect.
void Teditelement::TreeClicked(QTreeWidgetItem* item, const QPoint& pos)
{
    if (!item)
        return;
    auto* object = static_cast<TKastroObject*>(item->data(0, Qt::UserRole).value<void*>());
    auto* effect = static_cast<Tefekt*>(item->data(0, kEffectNodeRole).value<void*>());
    const QRect rect = TreeView1->visualItemRect(item);
    // The icon's area reaches 4 pixels past the icon: with the row starting at 20 and an icon 16
    // wide, x up to 39 counts as a click on it.
    const bool onIcon = pos.x() < rect.left() + TreeView1->iconSize().width() + 4;
    const bool boardOrElement = dynamic_cast<Tdaska*>(object) || dynamic_cast<TElement*>(object);
    // The edited element itself can't be hidden from here; a click on its icon falls through to
    // the next branch and selects it.
    if (onIcon && boardOrElement && object != eedit) {
        object->SetVisible(!object->Visible());
        // Visibility is read back from the object instead of being assumed, so the icon shows what
        // the object accepted.
        SetNodeLook(*item, item->data(0, kImageRole).toInt(), !object->Visible());
    } else if (boardOrElement) {
        Select(false, object);
    } else if (effect) {
        ShowEffect(effect);
    }
    Redraw();
}

// --- selection and panels ---

void Teditelement::HidePanels()
{
    // Hides all four panels, so each caller starts from none and shows just what it needs;
    // ShowEffect, for instance, shows dbox and efektbox together.
    for (QWidget* box : {static_cast<QWidget*>(ebox), static_cast<QWidget*>(dbox), static_cast<QWidget*>(Rbox),
                         static_cast<QWidget*>(efektbox)})
        box->hide();
}

void Teditelement::SelectSideMarker(TSideRenderingObject& marker)
{
    // 3., 4. The sided-object editor, made on first use, shows the marker; its changes
    // drill the element again.
    HidePanels();
    const TElementEditorHooks& hooks = ElementEditorHooks();
    if (!SidedObjectEdit && hooks.NewSidedObjectEditor) {
        // The callback reads eedit when it runs, not when it is made, so the one editor widget
        // keeps working after another element is opened.
        SidedObjectEdit = hooks.NewSidedObjectEditor(Panel3, [this] {
            if (eedit)
                TDrillCalculator::Drill(*eedit);
            Redraw();
        });
        // The hook may return null. Nothing is added to the layout then, and the next marker
        // selected tries again.
        if (SidedObjectEdit)
            Panel3->layout()->addWidget(SidedObjectEdit);
    }
    if (SidedObjectEdit && hooks.EditSidedObject) {
        SidedObjectEdit->show();
        hooks.EditSidedObject(SidedObjectEdit, marker);
    }
}

// Makes an object the selection, or adds it when moreSelect is set, and shows its panel; null
// clears everything. A board is assigned to dsel and an element to esel, and only null resets both
// here, so code using them must test the one it needs.
void Teditelement::Select(bool moreSelect, TKastroObject* object)
{
    // The front and handle actions follow the selection, however it ends.
    struct UpdateActions {
        Teditelement& editor;
        ~UpdateActions() { editor.UpdateFrontActions(); }
    } updateActions{*this};
    // 1.
    if (!object) {
        dsel = nullptr;
        esel = nullptr;
        selekcija->ClearList(this);
    } else if (moreSelect) {
        selekcija->AddToList(object, this);
    } else {
        selekcija->SelectOne(object, this);
    }
    // 3. A side marker is shown through SelectSideMarker; any other object hides its editor.
    // The edge effect chosen in the tree is chosen no more.
    HidePanels();
    efsel = nullptr;
    if (SidedObjectEdit)
        SidedObjectEdit->hide();
    // 5. A board: the handle-board panel for handles, else the board panel.
    if (auto* board = dynamic_cast<Tdaska*>(object)) {
        dsel = board;
        if (const auto& refresh = MainWindowServices().RefreshMaterialList)
            refresh();
        (board->TipDaske() == kHandleBoardType ? static_cast<QWidget*>(Rbox) : static_cast<QWidget*>(dbox))->show();
        setddata(board);
        // The edge-band window gets the whole selection, not just this board, so it has to be told
        // after the list was updated above.
        if (fKantiranjeEdit && ElementEditorHooks().EdgeBandSelection)
            ElementEditorHooks().EdgeBandSelection(fKantiranjeEdit, selekcija->Items());
        return;
    }
    // 6. An element: its "OnSelect" event takes the place of the panel.
    if (auto* element = dynamic_cast<TElement*>(object)) {
        esel = element;
        const TEventManager* events = element->FindEvents();
        // The event is run only for a plain selection. When an element is added to a selection
        // with moreSelect, its panel is shown even if it has such an event.
        if (events && events->isEventAssigned(EonSelectEvent) && !moreSelect) {
            ebox->hide();
            element->Events().RunEvent(EonSelectEvent);
            return;
        }
        const int width = WConfig ? WConfig->EditorEboxWidth : 800;
        const QScreen* screen = QApplication::primaryScreen();
        // The configured width counts only above 791 and below the screen's width, and is then
        // capped by Panel1: 800 with a Panel1 of 600 gives a minimum of 600.
        if (width > 791 && (!screen || width < screen->size().width()))
            ebox->setMinimumWidth(std::min(width, Panel1->width()));
        ebox->show();
        setedata(element);
        return;
    }
    // 7.
    TreeView1->clearSelection();
}

// Shows a value of the model in a field. With a formula the field becomes read-only and its label
// grey, since the formula decides the value.
void Teditelement::ShowField(QLineEdit* field, double value, bool formula)
{
    field->setText(QString::fromStdString(FormatNumber(value)));
    field->setReadOnly(formula);
    // A field without a label gives null here, so the pointer is tested before use.
    if (QLabel* label = fLabels[field])
        label->setEnabled(!formula);
    // An unmodified field means the text came from the model. ApplyField writes a value only when
    // this flag is set, so filling a panel can't turn into an edit.
    field->setModified(false);
}

// Fills the panel that matches the board's type from the model. It is also the way to undo a
// refused entry, as it overwrites whatever was typed.
void Teditelement::setddata(Tdaska* board)
{
    if (!board)
        return;
    // While this is set, imeeChange ignores the fields. Both ways out of the function must clear
    // it, or later typing would be ignored.
    fFilling = true;
    if (board->TipDaske() == kHandleBoardType) {
        ShowField(Field("rxpos"), board->XPos(), board->HasFormula(fiX));
        ShowField(Field("rypos"), board->YPos(), board->HasFormula(fiY));
        ShowField(Field("rduzina"), board->Visina(), false);
        ShowField(Field("rkut"), board->ZKut(), false);
        Field("Rnaz")->setText(QString::fromStdString(board->Naziv()));
        const int c = board->Boja();
        // The colour is packed with red in the lowest byte, then green, then blue: 0x3366CC gives
        // rgb(204,102,51).
        Tipkaboja->setStyleSheet(QString("color: rgb(%1,%2,%3)").arg(c & 0xFF).arg((c >> 8) & 0xFF).arg((c >> 16) & 0xFF));
        RArtiklCheckBox->setChecked(board->Artikl());
        fFilling = false;
        return;
    }
    // The fields are filled as if no formula existed. SetEnabledEdit, called further down, then
    // sets the read-only state, so it must come after these lines.
    ShowField(Field("xeditd"), board->XPos(), false);
    ShowField(Field("yeditd"), board->YPos(), false);
    ShowField(Field("zeditd"), board->ZPos(), false);
    ShowField(Field("veditd"), board->Visina(), false);
    ShowField(Field("seditd"), board->Sirina(), false);
    ShowField(Field("Ddebedit"), board->GetDebljina(), false);
    ShowField(Field("Edit10"), board->FprojektiranaDebljina, false);
    ShowField(Field("Kutdaske"), board->Kut(), false);
    ShowField(Field("Xkutd"), board->XKut(), false);
    ShowField(Field("ZkutD"), board->ZKut(), false);
    Field("imed")->setText(QString::fromStdString(board->Naziv()));
    Field("Edit12")->setText(QString::fromStdString(board->CleanSifra()));
    const int row = BoardTypeRow(board->TipDaske());
    // A type that has no row in the list is reported and the last row is shown. Only the box
    // changes; the board keeps its type.
    if (row < 0 || row >= tipd->count()) {
        ShowMessage("Nemam tip daske " + std::to_string(row));
        tipd->setCurrentIndex(tipd->count() - 1);
    } else {
        tipd->setCurrentIndex(row);
    }
    // When no entry carries this value findData returns -1, which leaves the box without a choice.
    DVrstaCombo->setCurrentIndex(DVrstaCombo->findData(board->Vrsta()));
    // The box has rows 0 to 2, so any higher orientation is shown as the last one.
    smd->setCurrentIndex(std::min(int(board->Smjer()), 2));
    CheckBox1->setChecked(board->Fixtex);
    staklena->setChecked(board->FProzirno);
    CheckBox3->setChecked(board->RotiranGod);
    CheckBox10->setChecked(board->FZanemariGod);
    // CheckBox3 can be changed only while FZanemariGod is off; its tick still shows the stored
    // RotiranGod.
    CheckBox3->setEnabled(!board->FZanemariGod);
    cbIgnoreCollision->setChecked(board->IgnoreCollision());
    DartiklCheckBox->setChecked(board->Artikl());
    // The material's own name: the board's stored name is the catalogue's key (its UID).
    Label42->setText(QString::fromStdString(Materijali().GetNameFromId1(board->GetTexIndex())));
    chkUklada->setVisible(board->TipDaske() == kFrontBoardType);
    chkUklada->setChecked(board->TipDaske() == kFrontBoardType && board->GetTipFronte() == kInsetFrontType);
    SetEnabledEdit(board);
    // This goes further than the read-only state of a formula: a field whose size isn't editable
    // is disabled altogether. Index 1 asks about the length and 0 about the width.
    Field("veditd")->setEnabled(board->IsEditable(1));
    Field("seditd")->setEnabled(board->IsEditable(0));
    fFilling = false;
}

// Locks each field whose value a formula sets, and the thickness when it is produced from layers.
// It overrides the read-only state that ShowField has just set, so it must run after the fields
// are filled.
void Teditelement::SetEnabledEdit(Tdaska* board)
{
    static const std::pair<const char*, int> formulaFields[] = {
        {"xeditd", fiX}, {"yeditd", fiY}, {"zeditd", fiZ}, {"veditd", fiH}, {"seditd", fiS},
        {"Xkutd", fiKX}, {"Kutdaske", fiKY}, {"ZkutD", fiKZ}};
    for (const auto& [name, formula] : formulaFields) {
        QLineEdit* field = Field(name);
        const bool has = board->HasFormula(formula);
        field->setReadOnly(has);
        // A field bound to a formula takes no typing: it shows the formula that sets it.
        field->setToolTip(has ? QString::fromStdString(board->GetFormula(formula)) : QString());
        if (QLabel* label = fLabels[field])
            label->setEnabled(!has);
    }
    const TProizvedenaDebljina* produced =
        board->HasCncSetupDaske() ? board->CncSetupDaske().ProizvedenaDebljina() : nullptr;
    // FieldRightClick opens the layer window only while Ddebedit is read-only, so the state set
    // here also decides whether that window can be reached.
    const bool fixed = produced && produced->Enabled();
    Field("Ddebedit")->setReadOnly(fixed);
    fLabels[Field("Ddebedit")]->setEnabled(!fixed);
}

// Fills the element panel and decides which sizes may be typed. Null is accepted and does nothing,
// so ApplyField can call it without a check.
void Teditelement::setedata(TElement* element)
{
    if (!element)
        return;
    fFilling = true;
    // 1.
    btnRuckicaElement->setVisible(dynamic_cast<TRuckicaElement*>(element));
    // The front button is offered for a front element and for an element placed directly in one;
    // deeper nesting isn't looked at.
    btnFrontaElementa->setVisible(dynamic_cast<TfrontaElement*>(element) ||
                                  dynamic_cast<TfrontaElement*>(element->ParentObject()));
    // 2., 3.
    ShowField(Field("xedite"), element->XPos(), element->HasFormula(fiX));
    ShowField(Field("yedite"), element->YPos(), element->HasFormula(fiY));
    ShowField(Field("zedite"), element->ZPos(), element->HasFormula(fiZ));
    ShowField(Field("Vedite"), element->Visina(), element->HasFormula(fiH));
    ShowField(Field("sedite"), element->Sirina(), element->HasFormula(fiS));
    ShowField(Field("duedite"), element->Dubina(), element->HasFormula(fiD));
    ShowField(Field("Edit1"), element->Kut(), element->HasFormula(fiKY));
    ShowField(Field("eXkut"), element->XKut(), element->HasFormula(fiKX));
    ShowField(Field("EZKut"), element->ZKut(), element->HasFormula(fiKZ));
    EArtiklCheckBox->setChecked(element->Artikl());
    cbIgnoreElementCollision->setChecked(element->IgnoreCollision());
    Field("imee")->setText(QString::fromStdString(element->Naziv()));
    Field("Edit11")->setText(QString::fromStdString(element->CleanSifra()));
    ComboBox1->setCurrentIndex(element->TipElementa);
    EVrstaCombo->setCurrentIndex(EVrstaCombo->findData(element->Vrsta()));
    // 4.
    const bool sizesFixed = element->TipElementa == Import || eedit->Locked || !eedit->Editable;
    const std::pair<const char*, bool> sizes[] = {
        {"Vedite", element->LockV}, {"sedite", element->LockS}, {"duedite", element->LockD}};
    for (const auto& [name, lock] : sizes) {
        QLineEdit* field = Field(name);
        // A size can be typed only if nothing fixes all sizes and its own lock is off. With just
        // LockS set, only sedite is disabled; when the edited element is Locked, all three are,
        // for every element selected inside it.
        field->setEnabled(!sizesFixed && !lock);
    }
    ComboBox1->setEnabled(!sizesFixed);
    // 5.
    Field("imee")->setEnabled(!element->LockN);
    // 6.
    RefreshVariables();
    fFilling = false;
}

// Brings the variable forms, the size fields' state and the marks of changed sizes up to date. It
// runs after field edits as well as from setedata, so it must be able to run repeatedly.
void Teditelement::RefreshVariables()
{
    // Both forms are made together on first use, so a test of the first one answers for the second
    // too.
    if (!mainVariableForm) {
        mainVariableForm = new TVarExtraEditForm(Panel18);
        mainVariableForm->setObjectName("mainVariableForm");
        mainVariableForm->SetEnableEdit(true);
        Panel18->layout()->addWidget(mainVariableForm);
        SelectedElmVariableForm = new TVarExtraEditForm(SelectedElmPanel);
        SelectedElmVariableForm->setObjectName("SelectedElmVariableForm");
        SelectedElmVariableForm->SetEnableEdit(true);
        SelectedElmVariableForm->SetIgnoreExpert(true);
        SelectedElmPanel->layout()->addWidget(SelectedElmVariableForm);
    }
    if (!eedit)
        return;
    mainVariableForm->ShowEditVars(eedit);
    if (esel)
        SelectedElmVariableForm->ShowEditVars(esel);
    // This asks for the type of the edited element, while setedata asks for that of the selected
    // one. It only disables: enabling again is left to setedata, which knows the separate locks.
    const bool fixed = eedit->TipElementa == Import || eedit->Locked || !eedit->Editable;
    for (const char* name : {"Vedite", "sedite", "duedite"})
        if (fixed)
            Field(name)->setEnabled(false);
    ToolButton19->setChecked(SceneDrawSwitches().DrawEdges);
    // Without a selected element the marks describe the edited one.
    TElement* shown = esel ? esel : eedit;
    const std::pair<QLabel*, bool> marks[] = {
        {LabelVisina, shown->IsVChanged()}, {LabelSirina, shown->IsSChanged()}, {LabelDubina, shown->IsDChanged()}};
    for (const auto& [label, changed] : marks) {
        QFont font = label->font();
        // An underlined label marks a size that the element reports as changed.
        font.setUnderline(changed);
        label->setFont(font);
    }
}

// Shows the model again after an accepted edit. One value can move others through formulas, so the
// visible panels are refilled whole and not just the field that was typed in.
void Teditelement::ShowEditedState()
{
    if (!eedit)
        return;
    // Queued recalculations must be finished before anything is read back, or the panels could
    // show values from before the edit.
    RecalcList.WaitFor();
    if (esel && ebox->isVisible())
        setedata(esel);
    if (dsel && (dbox->isVisible() || Rbox->isVisible()))
        setddata(dsel);
    if (fKantiranjeEdit && ElementEditorHooks().EdgeBandSelection)
        ElementEditorHooks().EdgeBandSelection(fKantiranjeEdit, selekcija->Items());
    // The grid may be the one whose row is being accepted: it is rebuilt after it.
    if (ElementEditForm)
        ElementEditForm->PostUpdate();
    RefreshVariables();
    Redraw();
}

// --- applying fields ---

namespace {

// A size typed by the user must be one a project file keeps. A board's length, width
// and thickness must also leave a board, above 0; an element refuses a size below its
// minimum itself, with its message. Formulas have rules of their own.
bool TypedSizeRefused(int tag, double value)
{
    // Returns true when the value must not reach the model. A board width of 0 or -5 is refused
    // whatever IsSize says; positions and angles fall to the default and are accepted, negative
    // ones too.
    switch (tag) {
    case tagElementHeight:
    case tagElementWidth:
    case tagElementDepth:
    case tagDesignedThickness: return !IsSize(value);
    case tagBoardHeight:
    case tagBoardWidth:
    case tagBoardThickness:
    case tagHandleLength: return value <= 0 || !IsSize(value);
    default: return false;
    }
}

} // namespace

// Records the edited element as a whole, even if only one board in it changes. It has to be called
// before the model is touched, as the callers here do; called later, the step would already hold
// the new state.
void Teditelement::AddUndoStep()
{
    UndoSystem->Add(eedit, eedit);
}

// Gives the object the typed name. An invalid name puts the old one back in the field and returns
// false without an undo step.
bool Teditelement::ApplyName(QLineEdit* field, TKastroObject& object)
{
    const std::string name = field->text().toStdString();
    if (!ValidObjectName(name)) {
        field->setText(QString::fromStdString(object.Naziv()));
        field->setModified(false);
        return false;
    }
    // Accepting a field with the same name in it adds no undo step.
    if (name != object.Naziv()) {
        AddUndoStep();
        object.SetNaziv(name);
    }
    Highlight(&object);
    // The tree shows the translated name while the field shows the name as stored. The text goes
    // to the tree's current item, which is taken to be the renamed object's.
    if (QTreeWidgetItem* item = TreeView1->currentItem())
        item->setText(0, QString::fromStdString(TranslatePartName(object.Naziv())));
    field->setText(QString::fromStdString(object.Naziv()));
    field->setModified(false);
    return true;
}

// Takes an accepted field to the right part of the model by its tag. Fields without a tag, with a
// negative one, or changed while a panel is being filled are ignored.
void Teditelement::imeeChange(QLineEdit* field)
{
    const auto it = fTags.find(field);
    if (it == fTags.end() || it->second < 0 || fFilling)
        return;
    const int tag = it->second;
    // Effect tags are handled first, because the branches below treat every remaining tag as one
    // of an element or a board.
    if (tag >= kEffectTagBase) {
        EffectNumberApplied(field);
        return;
    }
    if (tag == tagElementName) {
        if (esel)
            ApplyName(field, *esel);
    } else if (tag == tagBoardName) {
        if (dsel)
            ApplyName(field, *dsel);
    } else if (tag == tagHandleName) {
        if (dsel && field->isModified() && ValidObjectName(field->text().toStdString())) {
            AddUndoStep();
            if (QTreeWidgetItem* item = TreeView1->currentItem())
                item->setText(0, field->text());
            dsel->SetNaziv(field->text().toStdString());
        }
        field->setModified(false);
    } else if (ApplyField(field, tag)) {
        ShowEditedState();
    }
    RefreshVariables();
    // An element may have refused the size in its setter. Its message is shown last, once the
    // fields already show the value it kept.
    if ((tag == tagElementHeight || tag == tagElementWidth || tag == tagElementDepth) && esel)
        esel->ShowLastErrorMsg();
}

// Reads a number field and writes it to the model. It returns true only if the model was written,
// which is what makes imeeChange refresh the panels.
bool Teditelement::ApplyField(QLineEdit* field, int tag)
{
    // The flag is read first because both setModified below and setText clear it.
    const bool modified = field->isModified();
    const std::optional<double> value = ReadNumberField(field->text().toStdString(), DecimalCount());
    field->setModified(false);
    // A text that is no number or no size changes nothing: the field shows the model's
    // value again.
    if (!value || TypedSizeRefused(tag, *value)) {
        // Tags below tagBoardName belong to elements, but the three element angles lie outside
        // that range and are named one by one. Without them a bad angle would refill the board
        // panel.
        if (tag < tagBoardName || tag == tagElementAngleY || tag == tagElementAngleX || tag == tagElementAngleZ)
            setedata(esel);
        else
            setddata(dsel);
        return false;
    }
    field->setText(QString::fromStdString(FormatNumber(*value)));
    // A field left without typing still gets its number in the usual form, but adds no undo step
    // and doesn't touch the model.
    if (!modified)
        return false;
    AddUndoStep();
    ApplyNumber(tag, *value);
    // An imported element inside another one is marked as changed itself. The angle tags aren't
    // below tagBoardName, so they don't do this.
    if (esel && esel->TipElementa == Import && esel->ParentObject() && tag < tagBoardName)
        esel->SetChanged(true);
    return true;
}

// Sends the value to the setter for the tag. Nothing happens when no element or board is selected;
// the caller has already checked the value and added the undo step.
void Teditelement::ApplyNumber(int tag, double value)
{
    TElement* e = esel;
    Tdaska* d = dsel;
    switch (tag) {
    case tagElementHeight: if (e) e->SetVisina(value); break;
    case tagElementWidth: if (e) e->SetSirina(value); break;
    case tagElementDepth: if (e) e->SetDubina(value); break;
    case tagElementX: if (e) e->SetXPos(value); break;
    case tagElementY: if (e) e->SetYPos(value); break;
    case tagElementZ: if (e) e->SetZPos(value); break;
    // SetKut takes the axis as a number: 0 for X, 1 for Y and 2 for Z, for elements and boards
    // alike.
    case tagElementAngleY: if (e) e->SetKut(1, value); break;
    case tagElementAngleX: if (e) e->SetKut(0, value); break;
    case tagElementAngleZ: if (e) e->SetKut(2, value); break;
    case tagBoardX: case tagHandleX: if (d) d->SetXPos(value); break;
    case tagBoardY: case tagHandleY: if (d) d->SetYPos(value); break;
    case tagBoardZ: if (d) d->SetZPos(value); break;
    case tagBoardHeight: case tagHandleLength: if (d) d->SetVisina(value); break;
    case tagBoardWidth: if (d) d->SetSirina(value); break;
    case tagBoardThickness:
        if (d) {
            d->SetDebljina(value);
            // The thickness is read back from the board, so the field shows what the setter kept
            // and not what was typed.
            Field("Ddebedit")->setText(QString::fromStdString(FormatNumber(d->GetDebljina())));
        }
        break;
    case tagBoardAngleY:
    case tagBoardAngleZ:
    case tagBoardAngleX:
        if (d) {
            d->SetKut(tag == tagBoardAngleY ? 1 : tag == tagBoardAngleX ? 0 : 2, value);
            // Formulas elsewhere in the element may depend on the board's angle, so they are
            // calculated again for the whole edited element.
            eedit->RecalcFormula(nullptr);
        }
        break;
    case tagDesignedThickness: if (d) d->FprojektiranaDebljina = value; break;
    default: break;
    }
}

// Returns true when the key has been dealt with and must not reach the field, and false to let the
// field handle it as usual.
bool Teditelement::NumberKey(QLineEdit* field, QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return false;
    // NumberFieldKey answers 0 for a refused character, while the paste filter expects nullopt.
    // This translates between them, so pasted text obeys the same rule as typed keys.
    const auto filter = [](const std::string& text, int, char key) -> std::optional<char> {
        const char typed = NumberFieldKey(text, key, DecimalCount());
        return typed ? std::optional<char>(typed) : std::nullopt;
    };
    if (PasteThroughFilter(*field, *event, filter))
        return true;
    const QString typed = event->text();
    // Arrows, Backspace and shortcuts bring no single printable character and are left to the
    // field.
    if (typed.size() != 1 || !typed[0].isPrint())
        return false;
    QString rest = field->text();
    // Typing replaces the selected text, so the key is judged without it: with ".5" selected in
    // "12.5", a new "." is tested against "12".
    if (field->hasSelectedText())
        rest.remove(field->selectionStart(), field->selectedText().size());
    const char key = NumberFieldKey(rest.toStdString(), typed[0].toLatin1(), DecimalCount());
    // When the rule answers with a different character, that one is inserted in place of the typed
    // key, which is then swallowed.
    if (key != 0 && key != typed[0].toLatin1()) {
        field->insert(QString(QChar(key)));
        return true;
    }
    return key == 0;
}

void Teditelement::FieldRightClick(QLineEdit* field)
{
    const std::string fieldName = field->objectName().toStdString();
    // The code fields open the code-pattern editor on the selected element or board.
    if (fieldName == "Edit11" || fieldName == "Edit12") {
        TKastroObject* object = fieldName == "Edit11" ? static_cast<TKastroObject*>(esel) : dsel;
        if (object && DoEditCoSifra(*object))
            field->setText(QString::fromStdString(object->CleanSifra()));
        return;
    }
    // A thickness made of glued layers opens its window instead.
    if (fieldName == "Ddebedit") {
        const TProizvedenaDebljina* produced =
            dsel && dsel->HasCncSetupDaske() ? dsel->CncSetupDaske().ProizvedenaDebljina() : nullptr;
        const auto& open = ElementEditorHooks().ProducedThickness;
        // The layer window opens only for a read-only thickness with enabled layers, and only if
        // the program supplies the window.
        if (!field->isReadOnly() || !produced || !produced->Enabled() || !open)
            return;
        open(this, *dsel);
        setddata(dsel);
        Redraw();
        return;
    }
    if (fKlikFormula || !fFormulaForm)
        return;
    // These are the formula window's numbers for a board, listed here because a board field's tag
    // isn't the number that window expects.
    static const std::pair<const char*, int> boardFields[] = {
        {"xeditd", 0}, {"yeditd", 1}, {"zeditd", 2}, {"veditd", 3}, {"seditd", 4}, {"rxpos", 0},
        {"rypos", 1}, {"Kutdaske", 14}, {"ZkutD", 28}, {"Xkutd", 29}};
    for (const auto& [name, number] : boardFields)
        if (fieldName == name) {
            if (dsel)
                fFormulaForm->SetFOrmula(dsel, number);
            return;
        }
    const int tag = fTags[field];
    const bool elementField = (tag >= tagElementHeight && tag <= tagElementZ) || tag == tagElementAngleY ||
                              tag == tagElementAngleX || tag == tagElementAngleZ;
    if (elementField && esel)
        fFormulaForm->SetFOrmula(esel, tag);
}

// --- boxes and buttons of the panels ---

void Teditelement::OrientationChosen(int row)
{
    // Choosing the orientation the board already has does nothing, so it adds no undo step and
    // clears no formulas.
    if (!dsel || row < 0 || row > 2 || row == int(dsel->Smjer()))
        return;
    AddUndoStep();
    const TSmjerDaske before = dsel->Smjer();
    dsel->SetSmjer(TSmjerDaske(row));
    // The setter may leave the orientation as it was. The board's formulas are dropped only when
    // it really changed.
    if (dsel->Smjer() != before)
        dsel->ClearFormule();
    setddata(dsel);
    Redraw();
}

void Teditelement::BoardTypeChosen(int row)
{
    if (!dsel)
        return;
    // A row that can't be chosen puts the box back to the board's type. fFilling is raised
    // meanwhile because this is a refill and not a choice by the user.
    if (!BoardTypeRowUsable(row)) {
        fFilling = true;
        tipd->setCurrentIndex(BoardTypeRow(dsel->TipDaske()));
        fFilling = false;
        return;
    }
    AddUndoStep();
    // The row isn't the type: BoardTypeOfRow maps it, the opposite way to BoardTypeRow used when
    // the panel is filled.
    dsel->SetTipDaske(std::uint8_t(BoardTypeOfRow(row)));
    Redraw();
}

void Teditelement::ElementTypeChosen(int row)
{
    if (!esel)
        return;
    if (!ElementTypeRowUsable(row)) {
        setedata(esel);
        return;
    }
    AddUndoStep();
    // Here the row is cast straight to the type, so the box's rows must stay in the order of
    // TTipElementa.
    esel->SetTipElementa(TTipElementa(row));
}

void Teditelement::UkladaClicked(bool on)
{
    if (!dsel)
        return;
    AddUndoStep();
    // Clearing the tick takes the front type from the parent's opening plus one, so an opening of
    // 2 gives 3. A parent that isn't a TElementEx leaves the plain value, kFrontBoardType.
    if (on)
        dsel->FtipFronte = kInsetFrontType;
    else if (auto* front = dynamic_cast<TElementEx*>(dsel->ParentElement()))
        dsel->FtipFronte = std::uint8_t(front->GetOtvaranje() + 1);
    else
        dsel->FtipFronte = kFrontBoardType;
    // FtipFronte is written directly and not through a setter, so the board has to be marked as
    // changed here.
    dsel->SetChanged(true);
    Redraw();
}

// Removes formulas from the selected element or from the whole edited one. The question comes
// before the undo step, so Cancel leaves no trace.
void Teditelement::FxMinus(bool selected)
{
    TElement* element = selected ? esel : eedit;
    if (!element)
        return;
    const QString question = QString::fromStdString(TranslateText("Obriši formule") + " ?");
    if (QMessageBox::warning(this, windowTitle(), question, QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    AddUndoStep();
    selekcija->ClearFElm(*element);
    setedata(element);
}

// --- effect panel ---

void Teditelement::ShowEffect(Tefekt* effect)
{
    efsel = effect;
    HidePanels();
    if (!effect)
        return;
    fFilling = true;
    dbox->show();
    efektbox->show();
    const TEfektData& data = effect->Data();
    // Row 1 stands for Rez and row 0 for every other kind. RefreshEffectRows reads this box and
    // not the effect, so the box must be set before that call.
    Eftip->setCurrentIndex(effect->TipEfekta() == Rez ? 1 : 0);
    efSmjer->setCurrentIndex(data.Smjer <= 0 ? 0 : 1);
    // The values are floats but are shown as whole numbers, cut and not rounded: 2.7 appears as 2.
    Field("Pocedit")->setText(QString::number(int(data.Pocinje)));
    Field("endedit")->setText(QString::number(int(data.Zavrsava)));
    Field("dpe")->setText(QString::number(int(data.DubinaP)));
    Field("dke")->setText(QString::number(int(data.DubinaK)));
    Field("radedit")->setText(QString::number(int(data.radijus)));
    // Only positions 0 to 7 have a button; any other leaves the buttons as they were.
    if (effect->Polozaj() >= 0 && effect->Polozaj() < 8)
        EffectPositions[effect->Polozaj()]->setChecked(true);
    RefreshEffectRows();
    fFilling = false;
}

// Chooses the visible rows from the kind and from whether the position is odd. With row 0 chosen,
// position 3 shows the start row and position 2 hides it; with Rez the start row stays visible and
// the depth row needs an odd position.
void Teditelement::RefreshEffectRows()
{
    if (!efsel)
        return;
    const bool odd = efsel->Polozaj() % 2 == 1;
    const bool radius = Eftip->currentIndex() == 0;
    fEffectRadiusRow->setVisible(radius);
    efSmjer->setVisible(radius);
    fEffectStartRow->setVisible(radius ? odd : true);
    fEffectDepthRow->setVisible(!radius && odd);
}

void Teditelement::EffectNumberApplied(QLineEdit* field)
{
    if (!efsel || !field->isModified())
        return;
    field->setModified(false);
    bool ok = false;
    // Only whole numbers are read, so "2.5" is refused with the message and the panel is refilled.
    const int value = field->text().toInt(&ok);
    if (!ok) {
        ShowMessage("'" + field->text().toStdString() + "' is not a valid integer value");
        ShowEffect(efsel);
        return;
    }
    TEfektData data = efsel->Data();
    // The order of this array must match the tags from kEffectTagBase up, since the tag picks the
    // entry. The pointers lead into the local copy, so the effect is unchanged until SetData.
    float* values[] = {&data.Pocinje, &data.Zavrsava, &data.radijus, &data.DubinaP, &data.DubinaK};
    *values[fTags[field] - kEffectTagBase] = float(value);
    const int error = efsel->ProvjeriPocetak_i_Kraj(data);
    AddUndoStep();
    efsel->SetData(data);
    // After an error the panel is refilled from the effect, so it shows the values now held, and
    // the cursor goes back to the field at fault.
    if (error != 0) {
        ShowMessage(EFGetErrorString(error));
        ShowEffect(efsel);
        field->setFocus();
    }
    Redraw();
}

} // namespace kastro
