#include "scripting/bindings/referencewrites.h"

#include "foundation/costrowtemplates.h"
#include "foundation/editablevarlist.h"
#include "foundation/variables.h"
#include "model/childelement.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/potrosni.h"
#include "scripting/bindings/bindingclasses.h"
#include "scripting/bindings/scriptobjects.h"
#include "scripting/engine/machine.h"
#include "scripting/engine/systemlib.h"

#include <algorithm>

namespace kastro::bindings {

namespace {

void DeleteChildList(void* p) { delete static_cast<Tchildelement*>(p); }
void DeleteVarijable(void* p) { delete static_cast<Tvarijable*>(p); }
void DeleteElement(void* p) { delete static_cast<TKastroObject*>(p); }

// The list object a value holds; none for nil or an object that is no TList.
const script::ObjectObj* ListObject(const NativeCall& c, const Value& list)
{
    const auto* object =
        list.ref && list.ref.get()->heapKind == script::HeapKind::Object ? list.ref.as<script::ObjectObj>() : nullptr;
    return object && object->host && object->cls && object->cls->DerivesFrom(c.machine->Reg().FindClass("TList"))
        ? object
        : nullptr;
}

// A TList member: the engine binds it to answer as the list's own class (a child
// list with the model's list, a plain TList with its own).
const script::MemberBinding* ListMember(const NativeCall& c, const char* name)
{
    return c.machine->Reg().FindClass("TList")->FindBinding(name);
}

} // namespace

Value ChildListValue(const NativeCall& c, Tchildelement& list, TKastroObject*)
{
    // The list tells of its own end: it goes with its owner or with the script.
    return ScriptObjectValue(*c.machine, "Tchildelement", &list, &list);
}

Value VarijableValue(const NativeCall& c, Tvarijable& list, TKastroObject* owner)
{
    return ScriptObjectValue(*c.machine, "Tvarijable", &list, owner);
}

Value EditableVarListValue(const NativeCall& c, TEditableVarList& list, TKastroObject* owner)
{
    return ScriptObjectValue(*c.machine, "TEditableVarList", static_cast<Tvarijable*>(&list), owner);
}

script::ObjectObj* TakeScriptOwned(const NativeCall& c, int k)
{
    script::ObjectObj* object = c.Object(k);
    if (!object || !object->host)
        return nullptr;
    if (!object->destroy)
        throw script::ScriptRaise("EInvalidOperation", "The object belongs to another owner");
    return object;
}

namespace {

// Out of the element or board that held it; the old owner may go before the child.
void LeaveParent(TKastroObject& child)
{
    if (TKastroObject* old = child.ParentObject()) {
        old->ForgetChild(&child);
        old->RemoveChild(&child);
        child.SetParent(nullptr);
    }
    child.SetOwner(nullptr);
}

} // namespace

void WriteChildList(NativeCall& c, TElement& element, bool boards)
{
    const int k = c.argc - 1;
    Tchildelement& current = boards ? element.ChildDaska() : element.ElmList();
    if (c.Host(k) == &current)
        return;
    script::ObjectObj* given = TakeScriptOwned(c, k);
    if (!given)
        throw script::ScriptRaise("EInvalidPointer", "Invalid pointer operation");
    auto* list = static_cast<Tchildelement*>(given->host);
    // Its children become the element's, as if added one by one; all are checked first.
    for (int i = 0; i < list->Count(); ++i)
        CheckAdoption(element, *list->Item(i));
    for (int i = 0; i < list->Count(); ++i) {
        TKastroObject& child = *list->Item(i);
        PrepareAdoption(element, child);
        if (child.Parent() != &element)
            element.AddChild(&child);
        HandOverToModel(ObjectValue(c, &child));
    }
    given->destroy = nullptr;
    list->SetOwnerObject(&element);
    std::unique_ptr<Tchildelement> old = boards ? element.ReplaceChildDaska(std::unique_ptr<Tchildelement>(list))
                                                : element.ReplaceElmList(std::unique_ptr<Tchildelement>(list));
    // The replaced list stays the script's; its children stay in the element's scene.
    old->SetOwnerObject(nullptr);
    Tchildelement* released = old.release();
    HandOverToScript(*c.machine, "Tchildelement", released, released, DeleteChildList);
}

namespace {

// The script's variable list in the last argument, taken from the script.
std::unique_ptr<Tvarijable> TakeVarijable(NativeCall& c)
{
    script::ObjectObj* given = TakeScriptOwned(c, c.argc - 1);
    if (!given)
        throw script::ScriptRaise("EInvalidPointer", "Invalid pointer operation");
    given->destroy = nullptr;
    return std::unique_ptr<Tvarijable>(static_cast<Tvarijable*>(given->host));
}

// The replaced list is the script's now; the new one goes when the element goes.
void HandOverReplaced(NativeCall& c, TElement& element, Tvarijable& now, std::unique_ptr<Tvarijable> old)
{
    VarijableValue(c, now, &element);
    if (old)
        HandOverToScript(*c.machine, "Tvarijable", old.release(), nullptr, DeleteVarijable);
}

} // namespace

void WriteVarijable(NativeCall& c, TElement& element)
{
    if (c.Host(c.argc - 1) == &element.Varijable())
        return;
    std::unique_ptr<Tvarijable> list = TakeVarijable(c);
    Tvarijable& now = *list;
    HandOverReplaced(c, element, now, element.ReplaceVarijable(std::move(list)));
}

void WriteKalkVar(NativeCall& c, TElement& element)
{
    std::unique_ptr<Tvarijable>& slot = element.FormuleToKalk().Fvar;
    if (c.Host(c.argc - 1) == slot.get())
        return;
    std::unique_ptr<Tvarijable> list = TakeVarijable(c);
    // The cost rows resolve the element's names in the new list as in the old one.
    if (slot) {
        list->Fparent = slot->Fparent;
        list->GetOutVarValue = slot->GetOutVarValue;
    }
    std::swap(slot, list);
    if (list)
        list->GetOutVarValue = nullptr;
    HandOverReplaced(c, element, *slot, std::move(list));
}

void CheckAdoption(TKastroObject& owner, TKastroObject& child)
{
    // A loop of owners would free its members twice.
    for (TKastroObject* p = &owner; p; p = p->ParentObject())
        if (p == &child)
            throw script::ScriptRaise("EInvalidOperation", "An element cannot hold itself");
    // The project frees its top elements itself: they leave it through RemoveZadani.
    if (const auto* e = dynamic_cast<const TElement*>(&child); e && e->ParentHolder) {
        const std::vector<TElement*>& top = e->ParentHolder->Elements();
        if (std::find(top.begin(), top.end(), e) != top.end())
            throw script::ScriptRaise("EInvalidOperation", "The object belongs to another owner");
    }
}

void PrepareAdoption(TKastroObject& owner, TKastroObject& child)
{
    CheckAdoption(owner, child);
    if (child.ParentObject() != &owner) {
        LeaveParent(child);
        child.SetOwner(&owner);
    }
}

void MoveUnderParent(NativeCall& c, TElement& element, TElement* parent)
{
    TKastroObject* old = element.ParentObject();
    if (old == parent)
        return;
    if (parent) {
        PrepareAdoption(*parent, element);
        parent->AddElement(&element);
        HandOverToModel(ObjectValue(c, &element));
    } else {
        LeaveParent(element);
        HandOverToScript(*c.machine, ModelScriptClassName(*c.machine, &element), static_cast<TKastroObject*>(&element),
                         &element, DeleteElement);
    }
}

void AppendToList(const NativeCall& c, Value& list, Value item)
{
    const script::ObjectObj* object = ListObject(c, list);
    const script::MemberBinding* add = object ? ListMember(c, "ADD") : nullptr;
    if (!add || !add->call)
        return;
    Value args[2] = {list, std::move(item)};
    NativeCall call;
    call.args = args;
    call.argc = 2;
    call.machine = c.machine;
    add->call(call);
}

std::vector<TKastroObject*> ModelObjectsOfList(const NativeCall& c, const Value& list)
{
    std::vector<TKastroObject*> objects;
    const script::ObjectObj* object = ListObject(c, list);
    const script::MemberBinding* count = object ? ListMember(c, "COUNT") : nullptr;
    const script::MemberBinding* items = object ? ListMember(c, "ITEMS") : nullptr;
    if (!count || !items)
        return objects;
    Value args[2] = {list, Value()};
    NativeCall call;
    call.args = args;
    call.argc = 1;
    call.machine = c.machine;
    count->call(call);
    const long long n = call.result.i;
    call.argc = 2;
    for (long long k = 0; k < n; ++k) {
        args[1] = Value::Int(k);
        items->call(call);
        if (TKastroObject* item = ModelObjectOf(c.machine->Reg(), call.result))
            objects.push_back(item);
    }
    return objects;
}

void AppendPiecesToList(NativeCall& c, int k, const std::vector<TKomadni*>& pieces)
{
    Value& list = c.Var(k);
    if (!list.ref)
        list = script::NewListValue(*c.machine, {});
    for (TKomadni* piece : pieces)
        AppendToList(c, list, ScriptObjectValue(*c.machine, "TKomadni", piece, nullptr));
}

} // namespace kastro::bindings
