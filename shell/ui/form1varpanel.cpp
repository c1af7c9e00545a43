#include "shell/ui/form1varpanel.h"

#include "editor/ui/custonvaredit.h"
#include "foundation/editablevarlist.h"
#include "foundation/editvarholder.h"
#include "foundation/numtext.h"
#include "model/element.h"

#include <QPointer>
#include <QVBoxLayout>

namespace kastro {

namespace {

// Fields the value files give the kinds 2 or 4 (and no other) are not offered here.
constexpr int kNotElementTips = 6;

} // namespace

TGlobalVarEditor::TGlobalVarEditor(const std::string& folder, bool fullDepth, std::function<void()> change,
                                   QWidget* parent)
    : QWidget(parent), folder_(folder), fullDepth_(fullDepth), change_(std::move(change))
{
    setObjectName("GlobalVarEditor");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    grid_ = new TCustonVarEdit(this);
    grid_->setWindowFlags(Qt::Widget);
    grid_->ShowOKButton(false);
    layout->addWidget(grid_);
}

TGlobalVarEditor::~TGlobalVarEditor()
{
    grid_->SetEditableVarList(nullptr);
}

void TGlobalVarEditor::AddElement(TElement& element)
{
    if (element.ZabraniEditVarijabli)
        return;
    holder_->FillListWithNumbers(
        element.Varijable(), [&element](TFileWorker*) { element.RecalcFormula(nullptr); },
        [&element](const std::string& name, const std::string& value) {
            element.OnVarChange(name, TextToFloatDef(value, 0));
        });
    if (!fullDepth_)
        return;
    const Tchildelement& children = element.ElmList();
    for (int i = 0; i < children.Count(); ++i)
        if (auto* child = dynamic_cast<TElement*>(children.Item(i)))
            AddElement(*child);
}

void TGlobalVarEditor::ShowEditVars(const std::vector<TElement*>& elements)
{
    auto holder = std::make_unique<TeditVarHolder>(folder_);
    holder->ReadPreDefinedVarNames();
    holder_.swap(holder);
    for (TElement* element : elements)
        if (element)
            AddElement(*element);
    if (!elements.empty())
        holder_->ReadVarValues(kNotElementTips);
    // The grid edits copies, which check what is typed against their kind and limits;
    // each passes a value it took on to its field, which writes it into every element
    // that shares the variable.
    auto shown = std::make_unique<TEditableVarList>();
    for (int i = 0; i < holder_->Count(); ++i) {
        TEditVar* field = holder_->GetVar(i);
        auto* copy = new TEditVar;
        copy->Kopiraj(*field);
        shown->Add(copy);
        copy->FOnVarChangeEvent = [this, field, copy](const std::string&, const std::string&) {
            if (copy->VarValue() == field->VarValue())
                return;
            field->SetVarValue(copy->VarValue());
            if (change_)
                change_();
        };
    }
    grid_->SetEditableVarList(shown.get());
    shown_.swap(shown);
}

TGlobalVarEditor* ShowGlobalVarEditor(QWidget* panel, const std::string& folder, bool fullDepth,
                                      std::function<void()> change)
{
    static QPointer<TGlobalVarEditor> editor;
    if (!editor) {
        editor = new TGlobalVarEditor(folder, fullDepth, std::move(change), panel);
        if (!panel->layout())
            new QVBoxLayout(panel);
        panel->layout()->setContentsMargins(0, 0, 0, 0);
        panel->layout()->addWidget(editor);
    }
    editor->show();
    return editor;
}

} // namespace kastro
