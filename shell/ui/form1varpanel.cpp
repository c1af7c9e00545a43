/*
 * Edits the variables of several elements in one grid. ShowEditVars gathers them into holder_,
 * whose fields write to the elements, and gives the grid copies of those fields; a typed value
 * goes from copy to field to elements, and then change_ is called. TWatch reports a destroyed
 * element, upon which the grid, copies and fields are dropped and built anew from the elements
 * left. The grid points to the copies and the copies to the fields, so they must be let go in that
 * order.
 */
#include "shell/ui/form1varpanel.h"

#include "editor/ui/custonvaredit.h"
#include "foundation/editablevarlist.h"
#include "foundation/editvarholder.h"
#include "foundation/numtext.h"
#include "model/element.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace kastro {

namespace {

// Fields the value files give the kinds 2 or 4 (and no other) are not offered here.
constexpr int kNotElementTips = 6;

} // namespace

// The elements whose variables the grid shows, told when one of them is destroyed.
class TGlobalVarEditor::TWatch : public TCFreeNotification {
public:
    explicit TWatch(TGlobalVarEditor& editor) : editor_(editor) {}
    ~TWatch() override { Release(); }

    void SetShown(const std::vector<TElement*>& elements)
    {
        // Old registrations go first, as AddElement registers the new elements afterwards. Release
        // must leave shown_ alone: after a destroyed element, the list passed in is shown_ itself.
        Release();
        shown_ = elements;
    }
    void Watch(TElement& element)
    {
        element.AddNotification(this);
        watched_.push_back(&element);
    }
    const std::vector<TElement*>& Shown() const { return shown_; }

    void FreeNotify(TCFreeNotification* object) override
    {
        const auto drop = [object](std::vector<TElement*>& list) {
            // Compares base addresses, because the element reports itself as a TCFreeNotification
            // while it is being destroyed.
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [object](TElement* e) { return static_cast<TCFreeNotification*>(e) == object; }),
                       list.end());
        };
        drop(shown_);
        drop(watched_);
        editor_.ElementFreed();
    }

private:
    void Release()
    {
        for (TElement* element : watched_)
            element->RemoveNotification(this);
        watched_.clear();
    }

    TGlobalVarEditor& editor_;
    std::vector<TElement*> shown_, watched_;
};

TGlobalVarEditor::TGlobalVarEditor(const std::string& folder, bool fullDepth, std::function<void()> change,
                                   QWidget* parent)
    : QWidget(parent), folder_(folder), fullDepth_(fullDepth), change_(std::move(change)),
      watch_(std::make_unique<TWatch>(*this))
{
    setObjectName("GlobalVarEditor");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    grid_ = new TCustonVarEdit(this);
    // As a plain child widget the grid sits inside the layout instead of opening as a window of
    // its own.
    grid_->setWindowFlags(Qt::Widget);
    grid_->ShowOKButton(false);
    layout->addWidget(grid_);
}

TGlobalVarEditor::~TGlobalVarEditor()
{
    // The list is a member and is destroyed before the child widgets, so the grid has to let go of
    // it here.
    grid_->SetEditableVarList(nullptr);
}

void TGlobalVarEditor::AddElement(TElement& element)
{
    // A locked element also keeps its children out, since the descent below is never reached.
    if (element.ZabraniEditVarijabli)
        return;
    watch_->Watch(element);
    // The callbacks hold the element by reference, so the fields must not be used once it is gone;
    // that is why it is watched first.
    holder_->FillListWithNumbers(
        element.Varijable(), [&element](TFileWorker*) { element.RecalcFormula(nullptr); },
        [&element](const std::string& name, const std::string& value) {
            // Text that is not a number reaches the element as 0.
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
    // After the swap the local pointer keeps the old fields alive to the end of the method, while
    // the old copies still refer to them.
    holder_.swap(holder);
    watch_->SetShown(elements);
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
            // An unchanged value stops here, which spares the elements a write and the owner a
            // change call.
            if (copy->VarValue() == field->VarValue())
                return;
            field->SetVarValue(copy->VarValue());
            if (change_)
                change_();
        };
    }
    // The grid takes the new list before the swap hands the old one over for destruction.
    grid_->SetEditableVarList(shown.get());
    shown_.swap(shown);
}

void TGlobalVarEditor::ElementFreed()
{
    grid_->SetEditableVarList(nullptr);
    shown_.reset();
    holder_.reset();
    // The element is still in its destructor, so the rebuild waits for the event loop. With this
    // as context, the call is dropped if the editor is deleted first.
    QTimer::singleShot(0, this, [this] { ShowEditVars(watch_->Shown()); });
}

TGlobalVarEditor* ShowGlobalVarEditor(QWidget* panel, const std::string& folder, bool fullDepth,
                                      std::function<void()> change)
{
    // One editor serves all calls: while it lives, a later call's panel, folder, depth and change
    // function are ignored. QPointer turns null when the editor is deleted, and the next call
    // builds a new one.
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
