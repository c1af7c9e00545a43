/*
 * Shows the variables of one or several elements as rows of a property grid and writes edits back
 * to the elements. ShowEditVars builds a new holder, AddElement fills it with variables and the
 * callbacks that reach the elements, and FillGrid makes one row per variable. TextEntered and
 * ListChosen change the variable behind a row, refresh the display and notify the owner. Rows
 * point into the holder and the callbacks refer to the elements, so rows go before the holder, and
 * both go as soon as a watched element is destroyed.
 */
#include "editor/ui/varextraeditform.h"

#include "editor/ui/cvirtualpropertytree.h"

#include "model/element.h"

#include "foundation/costrowtemplates.h"
#include "foundation/editvarholder.h"
#include "foundation/numtext.h"
#include "foundation/textnumbers.h"
#include "foundation/translator.h"

#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kastro {

namespace {

// Fields the value files give the kinds 2 or 4 (and no other) are not element variables.
constexpr int kVarExtraNotElementTips = 6;

} // namespace

// The elements shown, told when one of them is destroyed.
class TVarExtraEditForm::TWatch : public TCFreeNotification {
public:
    explicit TWatch(TVarExtraEditForm& form) : form_(form) {}
    ~TWatch() override { Release(); }

    // Ends the old registrations first, so it has to run before the new elements are added; called
    // after AddElement it would undo their Watch.
    void SetShown(const std::vector<TElement*>& elements, bool single)
    {
        Release();
        shown_ = elements;
        single_ = single;
    }
    // With full depth the children are registered here too, although shown_ holds only the
    // elements the caller asked for.
    void Watch(TElement& element)
    {
        element.AddNotification(this);
        watched_.push_back(&element);
    }
    const std::vector<TElement*>& Shown() const { return shown_; }
    bool Single() const { return single_; }

    // Takes the dying element out of both lists: out of shown_ so that it is not shown again, out
    // of watched_ so that Release does not call it. Every matching entry goes, as one element may
    // have been added more than once.
    void FreeNotify(TCFreeNotification* object) override
    {
        const auto drop = [object](std::vector<TElement*>& list) {
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [object](TElement* e) { return static_cast<TCFreeNotification*>(e) == object; }),
                       list.end());
        };
        drop(shown_);
        drop(watched_);
        form_.ElementFreed();
    }

private:
    void Release()
    {
        for (TElement* element : watched_)
            element->RemoveNotification(this);
        watched_.clear();
    }

    TVarExtraEditForm& form_;
    std::vector<TElement*> shown_, watched_;
    bool single_ = false;
};

TVarExtraEditForm::TVarExtraEditForm(QWidget* parent)
    : QWidget(parent), watch_(std::make_unique<TWatch>(*this))
{
    setObjectName("VarExtraEditForm");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName("ToolBar1");
    layout->addWidget(ToolBar1);
    CPT = new TCVirtualPropertyTree(this);
    CPT->setObjectName("CPT");
    CPT->SetCaptionRatio(Fratio);
    layout->addWidget(CPT, 1);
    SetEnableEdit(false);
    CPT->OnNewText = [this](TPropertyDataBase& row, int, const std::string& text) { TextEntered(row, text); };
    CPT->OnComboChange = [this](TCVirtualPropertyTree&, TPropertyDataBase& row) { ListChosen(row); };
    // Category rows and rows without a variable are left out; for the others Fdata is the TEditVar
    // that FillGrid put there.
    CPT->OnNodeClick = [this](TCVirtualPropertyTree& grid, TPropertyDataBase& row) {
        if (OnVarClickCallBack && !grid.IsCategory(&row) && row.Fdata)
            OnVarClickCallBack(static_cast<TEditVar*>(row.Fdata)->VarName());
    };
}

// The grid is a child widget, deleted by the QWidget base only after the members of this class,
// the holder among them, are gone. It is therefore emptied here, while the fields still exist.
TVarExtraEditForm::~TVarExtraEditForm()
{
    // Rows refer to the holder's fields.
    CPT->Clear();
}

TVarExtraEditForm* TVarExtraEditForm::ShowGlobalVarListEmbeded(QWidget* parent, bool fullDepth,
                                                               const std::string& folder, std::function<void()> change)
{
    // The grid stays empty until ShowEditVars is called. Folder and depth are set before that
    // because NewHolder and AddElement read them.
    auto* form = new TVarExtraEditForm(parent);
    form->Fulldepth = fullDepth;
    form->fFolder = folder;
    form->FChangeNotify = std::move(change);
    if (parent) {
        if (!parent->layout())
            new QVBoxLayout(parent);
        parent->layout()->setContentsMargins(0, 0, 0, 0);
        parent->layout()->addWidget(form);
    }
    form->show();
    return form;
}

