/*
 * Fills a property grid with rows for one element and writes accepted edits back into it. DoUpdate
 * creates the rows and marks them with tags; the grid's callbacks later hand a row back, and its
 * tag selects what to change in the element. The element is not owned here, and the Prop pointers
 * refer to rows owned by VTS->Fields. Name and sizes are read back after being set, so the grid
 * shows what the element kept rather than what was typed.
 */
#include "editor/ui/elementeditbasicform.h"

#include "editor/ui/cvirtualpropertytree.h"
#include "editor/elementdescription.h"
#include "editor/ui/editordialogs.h"
#include "editor/ui/editprogramform.h"

#include "construction/carcass/fronts.h"
#include "construction/carcass/handlesetup.h"
#include "model/element.h"

#include "foundation/messagetexts.h"
#include "foundation/nametables.h"
#include "foundation/numtext.h"
#include "foundation/parsednumberlist.h"
#include "foundation/textnumbers.h"
#include "foundation/translator.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kastro {

namespace {

// Says which property a row stands for. DoUpdate hands the tags out and the edit handlers switch
// on them, so a new text, list or check row needs a tag here and a branch in the handler for its
// kind of editor.
enum BasicRowTag {
    tagNaziv, tagSifra, tagVisina, tagSirina, tagDubina, tagTip, tagSmjer, tagTipKutnog,
    tagVrsta, tagOpis, tagNapomena, tagTipRuckice, tagIspisuj, tagIspisujDijelove
};

// Types the type row never sets: appliances, fronts and handles come from their own commands.
bool BasicIgnoredType(int type)
{
    return type == Import || type == VRE || type == ERuckica;
}

bool BasicCornerType(int type)
{
    return type == PK || type == VK;
}

// The line of the kind list (the model catalogue's element kinds, by number) that
// names the kind; -1 when none does.
int BasicKindLine(int kind)
{
    return kind >= 0 && kind < int(ElementKindNames.size()) ? kind : -1;
}

std::vector<std::string> BasicTranslated(std::initializer_list<const char*> texts)
{
    std::vector<std::string> result;
    for (const char* text : texts)
        result.push_back(TranslateText(text));
    return result;
}

} // namespace

TElementEditBasicForm::TElementEditBasicForm(QWidget* parent) : QWidget(parent)
{
    setObjectName("ElementEditBasicForm");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName("ToolBar1");
    tbFrontaSetup = ToolBar1->addAction("Položaji ručkice");
    tbFrontaSetup->setObjectName("tbFrontaSetup");
    tbOtvaranje = ToolBar1->addAction("Otvaranje");
    tbOtvaranje->setObjectName("tbOtvaranje");
    tbRuckica = ToolBar1->addAction("Orjentacije Ručkice");
    tbRuckica->setObjectName("tbRuckica");
    acMore = ToolBar1->addAction("...");
    acMore->setObjectName("acMore");
    acMore->setEnabled(false);
    layout->addWidget(ToolBar1);
    VTS = new TCVirtualPropertyTree(this);
    VTS->setObjectName("VTS");
    VTS->SetCaptionRatio(Fratio);
    layout->addWidget(VTS, 1);
    OnFrontaSetup = EditAllowedHandlePositions;
    OnOtvaranje = EditHandlePosition;
    OnRuckica = EditHandleOrientations;
    // Takes the member itself by reference, so a command replaced after construction is the one
    // that runs, and an empty one is passed over.
    const auto run = [this](TElementCommand& command) {
        if (Felement && command)
            command(*Felement);
    };
    connect(tbFrontaSetup, &QAction::triggered, this, [this, run] { run(OnFrontaSetup); });
    connect(tbOtvaranje, &QAction::triggered, this, [this, run] { run(OnOtvaranje); });
    connect(tbRuckica, &QAction::triggered, this, [this, run] { run(OnRuckica); });
    VTS->OnNewText = [this](TPropertyDataBase& row, int, const std::string& text) { VTSNewText(row, text); };
    VTS->OnComboChange = [this](TCVirtualPropertyTree&, TPropertyDataBase& row) { ListChosen(row); };
    VTS->OnCheckClick = [this](TCVirtualPropertyTree&, TPropertyDataBase& row) { CheckClicked(row); };

    fElmTipNames.clear();
    // The positions must follow the numbers of the element types, because ListChosen casts the
    // list index straight to TTipElementa.
    for (const char* name : TipElementaNames)
        fElmTipNames.push_back(TranslateText(name));
    fRuckicaTipNames = BasicTranslated({"Frontalna", "Nasadna", "Ukopna"});
    fSmjerKutnog = BasicTranslated({"Lijevi", "Desni"});
    fTipKutnog = {"45", "90", TranslateText("Ravni")};
    SetElement(nullptr);
}

