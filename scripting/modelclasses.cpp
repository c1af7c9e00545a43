/*
 * Lets scripts read a few properties of the model's elements and boards. RegisterModelClasses adds
 * a class before its properties, and AddReader pairs a property's declaration with a native
 * reader. At run time that reader fetches the model object through HostOf and puts the getter's
 * result into the call.
 */
#include "scripting/modelclasses.h"

#include "model/daska.h"
#include "model/element.h"
#include "scripting/engine/registry.h"

namespace kastro {

namespace {

template <class T>
T& HostOf(script::NativeCall& c)
{
    // The cast checks nothing, so T must match the class the property is registered under. A null
    // host becomes a script exception instead of a null dereference.
    auto* object = static_cast<T*>(c.Host(0));
    if (!object)
        throw script::ScriptRaise("EAccessViolation", "Access violation");
    return *object;
}

// A read-only property of a model class read through a getter of the object.
template <class T, class Get>
void AddReader(script::Registry& r, const char* className, const char* name, const char* type, Get get)
{
    r.AddProperty(className, name, type, script::PropAccess::Read);
    // The getter is captured by value, since the reader runs after AddReader has returned.
    r.BindReader(className, name, [get](script::NativeCall& c) { get(c, HostOf<T>(c)); });
}

} // namespace

void RegisterModelClasses(script::Registry& r)
{
    r.AddClass("TElement", "TObject");
    r.AddClass("Tdaska", "TObject");
    AddReader<TElement>(r, "TElement", "Naziv", "string", [](script::NativeCall& c, TElement& e) { c.ReturnStr(e.Naziv()); });
    AddReader<Tdaska>(r, "Tdaska", "Naziv", "string", [](script::NativeCall& c, Tdaska& d) { c.ReturnStr(d.Naziv()); });
    AddReader<Tdaska>(r, "Tdaska", "Visina", "Double", [](script::NativeCall& c, Tdaska& d) { c.ReturnFloat(d.Visina()); });
    AddReader<Tdaska>(r, "Tdaska", "Sirina", "Double", [](script::NativeCall& c, Tdaska& d) { c.ReturnFloat(d.Sirina()); });
    AddReader<Tdaska>(r, "Tdaska", "Debljina", "Double",
                      [](script::NativeCall& c, Tdaska& d) { c.ReturnFloat(d.GetDebljina()); });
    AddReader<Tdaska>(r, "Tdaska", "TipDaskeB", "Integer", [](script::NativeCall& c, Tdaska& d) { c.ReturnInt(d.TipDaske()); });
    AddReader<Tdaska>(r, "Tdaska", "TexIndex", "Integer", [](script::NativeCall& c, Tdaska& d) { c.ReturnInt(d.TexIndex()); });
}

} // namespace kastro