void TVarExtraEditForm::SetEnableChange(bool on)
{
    FenableChange = on;
    CPT->setEnabled(on);
}

void TVarExtraEditForm::SetEnableEdit(bool)
{
    ToolBar1->hide();
    ToolBar1->setEnabled(false);
    FenableEdit = false;
}

void TVarExtraEditForm::SetIgnoreExpert(bool on)
{
    FignoreExpert = on;
    SetEnableEdit(FenableEdit);
}

void TVarExtraEditForm::SetRatio(float ratio)
{
    Fratio = ratio;
    CPT->SetCaptionRatio(ratio);
}

// The order matters: the rows are cleared before the assignment destroys the old holder they point
// into, and LocalFields, which only borrows the rows, is emptied with them.
void TVarExtraEditForm::NewHolder()
{
    CPT->Clear();
    LocalFields.clear();
    FEditVarHolder = std::make_unique<TeditVarHolder>(fFolder);
    FEditVarHolder->ReadPreDefinedVarNames();
}

// Needs a holder from NewHolder. An element that forbids editing its variables is skipped together
// with its children.
void TVarExtraEditForm::AddElement(TElement& element, bool withCosting)
{
    if (element.ZabraniEditVarijabli)
        return;
    watch_->Watch(element);
    // Both callbacks hold the element by reference and live in the holder, so the holder must not
    // outlast the element; the Watch above serves that. A value that cannot be read as a number
    // reaches OnVarChange as 0.
    FEditVarHolder->FillListWithNumbers(
        element.Varijable(), [&element](TFileWorker*) { element.RecalcFormula(nullptr); },
        [&element](const std::string& name, const std::string& value) {
            element.OnVarChange(name, TextToFloatDef(value, 0));
        });
    if (Fulldepth) {
        const Tchildelement& children = element.ElmList();
        for (int i = 0; i < children.Count(); ++i)
            if (auto* child = dynamic_cast<TElement*>(children.Item(i)))
                AddElement(*child, false);
    }
    if (TVarToKalk* costing = element.FindFormuleToKalk(); withCosting && costing && costing->Fvar)
        FEditVarHolder->FillListFrom(*costing->Fvar, {}, {});
}

// Null is allowed and shows no element's variables.
void TVarExtraEditForm::ShowEditVars(TElement* element)
{
    NewHolder();
    EditOnList.reset();
    felement = element;
    watch_->SetShown(element ? std::vector<TElement*>{element} : std::vector<TElement*>{}, true);
    if (element)
        AddElement(*element, true);
    FEditVarHolder->ReadVarValues(kVarExtraNotElementTips);
    FillGrid();
}

void TVarExtraEditForm::ShowEditVars(const std::vector<TElement*>& elements)
{
    NewHolder();
    // Keeps its own copy of the list, null entries included; these are skipped when the holder is
    // filled. felement is set only when the list has exactly one entry.
    EditOnList = std::make_unique<std::vector<TElement*>>(elements);
    felement = elements.size() == 1 ? elements.front() : nullptr;
    watch_->SetShown(elements, false);
    for (TElement* element : elements)
        if (element)
            AddElement(*element, true);
    if (!elements.empty())
        FEditVarHolder->ReadVarValues(kVarExtraNotElementTips);
    FillGrid();
}

// Entries are added in the order of the values list, so an index in the pick list is also the
// index that ListChosen hands to the variable. With the lines A=1 and B=2 and the value "2", the
// row shows B, translated, and gets index 1. When no value matches, the row keeps its text and
// index; when several do, the last one wins.
void TVarExtraEditForm::FillPickList(TPropertyDataBase& row) const
{
    const auto* var = static_cast<TEditVar*>(row.Fdata);
    const StringList& values = *var->ValuesList();
    row.PickList()->Clear();
    for (int i = 0; i < values.Count(); ++i) {
        const std::string name = values.Name(i);
        row.PickList()->Add(IsNumberText(name) ? name : TranslatePartName(name));
        if (values.ValueFromIndex(i) == var->VarValue()) {
            row.Fvalue = (*row.PickList())[i];
            row.FComboIndex = i;
        }
    }
}

void TVarExtraEditForm::FillGrid()
{
    for (int i = 0; i < FEditVarHolder->Count(); ++i) {
        TEditVar* var = FEditVarHolder->GetVar(i);
        auto row = std::make_unique<TPropertyDataBase>(nullptr, var);
        row->Fcolor = std::uint32_t(var->Color());
        if (var->ValuesList() && var->ValuesList()->Count() > 0) {
            row->FDataType = dtCombo;
            row->FpropertyName = TranslatePartName(var->Caption());
            // Must come before FillPickList, which writes to the row's list without checking for
            // null.
            row->SetOwnPicklist(true);
            FillPickList(*row);
        } else {
            row->FDataType = dtExtended;
            row->FpropertyName = TranslatePartName(var->VarName());
            row->Fvalue = var->VarValue();
        }
        if (!var->IsValuesEQ())
            row->fFontStyles |= fsItalic;
        row->FCategory = TranslatePartName(var->Category());
        // The bare pointer is taken before the move hands the row over to the grid, which owns it
        // from then on.
        LocalFields.push_back(row.get());
        CPT->Fields.push_back(std::move(row));
    }
    CPT->RefreshFields();
    SetRatio(Fratio);
}