TElementEditBasicForm::~TElementEditBasicForm()
{
    // The grid is a child widget, deleted only when QWidget's destructor runs, after the members
    // here are gone. Its rows go first because their handlers capture this.
    VTS->Clear();
}

void TElementEditBasicForm::SetElement(TElement* element)
{
    Felement = element;
    VTS->setEnabled(element);
    DoUpdate();
    UpdateToolBar();
}

void TElementEditBasicForm::UpdateToolBar()
{
    // With no element the casts give null, so the front and handle commands are all hidden.
    const bool front = dynamic_cast<TfrontaElement*>(Felement);
    const bool handle = dynamic_cast<TRuckicaElement*>(Felement);
    tbFrontaSetup->setVisible(front);
    tbOtvaranje->setVisible(front);
    tbRuckica->setVisible(handle);
}

// Appends a row bound to the current element and returns it for further set-up. VTS->Fields owns
// it, so the pointer is good only while the row stays there.
TPropertyDataBase* TElementEditBasicForm::AddRow(int tag, const std::string& label, int type, const std::string& value)
{
    auto row = std::make_unique<TPropertyDataBase>(nullptr, Felement);
    row->Ftag = tag;
    row->FpropertyName = label;
    row->FDataType = TDataType(type);
    row->Fvalue = value;
    TPropertyDataBase* added = row.get();
    VTS->Fields.push_back(std::move(row));
    return added;
}

// An index outside the list gives an empty text instead of reading past the end, though
// FComboIndex keeps the number: index 3 with the three lines of fTipKutnog shows a blank cell.
void TElementEditBasicForm::AddListRow(int tag, const std::string& label, const std::vector<std::string>& list,
                                       int index)
{
    TPropertyDataBase* row = AddRow(tag, label, dtCombo, index >= 0 && index < int(list.size()) ? list[index] : "");
    row->SetOwnPicklist(true);
    row->PickList()->SetLines(list);
    row->FComboIndex = index;
}

