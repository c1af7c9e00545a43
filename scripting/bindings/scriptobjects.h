#pragma once
// The script objects of model objects: every model object that crosses into a
// script gets one script object per registry, of the most derived script class
// registered for it, and the same one each time it crosses again. The script object
// watches the model object (or the object that owns it) through the model's free
// notification: once that is gone, using the script object raises "Access
// violation" instead of reaching freed memory.

#include "scripting/engine/value.h"

namespace kastro::script {
class Machine;
class Registry;
struct NativeCall;
} // namespace kastro::script

namespace kastro {

class TCFreeNotification;
class TKastroObject;

// The script object of `host` as class `className`; nil for a null host or an
// unregistered class. `watched` (the host itself or its owner) tells when the host
// goes; none for objects that nothing frees behind the script's back. `destroy`
// makes the script the owner: the host is freed with the last reference.
script::Value ScriptObjectValue(const script::Machine& machine, const char* className, void* host,
                                TCFreeNotification* watched, void (*destroy)(void*) = nullptr);
script::Value ScriptObjectValue(const script::Registry& registry, const char* className, void* host,
                                TCFreeNotification* watched, void (*destroy)(void*) = nullptr);

// A board or element under its most derived registered class (a front element is a
// TfrontaElement where that class is registered, else a TElementEx, else a TElement).
script::Value ModelObjectValue(const script::Machine& machine, TKastroObject* object);
script::Value ModelObjectValue(const script::Registry& registry, TKastroObject* object);

// The script class name a model object is handed over as.
const char* ModelScriptClassName(const script::Machine& machine, const TKastroObject* object);
const char* ModelScriptClassName(const script::Registry& registry, const TKastroObject* object);

// The model object is handed to an owner in the model: the script no longer frees it.
void HandOverToModel(const script::Value& value);
// The model gives the object up: the script's object of it (made when there is none)
// becomes its owner, so it is freed with the script's last reference.
script::Value HandOverToScript(const script::Machine& machine, const char* className, void* host,
                               TCFreeNotification* watched, void (*destroy)(void*));

// The host was freed by a binding: its script object (if any) raises "Access
// violation" from now on.
void ScriptObjectFreed(const void* host);

// The host of `value` when it was handed to the script here as class `className` or a
// class derived from it; null for nil, a freed object or any other object (a window,
// the application, a string list, a model list where a board is wanted). A parameter
// declared `tobject` lets every object through: each object a binding takes is
// checked here before its host is used as that class.
void* ModelHostOf(const script::Registry& registry, const script::Value& value, const char* className);
void* ModelHostOf(const script::NativeCall& c, int k, const char* className);
// The board or element `value` (argument k) holds; null for anything else.
TKastroObject* ModelObjectOf(const script::Registry& registry, const script::Value& value);
TKastroObject* ModelObjectArg(const script::NativeCall& c, int k);

// The object a script object watches (none for nil or an unwatched object): parts
// handed out of a watched object watch the same one.
TCFreeNotification* WatchedBy(const script::Value& value);

// Number of script objects alive (for tests of the one-object rule).
int LiveScriptObjectCount();

} // namespace kastro
