// Tchildelement: the board or child-element list of an element. It is a TList to
// scripts, so the list members of TList are bound here again over the model's list.
#include "model/childelement.h"
#include "model/daska.h"
#include "model/element.h"
#include "scripting/bindings/bindingclasses.h"
#include "scripting/bindings/referencewrites.h"
#include "scripting/bindings/scriptobjects.h"
#include "scripting/engine/machine.h"

namespace kastro::bindings {

namespace {

using L = Tchildelement;

// Frees a list made by the script's create; the cast must match the type stored there.
void DeleteChildListHost(void* p) { delete static_cast<Tchildelement*>(p); }

// The full-width script integer is checked before it is narrowed to int: 4294967296 is refused
// here, whereas narrowed first it would become 0 and hit the first child.
long long CheckedIndex(const NativeCall& c, int k)
{
    CheckListIndex(c.Int(k), Self<L>(c).Count());
    return c.Int(k);
}

// Adds a child; an object the script made now belongs to the list's owner.
void AddChild(NativeCall& c, int k)
{
    // Nil, or an argument that gives no model object, is ignored here, where SetChildAt raises.
    TKastroObject* child = ModelObjectArg(c, k);
    if (!child)
        return;
    if (TKastroObject* owner = Self<L>(c).OwnerObject())
        PrepareAdoption(*owner, *child);
    Self<L>(c).AddNew(child);
    // The hand-over comes last, so the script still owns the child if AddNew raises. For a list
    // without an owner it is skipped and the child is not handed over.
    if (Self<L>(c).OwnerObject())
        HandOverToModel(c.Arg(k));
}

// Writes a child of the kind asked at an index.
template <class Kind>
void SetChildAt(NativeCall& c)
{
    // Index and kind are both checked before the model is touched, so a refused write leaves the
    // list as it was.
    const long long index = CheckedIndex(c, 1);
    Kind* child = KindCast<Kind>(ModelObjectArg(c, 2));
    if (!child)
        throw script::ScriptRaise("EInvalidPointer", "Invalid pointer operation");
    if (TKastroObject* owner = Self<L>(c).OwnerObject())
        PrepareAdoption(*owner, *child);
    Self<L>(c).SetItem(int(index), child);
    if (Self<L>(c).OwnerObject())
        HandOverToModel(c.Arg(2));
}

TScriptClass MakeChildElementClass()
{
    TScriptClass cls("Tchildelement", "TList");
    cls.Method("create", "Constructor create( Fparent : tobject)", [](NativeCall& c) {
        auto* list = new L(ModelObjectArg(c, 1));
        c.result = ScriptObjectValue(*c.machine, "Tchildelement", list, list, DeleteChildListHost);
    });
    cls.Method("AddNew", "Procedure AddNew( value : tobject)", [](NativeCall& c) { AddChild(c, 1); });
    cls.Method("DeleteAll", "Procedure DeleteAll", [](NativeCall& c) { Self<L>(c).DeleteAll(); });
    cls.Method("Obrisi", "Procedure Obrisi(index:integer)",
               [](NativeCall& c) { Self<L>(c).Obrisi(int(CheckedIndex(c, 1))); });
    cls.Method("Kill", "Procedure Kill(obj:tobject)", [](NativeCall& c) {
        if (TKastroObject* child = ModelObjectArg(c, 1))
            Self<L>(c).Remove(child);
    });
    // An empty operation: copying a child list changes nothing.
    cls.Method("Kopiraj", "Procedure Kopiraj( Source : Tchildelement)", [](NativeCall& c) { Self<L>(c); });
    cls.Property("CountObj", "integer", PropAccess::ReadWrite, Reader<L>([](L& l) { return l.Count(); }));
    // The index runs over the whole list, not over the boards alone, because it is checked against
    // Count() and goes to SetItem unchanged. The same holds for Element.
    cls.Property("Daska", "tdaska", PropAccess::ReadWrite,
                 [](NativeCall& c) { ReturnObject(c, Self<L>(c).GetDaska(int(CheckedIndex(c, 1)))); },
                 SetChildAt<Tdaska>, "Index : integer");
    cls.Property("Element", "Telement", PropAccess::ReadWrite,
                 [](NativeCall& c) { ReturnObject(c, Self<L>(c).GetElement(int(CheckedIndex(c, 1)))); },
                 SetChildAt<TElement>, "Index : integer");
    // The TList members over the model's list.
    cls.Method("Add", "function Add(Item: TObject): Integer", [](NativeCall& c) {
        AddChild(c, 1);
        // Answers the last index after the add: 3 once the list has grown to four children.
        c.ReturnInt(Self<L>(c).Count() - 1);
    });
    cls.Method("Delete", "procedure Delete(Index: Integer)", [](NativeCall& c) {
        L& list = Self<L>(c);
        list.Remove(list.Item(int(CheckedIndex(c, 1))));
    });
    cls.Method("Clear", "procedure Clear", [](NativeCall& c) {
        L& list = Self<L>(c);
        // Relies on Remove shortening the list by one each time, and reads the count again for
        // every step. Working from the end leaves the indexes of the remaining children alone.
        while (list.Count() > 0)
            list.Remove(list.Item(list.Count() - 1));
    });
    cls.Method("IndexOf", "function IndexOf(Item: TObject): Integer",
               [](NativeCall& c) { c.ReturnInt(Self<L>(c).IndexOf(ModelObjectArg(c, 1))); });
    cls.Property("Count", "Integer", PropAccess::Read, Reader<L>([](L& l) { return l.Count(); }));
    // Takes any model object, where Daska and Element accept only their own kind.
    cls.Property("Items", "TObject", PropAccess::ReadWrite,
                 [](NativeCall& c) { ReturnObject(c, Self<L>(c).Item(int(CheckedIndex(c, 1)))); },
                 SetChildAt<TKastroObject>, "Index: Integer");
    return cls;
}

} // namespace

const TScriptClass& ChildElementClass()
{
    static const TScriptClass cls = MakeChildElementClass();
    return cls;
}

} // namespace kastro::bindings
