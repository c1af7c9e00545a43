/*
 * Wraps model objects in script objects and keeps the two lifetimes in step. A value request looks
 * in a table keyed by host and class, and makes a wrapper only when none is there. Each wrapper
 * may watch one model object, whose end clears the wrapper's host and marks it freed, and may
 * carry a destroy function, which makes the script the owner. The hand-over functions move that
 * ownership by setting or clearing the function. On the way back, ModelHostOf checks origin, state
 * and class before it gives out a host.
 */
#include "scripting/bindings/scriptobjects.h"

#include "foundation/persistent.h"
#include "model/daska.h"
#include "model/element.h"
#include "scripting/engine/classinfo.h"
#include "scripting/engine/machine.h"
#include "scripting/engine/registry.h"

#include <map>
#include <vector>
#include <utility>

namespace kastro {

namespace {

struct TModelScriptObject;

// Told by the model when the watched object goes.
class TScriptObjectWatch : public TCFreeNotification {
public:
    explicit TScriptObjectWatch(TModelScriptObject& owner) : fOwner(owner) {}
    void FreeNotify(TCFreeNotification* object) override;

private:
    TModelScriptObject& fOwner;
};

using TScriptObjectKey = std::pair<const void*, const script::ClassInfo*>;

// The live script objects by host and class; main thread only, as every script run.
std::map<TScriptObjectKey, TModelScriptObject*>& LiveObjects()
{
    // The pointers own nothing; a wrapper takes its own entry out when it dies. The class in the
    // key keeps apart wrappers of one address under two classes, or under the same class name in
    // two registries.
    static std::map<TScriptObjectKey, TModelScriptObject*> objects;
    return objects;
}

struct TModelScriptObject : script::ObjectObj {
    TScriptObjectWatch watch{*this};
    TCFreeNotification* watched = nullptr;

    ~TModelScriptObject() override
    {
        // Must come before Release: it finds the table entry through host and detaches the watch
        // while the watched object still exists.
        Forget();
        // An object the script owns is freed now; it must not tell this dying watch.
        Release();
    }

    // Leaves the table and stops watching.
    void Forget()
    {
        if (watched) {
            watched->RemoveNotification(&watch);
            watched = nullptr;
        }
        if (host) {
            auto it = LiveObjects().find({host, cls});
            // The entry may belong to a newer wrapper: Existing drops a freed one, and
            // ScriptObjectValue may then register another for a new host at the same address.
            // Without this test the old wrapper's end would remove the new one's entry.
            if (it != LiveObjects().end() && it->second == this)
                LiveObjects().erase(it);
        }
    }

    // Watches another object (none: nothing frees the host behind the script).
    void Rewatch(TCFreeNotification* object)
    {
        if (watched == object)
            return;
        if (watched)
            watched->RemoveNotification(&watch);
        watched = object;
        if (watched)
            watched->AddNotification(&watch);
    }

