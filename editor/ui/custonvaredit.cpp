/*
 * Shows the fields of an editable variable list as rows of a property grid and carries edits
 * straight back into them. Rebuild makes a row per field and keeps the TEditVar pointer in the
 * row's Fdata, so the fields must live as long as the rows do. The grid's callbacks report text,
 * check and list changes; the handlers store the value in the field, bring the row in line and
 * then send the change notification. Closing passes through done, which refuses while a required
 * field is unfilled. The free functions set their options before the list, because setting the
 * list builds the rows.
 */
#include "editor/ui/custonvaredit.h"

#include "editor/ui/cvirtualpropertytree.h"

#include "foundation/editablevarlist.h"
#include "foundation/editvar.h"
#include "foundation/numtext.h"
#include "foundation/stringlist.h"
#include "foundation/textcase.h"
#include "foundation/translator.h"
#include "foundation/ui/hints.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>

namespace kastro {

TCustonVarEdit::TCustonVarEdit(QWidget* parent) : QDialog(parent)
{
    setObjectName("CustonVarEdit");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    topArea_ = new QWidget(this);
    topArea_->setObjectName("TopArea");
    new QVBoxLayout(topArea_);
    topArea_->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(topArea_);
    VTS = new TCVirtualPropertyTree(this);
    VTS->setObjectName("VTS");
    VTS->SetCaptionRatio(fRatio);
    layout->addWidget(VTS, 1);
    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    auto* panel = new QHBoxLayout(Panel1);
    panel->addStretch();
    Button1 = new QPushButton("OK", Panel1);
    Button1->setObjectName("Button1");
    Button1->setDefault(true);
    panel->addWidget(Button1);
    layout->addWidget(Panel1);
    Panel1->hide();
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    // The window sees Escape before the cell editors do.
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this, &QDialog::reject);
    // The grid has already changed the row (its text, fCheckValue or FComboIndex) when it calls
    // these; the handlers carry that change on to the TEditVar behind the row.
    VTS->OnNewText = [this](TPropertyDataBase& row, int, const std::string& text) { TextEntered(row, text); };
    VTS->OnCheckClick = [this](TCVirtualPropertyTree&, TPropertyDataBase& row) { CheckClicked(row); };
    VTS->OnComboChange = [this](TCVirtualPropertyTree&, TPropertyDataBase& row) { ListChosen(row); };
    resize(360, 300);
}

TCustonVarEdit::~TCustonVarEdit()
{
    FChangeNotify = nullptr;
    fEditableVarList = nullptr;
}

std::string TCustonVarEdit::Tr(const std::string& text) const
{
    // fTranslateFromUserPart picks the dictionary only while fAutoTranslate is on; otherwise the
    // text comes back as it is.
    if (!fAutoTranslate)
        return text;
    return fTranslateFromUserPart ? TranslatePartName(text) : TranslateText(text);
}

void TCustonVarEdit::SetEditableVarList(TEditableVarList* list)
{
    fEditableVarList = list;
    Rebuild();
}

void TCustonVarEdit::SetEditCategory(const std::string& category)
{
    fEditCategory = category;
    Rebuild();
}

// Rows are rebuilt from scratch, so row pointers and indexes taken earlier are void afterwards.
// Without a list the grid is only emptied.
void TCustonVarEdit::Rebuild()
{
    if (!fEditableVarList) {
        VTS->Clear();
        return;
    }
    for (int i = 0; i < fEditableVarList->Count(); ++i) {
        TEditVar* var = fEditableVarList->GetVar(i);
        // The filter compares the field's own category, not the translated one shown in the grid.
        if (!var || (!fEditCategory.empty() && !SameTextUtf8(var->Category(), fEditCategory)))
            continue;
        auto row = std::make_unique<TPropertyDataBase>(nullptr, var);
        FillRowFromVar(*row, *var);
        VTS->Fields.push_back(std::move(row));
    }
    // The grid takes the rows out of Fields and groups them by FCategory, which FillRowFromVar
    // must therefore have set before.
    VTS->RefreshFields();
    SetHeaderRatio(fRatio);
    // Self-sizing only shrinks the window: at height 300, rows of 120 pixels give 170, while rows
    // of 400 leave it at 300.
    if (fSelfSize)
        resize(width(), std::min(height(), getVtsHeight() + 50));
}