void TElementEditBasicForm::DoUpdate()
{
    // These point at rows the grid owns, so they are dropped before Clear destroys those rows.
    PropSifra = PropSmjerKutnog = PropTipKutnog = propOpis = propPrintChildren = propTip = nullptr;
    if (!Felement) {
        VTS->Clear();
        return;
    }
    TElement& e = *Felement;
    // Sizes are shown in whole units: 719.6 appears as 720, while the element keeps its fraction.
    const auto number = [](double value) { return std::to_string(std::lround(value)); };
    AddRow(tagNaziv, S_NAZ, dtString, e.Naziv());
    PropSifra = AddRow(tagSifra, S_SIF, dtButton, e.GetSifra());
    // The handler reads PropSifra when clicked, so it works on the row the member points to at
    // that time.
    PropSifra->FOnclick = [this](void* editor) { EditPattern(*PropSifra, editor, false); };

    const bool frozen = e.Locked || !e.Editable;
    struct SizeRow {
        int tag;
        const std::string& label;
        double value;
        bool lock, changed;
        std::uint32_t color;
    };
    const SizeRow sizes[] = {{tagVisina, S_00021, e.Visina(), e.LockV, e.IsVChanged(), 7911483},
                             {tagSirina, S_00022, e.Sirina(), e.LockS, e.IsSChanged(), 2366701},
                             {tagDubina, S_00023, e.Dubina(), e.LockD, e.IsDChanged(), 13274179}};
    for (const SizeRow& size : sizes) {
        TPropertyDataBase* row = AddRow(size.tag, size.label, dtExtended, number(size.value));
        row->FReadOnly = frozen || size.lock;
        row->Fcolor = size.color;
        if (size.changed)
            row->fFontStyles |= fsUnderline;
        if (size.tag != tagVisina)
            continue;
        // Stepping must be on and have something to tell: limits of 0 and 0 with a step of 1 fall
        // through to the limiter's text, whereas 300, 900 and 1 give the three lines.
        if (e.VKorakOn && (e.MinVisina != 0 || e.MaxVisina != 0 || e.KorakV > 1)) {
            char hint[96];
            std::snprintf(hint, sizeof hint, "Min: %6d\nMax: %6d\nKorak: %6d", e.MinVisina, e.MaxVisina, e.KorakV);
            row->fHint = hint;
        } else {
            row->fHint = e.LimitDimenzije().getLimiter(1).DataString();
        }
    }

    // A handle shows its handle type in place of the element type, which leaves propTip null for
    // it.
    if (auto* handle = dynamic_cast<TRuckicaElement*>(&e)) {
        AddListRow(tagTipRuckice, S_00161, fRuckicaTipNames, int(handle->RuckicaSetup().TipRuckice()));
    } else {
        AddListRow(tagTip, S_00162, fElmTipNames, int(e.TipElementa));
        propTip = VTS->Fields.back().get();
        propTip->FReadOnly = e.TipElementa == Import || e.TipElementa == VRE || dynamic_cast<TfrontaElement*>(&e);
    }
    const bool corner = BasicCornerType(e.TipElementa);
    // Both corner rows are created for all elements and hidden where they do not apply, so
    // ListChosen can reveal them after a change of type without building the grid anew.
    AddListRow(tagSmjer, S_00163, fSmjerKutnog, e.SmjerKutnog);
    PropSmjerKutnog = VTS->Fields.back().get();
    PropSmjerKutnog->Fvisible = corner;
    AddListRow(tagTipKutnog, S_00164, fTipKutnog, e.TipKutnog);
    PropTipKutnog = VTS->Fields.back().get();
    PropTipKutnog->Fvisible = corner;

    const int kindLine = BasicKindLine(e.Vrsta());
    AddListRow(tagVrsta, S_00165, std::vector<std::string>(ElementKindNames.begin(), ElementKindNames.end()),
               kindLine);
    // A kind with no line in the list would show a blank cell, so it is marked as an error and
    // cannot be changed here.
    if (kindLine < 0) {
        VTS->Fields.back()->Fvalue = "Error";
        VTS->Fields.back()->FReadOnly = true;
    }
    propOpis = AddRow(tagOpis, S_00166, dtButton, ElementDescription(e));
    propOpis->FOnclick = [this](void* editor) { EditPattern(*propOpis, editor, true); };
    AddRow(tagNapomena, S_00167, dtString, e.Napomena);
    const std::vector<std::string> yesNo = {TranslateText("Ne"), TranslateText("Da")};
    for (const auto& [tag, label, on] : {std::tuple{tagIspisuj, &S_00168, e.Printable},
                                         std::tuple{tagIspisujDijelove, &S_00169, e.PrintableChildren}}) {
        TPropertyDataBase* row = AddRow(tag, *label, dtCheck, yesNo[on]);
        row->SetOwnPicklist(true);
        row->PickList()->SetLines(yesNo);
        row->fCheckValue = on;
        if (tag == tagIspisujDijelove) {
            row->Fvisible = e.Printable;
            propPrintChildren = row;
        }
    }
    VTS->RefreshFields();
}

void TElementEditBasicForm::PostUpdate()
{
    // The type is QEvent::User plus 0x070B, that is 1000 + 1803 = 2803, inside the range Qt leaves
    // to applications. Qt deletes the posted event after delivery.
    QApplication::postEvent(this, new QEvent(QEvent::Type(QEvent::User + kUpdateMessage)));
}

bool TElementEditBasicForm::event(QEvent* event)
{
    if (event->type() != QEvent::Type(QEvent::User + kUpdateMessage))
        return QWidget::event(event);
    DoUpdate();
    return true;
}

// Must be called with an element set. List choices and notes pass false: their errors are still
// shown, but fOnChange does not run.
void TElementEditBasicForm::AfterChange(bool nameOrSize)
{
    Felement->ShowLastErrorMsg();
    if (nameOrSize && fOnChange)
        fOnChange();
}

void TElementEditBasicForm::SetSize(int tag, const std::string& text, TPropertyDataBase& row)
{
    // A comma counts as the decimal point; a text that is no number changes nothing
    // (it would otherwise read as a size of 0).
    std::string number = text;
    // Turns "719,6" into "719.6". A comma therefore cannot group thousands: "1,200" becomes
    // "1.200".
    std::replace(number.begin(), number.end(), ',', '.');
    double parsed = 0;
    if (TextToFloat(number, parsed)) {
        const double value = StrToFloatRounded(number);
        if (tag == tagVisina)
            Felement->SetVisina(value);
        else if (tag == tagSirina)
            Felement->SetSirina(value);
        else
            Felement->SetDubina(value);
    }
    // Read back in either case, so a text that was no number is replaced in the row by the present
    // size.
    const double now = tag == tagVisina ? Felement->Visina() : tag == tagSirina ? Felement->Sirina() : Felement->Dubina();
    row.Fvalue = std::to_string(std::lround(now));
}

