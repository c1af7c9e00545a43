#pragma once
// What the binding files share: a class's members kept in one table that both the
// compile step (declarations) and the run step (bindings) walk, so a member is named
// once; the object a member works on; and the values that cross as records and
// arrays (vectors, boxes).

#include "foundation/vectormath.h"
#include "scripting/bindings/scriptobjects.h"
#include "scripting/engine/marshal.h"
#include "scripting/engine/registry.h"

#include <string>
#include <vector>

namespace kastro::bindings {

using script::NativeCall;
using script::NativeFn;
using script::PropAccess;
using script::Value;

// One member: a method or constructor (its declaration text) or a property (its type,
// access and index parameters). An empty binding leaves the member declared and
// unbound, so a script that uses it is refused when it is loaded.
struct TScriptMember {
    bool isProperty = false;
    std::string name;
    std::string declaration; // method text, or the property's type
    PropAccess access = PropAccess::ReadWrite;
    std::string index;
    NativeFn call;   // method, constructor or property reader
    NativeFn writer; // property writer
};

class TScriptClass {
public:
    TScriptClass(std::string name, std::string parent) : fName(std::move(name)), fParent(std::move(parent)) {}

    TScriptClass& Method(std::string name, std::string declaration, NativeFn call = {});
    TScriptClass& Property(std::string name, std::string type, PropAccess access, NativeFn reader,
                           NativeFn writer = {}, std::string index = {});

    const std::string& Name() const { return fName; }
    // Compile side: the class under its parent, then its members. Members whose types
    // are not known yet are dropped, as the compiler drops them.
    void Declare(script::Registry& r) const;
    // Run side: binds every member that has a binding.
    void Bind(script::Registry& r) const;

private:
    std::string fName, fParent;
    std::vector<TScriptMember> fMembers;
};

// The host of argument k as T; "Access violation" for nil or a freed object.
template <class T>
T& Arg(const NativeCall& c, int k)
{
    auto* object = static_cast<T*>(c.Host(k));
    if (!object)
        throw script::ScriptRaise("EAccessViolation", "Access violation");
    return *object;
}
template <class T>
T& Self(const NativeCall& c) { return Arg<T>(c, 0); }
// The host of argument k as T when the script gave an object of class `className`
// (or one derived from it); null for nil or an object of any other kind. Boards and
// elements: ModelObjectArg.
template <class T>
T* ArgOrNil(const NativeCall& c, int k, const char* className) { return static_cast<T*>(ModelHostOf(c, k, className)); }

// A copy clears its target before it reads the source: copying an object onto itself
// would empty it, so that copy changes nothing.
template <class T, class S, class Copy>
void CopyUnlessSame(T& target, S& source, Copy copy)
{
    if (&target != &source)
        copy(target, source);
}

// An index outside a list raises a script error instead of reading past it.
void CheckListIndex(long long index, long long count);

// Floats of a script array or record ("array[0..2] of Single", Tbox).
Value FloatAggregate(std::initializer_list<double> values);
double FloatItem(const Value& aggregate, int k);
Value Vector3Value(const Vec3f& v);
Vec3f Vector3Of(const Value& v);
Value Vector4Value(const Vec4f& v);
Vec4f Vector4Of(const Value& v);
Value Int4Value(const std::array<int, 4>& v);
std::array<int, 4> Int4Of(const Value& v);
// A Tbox record: minx, maxx, miny, maxy, minz, maxz.
Value BoxValue(double minx, double maxx, double miny, double maxy, double minz, double maxz);

// Readers and writers through lambdas on the object: get(T&) returns a C++ value that
// marshal converts; set(T&, V) takes the script value converted to V.
template <class T, class G>
NativeFn Reader(G get)
{
    return [get](NativeCall& c) { script::marshal::Put(c, get(Self<T>(c))); };
}
template <class T, class V, class S>
NativeFn Writer(S set)
{
    return [set](NativeCall& c) { set(Self<T>(c), script::marshal::Get<V>(c, c.argc - 1)); };
}

} // namespace kastro::bindings