// Closes both kinds of edit: the italics are worked out again, and when the holder reports that an
// edit touched the lists, all of them are rebuilt, not just this row's.
void TVarExtraEditForm::AfterEdit(TPropertyDataBase& row)
{
    const auto* var = static_cast<TEditVar*>(row.Fdata);
    row.fFontStyles = var->IsValuesEQ() ? (row.fFontStyles & ~fsItalic) : (row.fFontStyles | fsItalic);
    if (FEditVarHolder->EditNeedUpdate())
        RefreshPickLists();
    CPT->RepaintRow(&row);
}

void TVarExtraEditForm::TextEntered(TPropertyDataBase& row, const std::string& text)
{
    auto* var = static_cast<TEditVar*>(row.Fdata);
    if (!var)
        return;
    // The element keeps only number lines among its editable variables: a text that is
    // no number ("-", ".") would take the row away from the grid and the value from the
    // element's formulas.
    double number = 0;
    // Empty text is let through and stored like a number.
    if (!text.empty() && !TextToFloat(text, number)) {
        row.Fvalue = var->VarValue();
        CPT->RepaintRow(&row);
        return;
    }
    // Compared before the variable is set, because afterwards the old value is gone. Entering the
    // same text again refreshes the row but does not notify the owner.
    const bool changed = text != var->VarValue();
    if (changed) {
        var->SetVarValue(text);
        // A number outside the limits is refused: the row shows what the variable holds.
        row.Fvalue = var->VarValue();
    }
    AfterEdit(row);
    if (changed && FChangeNotify)
        FChangeNotify();
}

void TVarExtraEditForm::ListChosen(TPropertyDataBase& row)
{
    auto* var = static_cast<TEditVar*>(row.Fdata);
    // An index outside the values list, such as a negative one for no choice, is ignored without
    // notifying the owner.
    if (!var || !var->ValuesList() || row.FComboIndex < 0 || row.FComboIndex >= var->ValuesList()->Count())
        return;
    var->PostaviIndex(row.FComboIndex);
    if (row.FComboIndex < row.PickList()->Count())
        row.Fvalue = (*row.PickList())[row.FComboIndex];
    AfterEdit(row);
    if (FChangeNotify)
        FChangeNotify();
}

void TVarExtraEditForm::RefreshPickLists()
{
    for (TPropertyDataBase* row : LocalFields) {
        const auto* var = static_cast<TEditVar*>(row->Fdata);
        if (var->ValuesList() && row->PickList())
            FillPickList(*row);
    }
    // Cleared once all lists are rebuilt; left set, it would make every later edit rebuild them
    // again.
    FEditVarHolder->SetEditNeedUpdate(false);
    CPT->viewport()->update();
}

// Called by the watch in the middle of an element's destruction, so nothing here may touch that
// element. Dropping the holder also drops the callbacks that refer to it.
void TVarExtraEditForm::ElementFreed()
{
    // Every row lets go of its field at once; the others are shown again once the
    // destruction is over.
    CPT->Clear();
    LocalFields.clear();
    FEditVarHolder.reset();
    // The zero delay puts the refill off until control is back in the event loop. Passing the form
    // as context cancels the call if the form itself is deleted first.
    QTimer::singleShot(0, this, [this] {
        if (watch_->Single())
            ShowEditVars(watch_->Shown().empty() ? nullptr : watch_->Shown().front());
        else
            ShowEditVars(std::vector<TElement*>(watch_->Shown()));
    });
}

// Keeps a single editor for the program. Panel, folder, depth and change callback count only when
// the editor is built; later calls just show the existing one.
TVarExtraEditForm* ShowGlobalVarEditor(QWidget* panel, const std::string& folder, bool fullDepth,
                                       std::function<void()> change)
{
    // QPointer turns null when the editor is deleted, for instance along with its panel, and the
    // next call then builds a new one.
    static QPointer<TVarExtraEditForm> editor;
    if (!editor) {
        editor = TVarExtraEditForm::ShowGlobalVarListEmbeded(panel, fullDepth, folder, std::move(change));
        // Closing now only hides the editor, so its settings last until the next call.
        editor->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    editor->show();
    return editor;
}

} // namespace kastro
