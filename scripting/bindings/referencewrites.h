#pragma once
// The references an element or board hands to scripts and takes from them: child
// lists, variable lists and the parent. Writing a reference hands the new object to
// the model (the script no longer frees it) and the replaced one to the script,
// so nothing is freed twice; an object another owner holds is refused.

#include "scripting/bindings/bindingkit.h"

#include <vector>

namespace kastro {
class TEditableVarList;
class TElement;
class TKastroObject;
class TKomadni;
class Tchildelement;
class Tvarijable;
} // namespace kastro

namespace kastro::bindings {

Value ChildListValue(const NativeCall& c, Tchildelement& list, TKastroObject* owner);
Value VarijableValue(const NativeCall& c, Tvarijable& list, TKastroObject* owner);
Value EditableVarListValue(const NativeCall& c, TEditableVarList& list, TKastroObject* owner);

// The list or variables given as the last argument become the element's.
void WriteChildList(NativeCall& c, TElement& element, bool boards);
void WriteVarijable(NativeCall& c, TElement& element);
// The same for the variables of the element's cost rows.
void WriteKalkVar(NativeCall& c, TElement& element);
// The element leaves its parent for another (none: the script then owns it).
void MoveUnderParent(NativeCall& c, TElement& element, TElement* parent);
// Before `owner` takes `child` into a child list: refuses the owner itself or one of
// the objects that hold it, and a top element of a project.
void CheckAdoption(TKastroObject& owner, TKastroObject& child);
// The same, then takes the child out of the object that held it before.
void PrepareAdoption(TKastroObject& owner, TKastroObject& child);

// Appends model objects to the TList in var argument k, made when it holds none.
void AppendPiecesToList(NativeCall& c, int k, const std::vector<TKomadni*>& pieces);
void AppendToList(const NativeCall& c, Value& list, Value item);

// The boards and elements a script TList holds, in order (other items left out).
std::vector<TKastroObject*> ModelObjectsOfList(const NativeCall& c, const Value& list);

// The object of a reference argument, checked to be the script's to give away:
// null for nil; raises for an object another owner holds.
script::ObjectObj* TakeScriptOwned(const NativeCall& c, int k);

} // namespace kastro::bindings