    // The model freed the object: every later use is an access violation.
    void ObjectGone(TCFreeNotification* dying)
    {
        watched = nullptr; // it removes this watch itself
        // A copy the script owns that only depended on the dying object goes too.
        if (destroy && host && host != static_cast<void*>(dying))
            destroy(host);
        // The lookup needs the old host value, so host is cleared only afterwards. With host and
        // destroy both empty, the wrapper's own end has nothing left to free.
        auto it = LiveObjects().find({host, cls});
        if (it != LiveObjects().end() && it->second == this)
            LiveObjects().erase(it);
        host = nullptr;
        destroy = nullptr;
        freed = true;
    }
};

void TScriptObjectWatch::FreeNotify(TCFreeNotification* object)
{
    TCFreeNotification::FreeNotify(object);
    fOwner.ObjectGone(object);
}

TModelScriptObject* Existing(void* host, const script::ClassInfo* cls)
{
    auto it = LiveObjects().find({host, cls});
    if (it == LiveObjects().end())
        return nullptr;
    // A script freed that object: a new host at its address is another object.
    if (it->second->freed) {
        LiveObjects().erase(it);
        return nullptr;
    }
    return it->second;
}

} // namespace

script::Value ScriptObjectValue(const script::Machine& machine, const char* className, void* host,
                                TCFreeNotification* watched, void (*destroy)(void*))
{
    return ScriptObjectValue(machine.Reg(), className, host, watched, destroy);
}

script::Value ScriptObjectValue(const script::Registry& registry, const char* className, void* host,
                                TCFreeNotification* watched, void (*destroy)(void*))
{
    const script::ClassInfo* cls = registry.FindClass(className);
    script::Value v;
    if (!host || !cls)
        return v;
    // A known wrapper is returned as it stands, and the watched and destroy arguments are ignored.
    // A caller that wants to change the owner of an object already wrapped must go through
    // HandOverToScript.
    if (TModelScriptObject* known = Existing(host, cls)) {
        v.ref = script::Ref(known);
        return v;
    }
    auto* object = new TModelScriptObject;
    object->cls = cls;
    object->host = host;
    object->destroy = destroy;
    if (watched) {
        object->watched = watched;
        watched->AddNotification(&object->watch);
    }
    LiveObjects()[{host, cls}] = object;
    v.ref = script::Ref(object);
    return v;
}

const char* ModelScriptClassName(const script::Machine& machine, const TKastroObject* object)
{
    return ModelScriptClassName(machine.Reg(), object);
}

const char* ModelScriptClassName(const script::Registry& r, const TKastroObject* object)
{
    // The name depends on the registry, so one element can be handed over under different classes
    // in two registries. An object that is neither element nor board becomes a plain TObject,
    // which ModelObjectOf does not accept.
    if (!object)
        return "TObject";
    if (KindCast<TElement>(object)) {
        if (r.FindClass(object->ClassName()))
            return object->ClassName();
        if (dynamic_cast<const TElementEx*>(object) && r.FindClass("TElementEx"))
            return "TElementEx";
        return "TElement";
    }
    if (KindCast<Tdaska>(object))
        return "Tdaska";
    return "TObject";
}

script::Value ModelObjectValue(const script::Machine& machine, TKastroObject* object)
{
    return ModelObjectValue(machine.Reg(), object);
}

script::Value ModelObjectValue(const script::Registry& registry, TKastroObject* object)
{
    // The host is stored from a TKastroObject pointer, and ModelObjectOf casts it back to that
    // same type; storing a derived pointer instead could shift the address. No destroy is passed,
    // so a new wrapper does not own the object.
    return ScriptObjectValue(registry, ModelScriptClassName(registry, object), object, object);
}

void HandOverToModel(const script::Value& value)
{
    // Only the ownership ends here. The watch stays, so the wrapper still learns when the model
    // frees the object.
    if (value.ref && value.ref.get()->heapKind == script::HeapKind::Object)
        value.ref.as<script::ObjectObj>()->destroy = nullptr;
}

script::Value HandOverToScript(const script::Machine& machine, const char* className, void* host,
                               TCFreeNotification* watched, void (*destroy)(void*))
{
    script::Value v = ScriptObjectValue(machine, className, host, watched, destroy);
    if (v.ref) {
        auto* object = static_cast<TModelScriptObject*>(v.ref.as<script::ObjectObj>());
        // Set again because ScriptObjectValue leaves a known wrapper unchanged. Rewatch matters as
        // much: a variable list replaced in WriteVarijable passes no watched object, so its
        // wrapper stops watching the element. Otherwise the element's end would destroy a list the
        // script now owns.
        object->destroy = destroy;
        object->Rewatch(watched);
    }
    return v;
}

void ScriptObjectFreed(const void* host)
{
    // Collected first, because Forget erases from the table and would invalidate the iterator of
    // the running loop. There can be several, one for each class the host was wrapped as.
    std::vector<TModelScriptObject*> gone;
    for (const auto& [key, object] : LiveObjects())
        if (key.first == host)
            gone.push_back(object);
    for (TModelScriptObject* object : gone) {
        // The host is already freed, so the wrapper must not free it again. Forget then runs
        // before host is cleared, as it needs it for the key.
        object->destroy = nullptr;
        object->Forget();
        object->host = nullptr;
        object->freed = true;
    }
}

void* ModelHostOf(const script::Registry& registry, const script::Value& value, const char* className)
{
    if (!value.ref || value.ref.get()->heapKind != script::HeapKind::Object)
        return nullptr;
    // The cast yields null for script objects that were not made here, whose host could be of
    // another type.
    const auto* object = dynamic_cast<const TModelScriptObject*>(value.ref.as<script::ObjectObj>());
    const script::ClassInfo* wanted = registry.FindClass(className);
    return object && !object->freed && wanted && object->cls && object->cls->DerivesFrom(wanted) ? object->host : nullptr;
}

void* ModelHostOf(const script::NativeCall& c, int k, const char* className)
{
    return ModelHostOf(c.machine->Reg(), c.Arg(k), className);
}

TKastroObject* ModelObjectOf(const script::Registry& registry, const script::Value& value)
{
    // Boards and elements are handed over as TKastroObject pointers (ModelObjectValue).
    void* host = ModelHostOf(registry, value, "TElement");
    return static_cast<TKastroObject*>(host ? host : ModelHostOf(registry, value, "Tdaska"));
}

TKastroObject* ModelObjectArg(const script::NativeCall& c, int k) { return ModelObjectOf(c.machine->Reg(), c.Arg(k)); }

TCFreeNotification* WatchedBy(const script::Value& value)
{
    if (!value.ref || value.ref.get()->heapKind != script::HeapKind::Object)
        return nullptr;
    auto* object = dynamic_cast<TModelScriptObject*>(value.ref.as<script::ObjectObj>());
    return object ? object->watched : nullptr;
}

// Counts table entries, so a host wrapped under two classes counts twice.
int LiveScriptObjectCount() { return int(LiveObjects().size()); }

} // namespace kastro