// Copies the field's state into the row, both for a new row and for UpdateTree, so it must give
// the same result when run again on a filled row.
void TCustonVarEdit::FillRowFromVar(TPropertyDataBase& row, TEditVar& var) const
{
    row.Fdata = &var;
    row.FpropertyName = Tr(var.Caption());
    row.Fcolor = std::uint32_t(var.Color());
    row.FReadOnly = var.ReadOnly();
    row.Frequired = var.Required();
    row.Fvisible = var.Visible();
    row.FDataType = TDataType(var.VarDataType());
    row.FCategory = Tr(var.Category());
    row.Fvalue = var.VarValue();
    row.fHint = Tr(var.Hint());
    // The row refers to the field itself, and the handler gets the field in place of the widget
    // the grid passes. FOnclick is looked up at the click, so one assigned later still works.
    row.FOnclick = [&var](void*) {
        if (var.FOnclick)
            var.FOnclick(&var);
    };
    const StringList* values = var.ValuesList();
    if (row.FDataType == dtCombo && values) {
        row.SetOwnPicklist(true);
        row.PickList()->Clear();
        for (int i = 0; i < values->Count(); ++i) {
            row.PickList()->Add(Tr(values->Name(i)));
            // The row shows the translated name while the field holds the value behind it. With
            // "Low=1" and "High=2", a field value of 2 shows the text for High and sets
            // FComboIndex to 1. Without a match the raw value stays visible; with equal values the
            // last match wins.
            if (values->ValueFromIndex(i) == var.VarValue()) {
                row.Fvalue = (*row.PickList())[i];
                row.FComboIndex = i;
            }
        }
    } else if (row.FDataType == dtCheck && values) {
        row.SetOwnPicklist(true);
        row.SetPickList(const_cast<StringList*>(values));
        long long state = 0;
        // The stored number picks the shown text: with the entries No and Yes, "1" shows Yes. A
        // value that is no number or lies outside the list stays as it is.
        if (TextToInt(var.VarValue(), state) && state >= 0 && state < values->Count())
            row.Fvalue = (*values)[int(state)];
        row.fCheckValue = var.VarValue() == "1";
    }
}

// Refills the existing rows in place, without grouping them anew. Category rows are passed over,
// having no field behind them.
void TCustonVarEdit::UpdateTree()
{
    for (TPropertyDataBase* row : VTS->AllRows())
        if (!VTS->IsCategory(row) && row->Fdata)
            FillRowFromVar(*row, *static_cast<TEditVar*>(row->Fdata));
    // The rows were changed behind the model, which sends no change signal, so the repaint is
    // asked for here.
    VTS->viewport()->update();
}

void TCustonVarEdit::Changed()
{
    if (FChangeNotify)
        FChangeNotify();
}

void TCustonVarEdit::TextEntered(TPropertyDataBase& row, const std::string& text)
{
    auto* var = static_cast<TEditVar*>(row.Fdata);
    // An editor also commits when it closes unchanged; stopping here keeps that from sending a
    // change notification.
    if (!var || text == var->VarValue())
        return;
    var->SetVarValue(text);
    // The field may keep something other than the text given, so the row takes the value back from
    // it. If 25 is typed and the field keeps 10, the row shows 10 and the hint below names the
    // limits.
    row.Fvalue = var->VarValue();
    if (var->VarValue() != text && (row.FDataType == dtInteger || row.FDataType == dtExtended)) {
        char limits[96];
        std::snprintf(limits, sizeof limits, "\n Min: %.2f\n Max: %.2f", var->MinValue(), var->MaxValue());
        HintBelow(row, TranslateText("Upisana vrijednost mora biti u granicama:") + limits);
    }
    VTS->RepaintRow(&row);
    Changed();
}

void TCustonVarEdit::CheckClicked(TPropertyDataBase& row)
{
    auto* var = static_cast<TEditVar*>(row.Fdata);
    if (!var)
        return;
    // The field stores "1" or "0"; the entry of the pick list at that position is only the text
    // shown.
    const int state = row.fCheckValue ? 1 : 0;
    if (StringList* pick = row.PickList(); pick && pick->Count() > state)
        row.Fvalue = (*pick)[state];
    var->SetVarValue(state ? "1" : "0");
    Changed();
}

void TCustonVarEdit::ListChosen(TPropertyDataBase& row)
{
    auto* var = static_cast<TEditVar*>(row.Fdata);
    // The index is checked against the field's own list, since PostaviIndex works on that and not
    // on the row's translated pick list.
    if (!var || !var->ValuesList() || row.FComboIndex < 0 || row.FComboIndex >= var->ValuesList()->Count())
        return;
    var->PostaviIndex(row.FComboIndex);
    if (StringList* pick = row.PickList(); pick && row.FComboIndex < pick->Count())
        row.Fvalue = (*pick)[row.FComboIndex];
    // Italic marks a field for which IsValuesEQ is false; only that style bit changes, the others
    // are kept.
    row.fFontStyles = var->IsValuesEQ() ? (row.fFontStyles & ~fsItalic) : (row.fFontStyles | fsItalic);
    VTS->RepaintRow(&row);
    Changed();
}

void TCustonVarEdit::HintBelow(const TPropertyDataBase& row, const std::string& text)
{
    // The hint appears one pixel below the value cell. The cell rectangle is relative to the
    // viewport and has to be mapped to the screen.
    const QRect cell = VTS->CellRect(&row, 1);
    const QPoint at = VTS->viewport()->mapToGlobal(cell.bottomLeft() + QPoint(0, 1));
    TTimedHint::DoHint(this, QString::fromStdString(text), at.x(), at.y());
}

