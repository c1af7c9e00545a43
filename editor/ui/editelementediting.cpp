// The element editor's editing commands: delete, the tree-order bar, inserting into
// picked bounds, the kind boxes and flags of the element and board boxes, clearing
// board formulas, the front, remark and anchor pop-ups, the lamps, the drawing of
// selected tree nodes and the side panel's width.

#include "editor/ui/editelement.h"

#include "editor/clickcommands.h"
#include "editor/openingpicks.h"
#include "editor/treeorder.h"
#include "editor/ui/anchoreditform.h"
#include "editor/ui/daskafrontaeditform.h"
#include "editor/ui/daskaprimjerbaeditform.h"
#include "foundation/settings.h"
#include "foundation/tinteger.h"
#include "foundation/translator.h"
#include "foundation/ui/hints.h"
#include "foundation/ui/selectednodedelegate.h"
#include "foundation/undo.h"
#include "foundation/useralerts.h"
#include "model/daska.h"
#include "model/efekt.h"
#include "model/element.h"
#include "model/innerbox.h"
#include "model/selection.h"
#include "render/ui/glpanel12.h"
#include "scene/lamps.h"
#include "scene/ui/gridstep.h"
#include "scene/scenetools.h"
#include "model/mainwindowservices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QMessageBox>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

namespace kastro {

namespace {

// Builds the editor's command buttons and binds them, with the kind boxes and flags, to handlers
// that work on the shared selection, the open element and the selected element or board. The
// builders add to the layouts of the pages and boxes unchecked, so those layouts must exist first.
// Buttons of one family share a handler and differ by an integer tag. An insert command moves
// nothing here: it clears the bounds, remembers the object and sets the state from which picking
// goes on.
int KindId(const QComboBox* box)
{
    return box->currentData().toInt();
}

} // namespace

void Teditelement::BuildEditingCommands(QWidget* page)
{
    QToolButton* remove = AddButton(page, "ToolButton49", "Obriši");
    QToolButton* align = AddButton(page, "ToolButton62", "Poravnaj");
    QToolButton* step = AddButton(page, "acPromjeniPomak", "Promjeni pomak");
    connect(remove, &QToolButton::clicked, this, [this] { ToolButton49Click(); });
    // The grid step of selection moves; a cancelled or zero answer keeps the old one.
    connect(step, &QToolButton::clicked, this, [this] {
        if (const int value = TForm9::GetSnap(this, MoveStep); value != 0)
            MoveStep = value;
    });
    connect(align, &QToolButton::clicked, this, [] {
        if (const auto& show = MainWindowServices().AlignTool)
            show();
    });
    static const std::pair<const char*, const char*> inserts[] = {
        {"ToolButton85", "Ubaci u otvor"}, {"ToolButton3", "Ubaci lijevo"}, {"ToolButton70", "Ubaci dolje"},
        {"ToolButton73", "Ubaci lijevo-desno"}, {"ToolButton76", "Ubaci dolje-gore"}};
    // Tags follow the order of the table, from 100 for "ToolButton85" to 104 for "ToolButton76",
    // so a row added in the middle changes what FirstPickState and BoundPrompt are given for the
    // rows after it.
    int tag = 100;
    for (const auto& [name, text] : inserts) {
        QToolButton* button = AddButton(page, name, text);
        button->setProperty("Tag", tag);
        // The tag is captured by value; a reference would point to a local that has ended by the
        // time of the press.
        connect(button, &QToolButton::clicked, this, [this, tag] { ToolButton3Click(tag); });
        ++tag;
    }
}

void Teditelement::BuildTreeBar(QWidget* parent)
{
    auto* bar = new QWidget(parent);
    bar->setObjectName("ToolBar9");
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    // The position in this table is the tag, 0 for "tbMoveToTop" up to 5 for "tbMoveToBottom".
    // tbMoveToTopClick compares it with tbMakeCopy and tbDelete, so the order here must stay in
    // step with those constants.
    static const std::pair<const char*, const char*> buttons[6] = {
        {"tbMoveToTop", "⤒"}, {"tbUpOne", "↑"}, {"tbMakeCopy", "+"}, {"tbDelete", "×"}, {"tbDownOne", "↓"},
        {"tbMoveToBottom", "⤓"}};
    for (int tag = 0; tag < 6; ++tag) {
        QToolButton* button = AddButton(bar, buttons[tag].first, buttons[tag].second);
        button->setProperty("Tag", tag);
        connect(button, &QToolButton::clicked, this, [this, tag] { tbMoveToTopClick(tag); });
    }
    row->addStretch(1);
    parent->layout()->addWidget(bar);
    // Selected nodes are drawn bold in the program's blue.
    TreeView1->setItemDelegate(new TSelectedNodeDelegate(TreeView1, TSelectedNodeDelegate::TSelectionLook::Kept));
}

void Teditelement::BuildBoardBoxCommands()
{
    DaskaToolBar = new QWidget(dbox);
    DaskaToolBar->setObjectName("DaskaToolBar");
    auto* row = new QHBoxLayout(DaskaToolBar);
    row->setContentsMargins(0, 0, 0, 0);
    QToolButton* clear = AddButton(DaskaToolBar, "acClearDaskaFormula", "Obriši formule");
    QToolButton* front = AddButton(DaskaToolBar, "acFrontaForm", "Fronta");
    QToolButton* remark = AddButton(DaskaToolBar, "ToolButton36", "Promjedba");
    QToolButton* anchors = AddButton(DaskaToolBar, "acAnchorForm", "Sidra");
    static_cast<QGridLayout*>(dbox->layout())->addWidget(DaskaToolBar, 100, 0, 1, 6);
    QToolButton* elementAnchors = AddButton(nullptr, "acAnchorFormElement", "Sidra");
    elementAnchors->setParent(ebox);
    static_cast<QGridLayout*>(ebox->layout())->addWidget(elementAnchors, 100, 0);
    QToolButton* lamps = AddButton(nullptr, "acElementLight", "Rasvjeta");
    QWidget* basic = TabSheet1;
    lamps->setParent(basic);
    // Goes in before the last item of the page's row: with five items the index is 4, and the last
    // one stays last.
    static_cast<QHBoxLayout*>(basic->layout())->insertWidget(basic->layout()->count() - 1, lamps);

    connect(clear, &QToolButton::clicked, this, [this] {
        const QString question = QString::fromStdString(TranslateText("Obriši formule") + " ?");
        if (QMessageBox::warning(this, windowTitle(), question, QMessageBox::Ok | QMessageBox::Cancel) !=
            QMessageBox::Ok)
            return;
        // Stored only after the question is confirmed, so cancelling leaves no undo step behind.
        AddUndoStep();
        selekcija->ClearFDaska(nullptr);
        if (dsel)
            setddata(dsel);
    });
    connect(front, &QToolButton::clicked, this, [this] {
        // One board with TipDaske 1 anywhere in the selection is enough to open the pop-up, which
        // then gets the whole selection and not just that board.
        bool frontBoard = false;
        for (TKastroObject* object : selekcija->Items())
            if (auto* board = dynamic_cast<Tdaska*>(object); board && board->TipDaske() == 1)
                frontBoard = true;
        if (!frontBoard)
            return;
        auto* popup = new TDaskaFrontaEditForm(this);
        popup->fSelected = selekcija->Items();
        popup->PopUp(DaskaToolBar->mapToGlobal(QPoint(16, 0)), [this](TDaskaFrontaEditForm&) { Redraw(); });
    });
    connect(remark, &QToolButton::clicked, this, [this] { ToolButton36Click(); });
    auto showAnchors = [this] {
        // Created on the first press and then shared by both anchor buttons. The form gets the
        // address of the selection's list, not a snapshot, so the selection object must stay the
        // same for as long as the form is used.
        if (!fAnchorEditForm) {
            auto* form = new TAnchorEditForm(this);
            form->setWindowFlag(Qt::Tool);
            form->SetSelectList(&selekcija->Items());
            form->SetObservable(selekcija.get());
            fAnchorEditForm = form;
        }
        fAnchorEditForm->show();
        static_cast<TAnchorEditForm*>(fAnchorEditForm)->UpdateForm();
    };
    connect(anchors, &QToolButton::clicked, this, showAnchors);
    connect(elementAnchors, &QToolButton::clicked, this, showAnchors);
    connect(lamps, &QToolButton::clicked, this, [this] {
        if (!eedit || !HasLamp(*eedit))
            return;
        if (const auto& edit = SceneToolWindows().EditLamps)
            edit({eedit}, [this] { Redraw(); });
    });
    // The activated signal comes only from a user's choice, so setting the box's index from code
    // changes no element and stores no undo step.
    connect(EVrstaCombo, &QComboBox::activated, this, [this] {
        if (!esel)
            return;
        AddUndoStep();
        esel->SetVrsta(KindId(EVrstaCombo));
    });
    connect(DVrstaCombo, &QComboBox::activated, this, [this] {
        // Choosing the kind the board already has also raises activated; returning here saves an
        // undo step and a recalculation for no change.
        if (!dsel || dsel->Vrsta() == KindId(DVrstaCombo))
            return;
        AddUndoStep();
        dsel->SetVrsta(KindId(DVrstaCombo));
        eedit->RecalcFromTop();
    });
    connect(RArtiklCheckBox, &QCheckBox::clicked, this, [this](bool on) {
        if (dsel)
            dsel->SetArtikl(on);
    });
    connect(CheckBox10, &QCheckBox::clicked, this, [this](bool on) {
        if (!dsel)
            return;
        dsel->FZanemariGod = on;
        CheckBox3->setEnabled(!on);
    });
}

// --- delete and order ---

void Teditelement::ToolButton49Click()
{
    // A missing or locked element is turned away before a step is stored or a pick ended. Past
    // this check the undo step has to come first, while the selected objects still exist.
    if (!eedit || eedit->Locked)
        return;
    AddUndoStep();
    // A deleted board may be a bound picked so far.
    EndBoundPicks();
    selekcija->DeleteProc(nullptr, this, true);
    Select(false, nullptr);
    RefreshOtherWindows();
    Redraw();
}

// Runs the six buttons of the tree bar. Copy and delete have branches of their own; the other tags
// go on to ReorderChildren, which takes the tag as the move to make.
void Teditelement::tbMoveToTopClick(int tag)
{
    if (!eedit || eedit->Locked || selekcija->Count() == 0)
        return;
    if (tag == tbMakeCopy) {
        AddUndoStep();
        selekcija->CloneProc(nullptr, this);
        settree(eedit);
        RefreshOtherWindows();
        Redraw();
        return;
    }
    if (tag == tbDelete) {
        // Stores its own undo step, so none is added here; a second one would make undoing a
        // delete take two steps.
        ToolButton49Click();
        return;
    }
    ReorderChildren(*eedit, selekcija->Items(), tag);
    settree(eedit);
    TreeView1->expandAll();
    Redraw();
}

// --- insert between picked bounds ---

void Teditelement::ToolButton3Click(int tag)
{
    // Exactly one object can be inserted: with none or two selected the message appears and a pick
    // already under way is left as it was.
    if (selekcija->Count() != 1) {
        ShowMessage(TranslateText("Prvo odaberi objekt !!!"));
        return;
    }
    // Bounds left from an earlier command would otherwise be carried into this one.
    MinMaxObj.Left = MinMaxObj.Right = MinMaxObj.Bottom = MinMaxObj.Top = nullptr;
    ObjForFormula = selekcija->Items().front();
    InsertPickKind = tag;
    GLPanel121->setCursor(Qt::PointingHandCursor);
    // Set before the prompt, which is worded from this state and the tag.
    EditCommandState = FirstPickState(tag);
    MHint->SetText(QString::fromStdString(BoundPrompt(EditCommandState, tag)));
    MHint->SetVisible(true);
}

// --- pop-ups ---

void Teditelement::ToolButton36Click()
{
    auto* popup = new TDaskaPrimjerbaEditForm(this);
    popup->fSelected = selekcija->Items();
    popup->PopUp(DaskaToolBar->mapToGlobal(QPoint(0, 16)));
}

void Teditelement::Panel2Resize(int width)
{
    // A resize that comes while there is no settings object is ignored.
    if (WConfig)
        WConfig->EditorSidePanelWidth = width;
}

} // namespace kastro
