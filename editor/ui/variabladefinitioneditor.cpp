/*
 * Builds a property grid over one TEditVar and writes each edit straight into it.
 * MakeDefinitionEditor picks the class for the variable's type and hands the variable over through
 * SetVarijabla, which fills the rows. Grid callbacks then lead to NewText, ListChosen or
 * CheckChanged, which find the field to change by the row's Ftag. The derived classes add their
 * rows after the nine common ones and handle text for those rows themselves, passing the rest to
 * the base. Closing goes through done, which asks CanClose first.
 */
#include "editor/ui/variabladefinitioneditor.h"

#include "editor/ui/cvirtualpropertytree.h"
#include "editor/ui/namevaluelusteditform.h"
#include "editor/ui/vartypeicons.h"

#include "foundation/editvar.h"
#include "foundation/numtext.h"
#include "foundation/stringlist.h"
#include "foundation/textcase.h"
#include "foundation/translator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kastro {

namespace {

// The value is the row's Ftag and also its index in fPropVisible, so the order matters. The two
// extra rows (9 and 10) mean something different in each derived class: limits, the list, or the
// two state texts.
enum DefinitionRow { rowNaziv, rowVidljiv, rowTip, rowCaption, rowKategorija, rowHint, rowBoja, rowReadOnly,
                     rowRequired, rowExtra1, rowExtra2 };

// Rounds to the nearest whole number; text that is not a number gives 0.
int DefinitionInteger(const std::string& text)
{
    double value = 0;
    return TextToFloat(text, value) ? int(std::lround(value)) : 0;
}

} // namespace

// Indexed by the variable's data type, so the order must follow TVarDataType.
const std::array<const char*, 9>& VarTypeCategoryNames()
{
    static const std::array<const char*, 9> names = {"ReadOnly", "Integer", "Text", "List", "Color",
                                                     "Decimal",  "Event",   "Date", "Check"};
    return names;
}