bool TCustonVarEdit::CheckRequiredFields()
{
    if (!fEditableVarList)
        return true;
    // Despite its name, the call gives the index of a field still to be filled, and a negative
    // number when there is none.
    const int missing = fEditableVarList->RequiredFieldFilled();
    if (missing < 0)
        return true;
    const TEditVar* var = fEditableVarList->GetVar(missing);
    for (TPropertyDataBase* row : VTS->AllRows())
        if (row->Fdata == var && !VTS->IsCategory(row)) {
            VTS->FocusRow(row);
            VTS->EditRow(row);
            HintBelow(*row, TranslateText("Popuni obavezna polja (označena sa * )"));
            break;
        }
    return false;
}

// Accepting and rejecting both end here, so OK and Escape alike leave the window open until the
// required fields are filled.
void TCustonVarEdit::done(int result)
{
    if (CheckRequiredFields())
        QDialog::done(result);
}

void TCustonVarEdit::ShowOKButton(bool show)
{
    // isHidden tells the panel's own setting even before the window is shown, when isVisible would
    // still be false. Returning early keeps a repeated call from changing the height twice.
    if (Panel1->isHidden() == !show)
        return;
    const int panel = Panel1->sizeHint().height();
    Panel1->setVisible(show);
    resize(width(), height() + (show ? panel : -panel));
}

bool TCustonVarEdit::MoveToNextVar()
{
    // Past the last row of a category the sibling index is invalid, RowAt gives null and the
    // editor stays where it is.
    const QModelIndex next = VTS->currentIndex().siblingAtColumn(0).sibling(VTS->currentIndex().row() + 1, 0);
    if (TPropertyDataBase* row = VTS->RowAt(next)) {
        VTS->FocusRow(row);
        VTS->EditRow(row);
    }
    return false;
}

void TCustonVarEdit::SetSelectedValue(const std::string& text)
{
    TPropertyDataBase* row = VTS->FocusedRow();
    // A field found here implies a focused row, so row needs no null check of its own below.
    TEditVar* var = SelectedVar();
    if (!var)
        return;
    var->SetVarValue(text);
    row->Fvalue = text;
    VTS->RepaintRow(row);
    Changed();
}

TEditVar* TCustonVarEdit::SelectedVar() const
{
    TPropertyDataBase* row = VTS->FocusedRow();
    return row && !VTS->IsCategory(row) ? static_cast<TEditVar*>(row->Fdata) : nullptr;
}

int TCustonVarEdit::getVtsHeight() const
{
    return VTS->RowsHeight() + 2 * VTS->frameWidth();
}

void TCustonVarEdit::SetHeaderRatio(float ratio)
{
    fRatio = ratio;
    VTS->SetCaptionRatio(ratio);
}

void DoEditVarlist(TEditableVarList* list, bool translate)
{
    if (!list)
        return;
    TCustonVarEdit form;
    form.fAutoTranslate = translate;
    form.SetSelfSize(true);
    // Done before the list is set, so that the self-sizing in Rebuild starts from the height that
    // includes the panel.
    form.ShowOKButton(true);
    form.SetEditableVarList(list);
    form.exec();
}

void DoEditVarCategory(TEditableVarList* list, const std::string& category)
{
    if (!list)
        return;
    TCustonVarEdit form;
    form.fAutoTranslate = false;
    form.SetSelfSize(true);
    form.ShowOKButton(true);
    form.setWindowTitle(QString::fromStdString(category));
    // Set while the window has no list yet, this only clears the grid; the rows are then built
    // once, already filtered.
    form.SetEditCategory(category);
    form.SetEditableVarList(list);
    form.exec();
}

void DoEditVarijable(Tvarijable& vars, const std::string& category)
{
    auto list = CreateEditableVarList(vars, category, "", false);
    if (!list)
        return;
    DoEditVarlist(list.get(), false);
    // Edits reach the list as they are made, so the lines are written back however the window was
    // closed.
    vars.Lines = list->getNameValueList(category).Lines();
}

TCustonVarEdit* ShowVarEditParented(TEditableVarList* list, QWidget* parent, bool translate)
{
    auto* form = new TCustonVarEdit(parent);
    // Takes away the dialog's window type so that the form can sit inside the parent's layout.
    form->setWindowFlags(Qt::Widget);
    form->fAutoTranslate = translate;
    form->SetSelfSize(false);
    if (parent) {
        if (!parent->layout())
            new QVBoxLayout(parent);
        parent->layout()->setContentsMargins(0, 0, 0, 0);
        parent->layout()->addWidget(form);
    }
    // The parent, when given, owns the form; without one the caller has to delete it.
    form->SetEditableVarList(list);
    form->show();
    return form;
}

} // namespace kastro
