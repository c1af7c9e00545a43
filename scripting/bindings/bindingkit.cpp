/*
 * Builds the member table of a script class and plays it into a registry in two steps: Declare
 * tells it the class and its members, and Bind attaches the native functions to those members it
 * kept. Method and Property only append to the table and return the class, so calls chain and the
 * order of entries is the order of declaration. The rest converts vectors, boxes and integer
 * quadruples to and from script aggregates, and checks list indexes.
 */
#include "scripting/bindings/bindingkit.h"

#include "foundation/textcase.h"

namespace kastro::bindings {

TScriptClass& TScriptClass::Method(std::string name, std::string declaration, NativeFn call)
{
    TScriptMember m;
    m.name = std::move(name);
    m.declaration = std::move(declaration);
    m.call = std::move(call);
    fMembers.push_back(std::move(m));
    return *this;
}

TScriptClass& TScriptClass::Property(std::string name, std::string type, PropAccess access, NativeFn reader,
                                     NativeFn writer, std::string index)
{
    TScriptMember m;
    m.isProperty = true;
    m.name = std::move(name);
    m.declaration = std::move(type);
    m.access = access;
    m.index = std::move(index);
    m.call = std::move(reader);
    m.writer = std::move(writer);
    fMembers.push_back(std::move(m));
    return *this;
}

void TScriptClass::Declare(script::Registry& r) const
{
    // A class the registry refuses gets none of its members.
    if (!r.AddClass(fName, fParent))
        return;
    for (const TScriptMember& m : fMembers) {
        if (m.isProperty)
            r.AddProperty(fName, m.name, m.declaration, m.access, m.index);
        else
            r.AddMethod(fName, m.declaration);
    }
}

void TScriptClass::Bind(script::Registry& r) const
{
    // The class must already be known to this registry, otherwise nothing is bound.
    const script::ClassInfo* cls = r.FindClass(fName);
    if (!cls)
        return;
    for (const TScriptMember& m : fMembers) {
        // Only what the compile side kept: a dropped declaration stays unbound.
        if (!cls->FindMember(UpperUtf8(m.name)))
            continue;
        if (m.call)
            r.BindMethod(fName, m.name, m.call);
        if (m.writer)
            r.BindWriter(fName, m.name, m.writer);
    }
}

void CheckListIndex(long long index, long long count)
{
    // With a count of 3, indexes 0 to 2 pass while -1 and 3 raise; an empty list refuses every
    // index.
    if (index < 0 || index >= count)
        throw script::ScriptRaise("EListError", "List index (" + std::to_string(index) + ") out of bounds");
}

Value FloatAggregate(std::initializer_list<double> values)
{
    std::vector<Value> items;
    for (double v : values)
        items.push_back(Value::Float(v));
    return script::MakeAggregate(std::move(items));
}

double FloatItem(const Value& aggregate, int k)
{
    if (!aggregate.ref || aggregate.ref.get()->heapKind != script::HeapKind::Aggregate)
        return 0;
    const auto& items = aggregate.ref.as<script::AggObj>()->items;
    return k < int(items.size()) ? double(items[std::size_t(k)].x) : 0;
}

Value Vector3Value(const Vec3f& v) { return FloatAggregate({v.x, v.y, v.z}); }
Vec3f Vector3Of(const Value& v) { return {float(FloatItem(v, 0)), float(FloatItem(v, 1)), float(FloatItem(v, 2))}; }
Value Vector4Value(const Vec4f& v) { return FloatAggregate({v.x, v.y, v.z, v.w}); }
Vec4f Vector4Of(const Value& v)
{
    return {float(FloatItem(v, 0)), float(FloatItem(v, 1)), float(FloatItem(v, 2)), float(FloatItem(v, 3))};
}

Value Int4Value(const std::array<int, 4>& v)
{
    return script::MakeAggregate({Value::Int(v[0]), Value::Int(v[1]), Value::Int(v[2]), Value::Int(v[3])});
}

// Missing items stay 0 and surplus ones are ignored: 7 and 8 alone give {7, 8, 0, 0}.
std::array<int, 4> Int4Of(const Value& v)
{
    std::array<int, 4> out{};
    if (v.ref && v.ref.get()->heapKind == script::HeapKind::Aggregate) {
        const auto& items = v.ref.as<script::AggObj>()->items;
        for (std::size_t k = 0; k < out.size() && k < items.size(); ++k)
            out[k] = int(items[k].i);
    }
    return out;
}

Value BoxValue(double minx, double maxx, double miny, double maxy, double minz, double maxz)
{
    return FloatAggregate({minx, maxx, miny, maxy, minz, maxz});
}

} // namespace kastro::bindings