TVariablaDefinitionEditor::TVariablaDefinitionEditor(QWidget* parent) : QDialog(parent)
{
    setObjectName("VariablaDefinitionEditor");
    // The flags are read as rows are added, so a caller that hides rows must change them before
    // SetVarijabla.
    fPropVisible.fill(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    VTS = new TCVirtualPropertyTree(this);
    VTS->setObjectName("VTS");
    VTS->SetCaptionRatio(0.5f);
    column->addWidget(VTS, 1);
    auto* bottom = new QHBoxLayout;
    imgType = new QLabel(this);
    imgType->setObjectName("imgType");
    imgType->setFixedSize(16, 16);
    bottom->addWidget(imgType);
    bottom->addStretch();
    btnOK = new QPushButton("OK", this);
    btnOK->setObjectName("btnOK");
    // With default and auto-default off, Enter pressed in the dialog does not click OK and close
    // the window.
    btnOK->setDefault(false);
    btnOK->setAutoDefault(false);
    bottom->addWidget(btnOK);
    column->addLayout(bottom);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    // The lambda calls the virtual NewText, so a derived class sees the text of every row first.
    VTS->OnNewText = [this](TPropertyDataBase& row, int, const std::string& text) { NewText(row, text); };
    VTS->OnCheckClick = [this](TCVirtualPropertyTree&, TPropertyDataBase& row) { CheckChanged(row); };
    VTS->OnComboChange = [this](TCVirtualPropertyTree&, TPropertyDataBase& row) { ListChosen(row); };
    fNo = TranslateText("Ne");
    fYes = TranslateText("Da");
    resize(300, 330);
}

TVariablaDefinitionEditor::~TVariablaDefinitionEditor()
{
    // The grid is a child widget and is deleted only later, by the QWidget destructor. Clearing it
    // here drops the rows, which hold pointers to the variable and callbacks into this window,
    // while the window's own members still exist.
    VTS->Clear();
}

// Kept apart from the constructor because FillFields is virtual: called during base construction
// it would not reach the derived version, and the extra rows would be absent. The variable is not
// owned and must outlive the window's use of it.
void TVariablaDefinitionEditor::SetVarijabla(TEditVar* variable)
{
    Fvarijabla = variable;
    if (variable) {
        imgType->setPixmap(VarTypeIcon(variable->VarDataType()));
        FillFields();
    }
}

// Needs Fvarijabla set, since the category comes from its type. The grid owns the row; the
// returned pointer is for further setup and stays good only while the grid keeps that row.
TPropertyDataBase* TVariablaDefinitionEditor::AddRow(int index, const std::string& caption, TDataType type,
                                                     const std::string& value)
{
    auto row = std::make_unique<TPropertyDataBase>(nullptr, Fvarijabla);
    row->Ftag = index;
    row->FpropertyName = caption;
    row->FDataType = type;
    row->Fvalue = value;
    row->FCategory = VarTypeCategoryNames()[Fvarijabla->VarDataType()];
    // An index beyond the flags is shown: with ten flags that is rowExtra2, index 10.
    row->Fvisible = index < int(fPropVisible.size()) ? fPropVisible[index] : true;
    if (type == dtCheck) {
        row->SetOwnPicklist(true);
        // No stands at 0 and yes at 1, matching the false and true of fCheckValue.
        row->PickList()->SetLines({fNo, fYes});
    }
    TPropertyDataBase* added = row.get();
    VTS->Fields.push_back(std::move(row));
    return added;
}

void TVariablaDefinitionEditor::FillVTS()
{
    TEditVar& var = *Fvarijabla;
    AddRow(rowNaziv, TranslateText("Naziv"), dtString, var.VarName());
    SetCheck(AddRow(rowVidljiv, TranslateText("Vidljiv"), dtCheck, ""), var.Visible());
    TPropertyDataBase* tip = AddRow(rowTip, TranslateText("Tip"), dtCombo, "");
    tip->SetOwnPicklist(true);
    // The position in this list is the number stored as the variable's Tip, so a new kind belongs
    // at the end; inserting one earlier would change the meaning of stored values.
    for (const char* kind : {"Normalno", "Dostupno u projektu", "Dostupno u završnom prozoru", "Sakriveno"})
        tip->PickList()->Add(TranslateText(kind));
    tip->FComboIndex = var.Tip();
    // A stored number outside the list leaves the row's text empty instead of reading past the
    // end.
    if (var.Tip() >= 0 && var.Tip() < tip->PickList()->Count())
        tip->Fvalue = (*tip->PickList())[var.Tip()];
    AddRow(rowCaption, "Caption", dtString, var.Caption());
    AddRow(rowKategorija, TranslateText("Kategorija"), dtString, var.Category());
    AddRow(rowHint, "Hint", dtString, var.Hint());
    AddRow(rowBoja, TranslateText("Boja"), dtColor, std::to_string(var.Color()));
    // Both rows are remembered because CheckChanged has to untick one when the other is ticked.
    PropreadOnly = AddRow(rowReadOnly, TranslateText("Samo za čitanje"), dtCheck, "");
    SetCheck(PropreadOnly, var.ReadOnly());
    PropRequired = AddRow(rowRequired, TranslateText("Obavezan unos"), dtCheck, "");
    SetCheck(PropRequired, var.Required());
}

// Keeps the flag and the shown text in step; it touches the row alone, not the variable.
void TVariablaDefinitionEditor::SetCheck(TPropertyDataBase* row, bool on)
{
    row->fCheckValue = on;
    row->Fvalue = on ? fYes : fNo;
}

// Overrides call FillVTS, not this method, so that their own rows are in place before the grid is
// refreshed.
void TVariablaDefinitionEditor::FillFields()
{
    FillVTS();
    VTS->RefreshFields();
}

void TVariablaDefinitionEditor::NewText(TPropertyDataBase& row, const std::string& text)
{
    if (!Fvarijabla)
        return;
    TEditVar& var = *Fvarijabla;
    switch (row.Ftag) {
    case rowNaziv:
        var.SetVarName(text);
        // Read back from the variable, so the row shows the name as it is now held there.
        row.Fvalue = var.VarName();
        break;
    case rowCaption:
        var.SetCaption(text);
        row.Fvalue = text;
        break;
    case rowKategorija:
        // Categories are kept in upper case, so the row shows the converted text and not what was
        // typed.
        var.SetCategory(UpperUtf8(text));
        row.Fvalue = var.Category();
        break;
    case rowHint:
        var.SetHint(text);
        row.Fvalue = text;
        break;
    case rowBoja:
        var.SetColor(DefinitionInteger(text));
        row.Fvalue = std::to_string(var.Color());
        break;
    default:
        return;
    }
    VTS->RepaintRow(&row);
}

// Only the kind row is handled here; a choice outside the pick list is ignored and leaves the
// variable as it was.
void TVariablaDefinitionEditor::ListChosen(TPropertyDataBase& row)
{
    if (!Fvarijabla || row.Ftag != rowTip || !row.PickList() || row.FComboIndex < 0 ||
        row.FComboIndex >= row.PickList()->Count())
        return;
    Fvarijabla->SetTip(row.FComboIndex);
    row.Fvalue = (*row.PickList())[row.FComboIndex];
}

void TVariablaDefinitionEditor::CheckChanged(TPropertyDataBase& row)
{
    if (!Fvarijabla)
        return;
    TEditVar& var = *Fvarijabla;
    // The flag has already changed when this runs; the call brings the yes or no text into line
    // with it.
    SetCheck(&row, row.fCheckValue);
    if (row.Ftag == rowVidljiv) {
        var.SetVisible(row.fCheckValue);
    } else if (row.Ftag == rowReadOnly) {
        var.SetReadOnly(row.fCheckValue);
        // Read-only and required exclude each other. Ticking one clears the other in the variable
        // and in its row; unticking one leaves the other alone, so both may be off.
        if (row.fCheckValue) {
            var.SetRequired(false);
            SetCheck(PropRequired, false);
            VTS->RepaintRow(PropRequired);
        }
    } else if (row.Ftag == rowRequired) {
        var.SetRequired(row.fCheckValue);
        if (row.fCheckValue) {
            var.SetReadOnly(false);
            SetCheck(PropreadOnly, false);
            VTS->RepaintRow(PropreadOnly);
        }
    }
}

bool TVariablaDefinitionEditor::CanClose()
{
    // A variable without a name is one that no line of the list can name.
    return Fvarijabla && !TrimBlanks(Fvarijabla->VarName()).empty();
}

// Accepting and rejecting both pass through here, so the check holds for Cancel as well: edits are
// already in the variable and there is nothing to roll back. Without a variable the window closes
// freely.
void TVariablaDefinitionEditor::done(int result)
{
    if (Fvarijabla && !CanClose()) {
        VTS->setFocus();
        return;
    }
    QDialog::done(result);
}

TVariablaNumberForm::TVariablaNumberForm(bool decimal, QWidget* parent)
    : TVariablaDefinitionEditor(parent), fDecimal(decimal)
{
    setObjectName(decimal ? "VariablaExtendedForm" : "VariablaIntegerForm");
    FpropCount = 11;
}

// Whole-number limits are rounded for display, so 9.6 is shown as 10 in the integer form.
std::string TVariablaNumberForm::LimitText(double value) const
{
    return fDecimal ? FloatToText(value) : std::to_string(std::lround(value));
}

void TVariablaNumberForm::FillFields()
{
    FillVTS();
    const TDataType type = fDecimal ? dtExtended : dtInteger;
    AddRow(rowExtra1, "Min", type, LimitText(Fvarijabla->MinValue()));
    AddRow(rowExtra2, "Max", type, LimitText(Fvarijabla->MaxValue()));
    Grid()->RefreshFields();
}

// A limit is stored even when it contradicts the other one, so the two can be typed in either
// order; CanClose refuses the pair later if it still conflicts.
void TVariablaNumberForm::NewText(TPropertyDataBase& row, const std::string& text)
{
    if (row.Ftag != rowExtra1 && row.Ftag != rowExtra2) {
        TVariablaDefinitionEditor::NewText(row, text);
        return;
    }
    double value = 0;
    TextToFloat(text, value);
    if (!fDecimal)
        value = std::lround(value);
    if (row.Ftag == rowExtra1)
        Fvarijabla->SetMinValue(value);
    else
        Fvarijabla->SetMaxValue(value);
    row.Fvalue = text;
    // With Min 10, a Max of 5 gives the edited row colour 255; a Max of 20 gives it 0.
    row.Fcolor = Fvarijabla->MinValue() > Fvarijabla->MaxValue() ? 255 : 0;
    Grid()->RepaintRow(&row);
}

// Besides checking, this rewrites the variable's value to fit the limits. With limits 10 and 50, a
// value of 72 becomes 50, and text that is no number counts as 0 and becomes 10.
bool TVariablaNumberForm::CanClose()
{
    // Must come before the clamp, because std::clamp is undefined when the lower limit exceeds the
    // upper.
    if (!TVariablaDefinitionEditor::CanClose() || Fvarijabla->MaxValue() < Fvarijabla->MinValue())
        return false;
    double value = 0;
    if (!TextToFloat(Fvarijabla->VarValue(), value))
        value = 0;
    if (!fDecimal)
        value = std::lround(value);
    value = std::clamp(value, Fvarijabla->MinValue(), Fvarijabla->MaxValue());
    Fvarijabla->SetVarValue(fDecimal ? FloatToText(value) : std::to_string(std::lround(value)));
    return true;
}

TVariablaComboForm::TVariablaComboForm(QWidget* parent) : TVariablaDefinitionEditor(parent)
{
    setObjectName("VariablaComboForm");
    FpropCount = 10;
}

void TVariablaComboForm::FillFields()
{
    FillVTS();
    // EditList and the row's text read the list without a null check, so a variable that has none
    // gets an empty one here.
    if (!Fvarijabla->ValuesList())
        Fvarijabla->SetValuesList(std::make_unique<StringList>());
    propList_ = AddRow(rowExtra1, TranslateText("Lista"), dtButton, Fvarijabla->ValuesList()->CommaText());
    propList_->FOnclick = [this](void*) { EditList(); };
    Grid()->RefreshFields();
}

void TVariablaComboForm::EditList()
{
    TNameValueLustEditForm editor(this);
    // Opens beside this window, level with its top, so the grid stays in view.
    editor.move(frameGeometry().right() + 1, frameGeometry().top());
    editor.SetLines(Fvarijabla->ValuesList()->Lines());
    if (editor.exec() != QDialog::Accepted)
        return;
    auto lines = std::make_unique<StringList>();
    for (const std::string& line : editor.Lines())
        if (!TrimBlanks(line.substr(0, line.find('='))).empty())
            lines->Add(line);
    // Replaces the whole list at once, so cancelling the editor leaves the old lines untouched.
    Fvarijabla->SetValuesList(std::move(lines));
    propList_->Fvalue = Fvarijabla->ValuesList()->CommaText();
    Grid()->RepaintRow(propList_);
}

TVariablaCheckForm::TVariablaCheckForm(QWidget* parent) : TVariablaDefinitionEditor(parent)
{
    setObjectName("VariablaCheckForm");
    FpropCount = 11;
}

void TVariablaCheckForm::FillFields()
{
    FillVTS();
    StringList* texts = Fvarijabla->ValuesList();
    // Both texts are needed below and in NewText, so a list with fewer than two entries is
    // replaced by the translated defaults.
    if (!texts || texts->Count() < 2) {
        auto list = std::make_unique<StringList>();
        list->SetLines({TranslateText("Ne"), TranslateText("Da")});
        Fvarijabla->SetValuesList(std::move(list));
        texts = Fvarijabla->ValuesList();
    }
    // The yes text is shown first but stored second: index 1 is yes, index 0 is no, and NewText
    // maps the rows back the same way.
    AddRow(rowExtra1, TranslateText("Text Da"), dtString, (*texts)[1]);
    AddRow(rowExtra2, TranslateText("Text Ne"), dtString, (*texts)[0]);
    Grid()->RefreshFields();
}

void TVariablaCheckForm::NewText(TPropertyDataBase& row, const std::string& text)
{
    if (row.Ftag != rowExtra1 && row.Ftag != rowExtra2) {
        TVariablaDefinitionEditor::NewText(row, text);
        return;
    }
    Fvarijabla->ValuesList()->Set(row.Ftag == rowExtra1 ? 1 : 0, text);
    row.Fvalue = text;
    Grid()->RepaintRow(&row);
}

// The caller owns the window and must keep the variable alive while it is open. A null result
// means the type has no definition window, so it has to be checked before use.
std::unique_ptr<TVariablaDefinitionEditor> MakeDefinitionEditor(TEditVar& variable, QWidget* parent)
{
    std::unique_ptr<TVariablaDefinitionEditor> editor;
    switch (variable.VarDataType()) {
    case dtvInteger: editor = std::make_unique<TVariablaIntegerForm>(parent); break;
    case dtvExtended: editor = std::make_unique<TVariablaExtendedForm>(parent); break;
    case dtvCombo: editor = std::make_unique<TVariablaComboForm>(parent); break;
    case dtvCheck: editor = std::make_unique<TVariablaCheckForm>(parent); break;
    case dtvString:
    case dtvColor:
    case dtvDate: editor = std::make_unique<TVariablaDefinitionEditor>(parent); break;
    default: return nullptr;
    }
    editor->SetVarijabla(&variable);
    return editor;
}

} // namespace kastro