void TElementEditBasicForm::VTSNewText(TPropertyDataBase& row, const std::string& text)
{
    if (!Felement)
        return;
    switch (row.Ftag) {
    case tagNaziv:
        Felement->SetNaziv(text);
        row.Fvalue = Felement->Naziv();
        break;
    case tagVisina:
    case tagSirina:
    case tagDubina:
        SetSize(row.Ftag, text, row);
        break;
    case tagNapomena:
        Felement->Napomena = text;
        row.Fvalue = text;
        break;
    default:
        return;
    }
    VTS->RepaintRow(&row);
    // The change handler may rebuild the rows: the row is not used after it.
    AfterChange(row.Ftag != tagNapomena);
}

void TElementEditBasicForm::ListChosen(TPropertyDataBase& row)
{
    if (!Felement)
        return;
    TElement& e = *Felement;
    const int index = row.FComboIndex;
    switch (row.Ftag) {
    case tagTip:
        // The row already carries the new choice, so a refused type has to be undone in both its
        // index and its text.
        if (BasicIgnoredType(index)) {
            row.FComboIndex = int(e.TipElementa);
            row.Fvalue = fElmTipNames[e.TipElementa];
            VTS->RepaintRow(&row);
            return;
        }
        if (index != int(e.TipElementa) && index >= 0 && index < int(fElmTipNames.size()))
            e.SetTipElementa(TTipElementa(index));
        VTS->SetRowVisible(PropSmjerKutnog, BasicCornerType(e.TipElementa));
        VTS->SetRowVisible(PropTipKutnog, BasicCornerType(e.TipElementa));
        break;
    case tagSmjer:
        if (index != e.SmjerKutnog)
            e.SmjerKutnog = index;
        break;
    case tagTipKutnog:
        if (index != e.TipKutnog)
            e.TipKutnog = index;
        break;
    case tagVrsta:
        if (BasicKindLine(index) >= 0 && index != e.Vrsta())
            e.SetVrsta(index);
        break;
    case tagTipRuckice:
        if (auto* handle = dynamic_cast<TRuckicaElement*>(&e); handle && index != int(handle->RuckicaSetup().TipRuckice()))
            handle->RuckicaSetup().SetTipRuckice(TTipRuckice(index));
        break;
    default:
        return;
    }
    // An index without a line, such as -1, leaves the old text standing.
    if (StringList* pick = row.PickList(); pick && index >= 0 && index < pick->Count())
        row.Fvalue = (*pick)[index];
    VTS->RepaintRow(&row);
    AfterChange(false);
}

void TElementEditBasicForm::CheckClicked(TPropertyDataBase& row)
{
    if (!Felement)
        return;
    if (StringList* pick = row.PickList(); pick && pick->Count() == 2)
        row.Fvalue = (*pick)[row.fCheckValue];
    if (row.Ftag == tagIspisuj) {
        Felement->Printable = row.fCheckValue;
        // Switching printing off hides the second switch but leaves PrintableChildren as it was,
        // so switching it on again brings back the earlier choice.
        VTS->SetRowVisible(propPrintChildren, row.fCheckValue);
    } else if (row.Ftag == tagIspisujDijelove) {
        Felement->PrintableChildren = row.fCheckValue;
    }
}

void TElementEditBasicForm::EditPattern(TPropertyDataBase& row, void* editor, bool description)
{
    if (!Felement)
        return;
    if (description)
        DoEditElmOpis(*Felement);
    else
        DoEditCoSifra(*Felement);
    // Read from the element whether or not the dialog was accepted, so its result is not needed: a
    // cancelled edit yields the old text again.
    row.Fvalue = description ? ElementDescription(*Felement) : Felement->GetSifra();
    // An open cell editor holds its own copy of the text and would go on showing the old one.
    // Without an editor, or a line edit inside it, this step is skipped.
    if (auto* widget = static_cast<QWidget*>(editor))
        if (auto* edit = widget->findChild<QLineEdit*>())
            edit->setText(QString::fromStdString(row.Fvalue));
    VTS->RepaintRow(&row);
}

} // namespace kastro
