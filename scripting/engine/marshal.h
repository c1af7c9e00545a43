#pragma once
// Native code bound by its C++ signature: arguments and the result are converted
// by type (integers, Boolean, floats, strings, host objects as pointers), and the
// script's declaration is checked against the signature when the code is bound.
#include "scripting/engine/registry.h"

#include "foundation/textcase.h"

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace kastro::script {

namespace marshal {

template <class T>
constexpr TypeKind KindOf()
{
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool>)
        return TypeKind::Bool;
    else if constexpr (std::is_integral_v<U>)
        return TypeKind::Int;
    else if constexpr (std::is_floating_point_v<U>)
        return TypeKind::Float;
    else if constexpr (std::is_same_v<U, std::string>)
        return TypeKind::String;
    else if constexpr (std::is_pointer_v<U>)
        return TypeKind::Class;
    else if constexpr (std::is_void_v<U>)
        return TypeKind::Void;
    else
        static_assert(sizeof(U) == 0, "no script type for this C++ type");
}

template <class T>
T Get(const NativeCall& c, int k)
{
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool>)
        return c.Bool(k);
    else if constexpr (std::is_integral_v<U>)
        return static_cast<U>(c.Int(k));
    else if constexpr (std::is_floating_point_v<U>)
        return static_cast<U>(c.Float(k));
    else if constexpr (std::is_same_v<U, std::string>)
        return c.Str(k);
    else
        return static_cast<U>(c.Host(k));
}

template <class T>
void Put(NativeCall& c, T v)
{
    if constexpr (std::is_same_v<T, bool>)
        c.ReturnBool(v);
    else if constexpr (std::is_integral_v<T>)
        c.ReturnInt(static_cast<std::int64_t>(v));
    else if constexpr (std::is_floating_point_v<T>)
        c.ReturnFloat(v);
    else
        c.ReturnStr(std::move(v));
}

template <class R, class... A, std::size_t... I>
void Invoke(R (*fn)(A...), NativeCall& c, int first, std::index_sequence<I...>)
{
    if constexpr (std::is_void_v<R>)
        fn(Get<A>(c, first + static_cast<int>(I))...);
    else
        Put(c, fn(Get<A>(c, first + static_cast<int>(I))...));
}

// Whether a declaration's result and parameters have the kinds of R(A...).
template <class R, class... A>
bool Matches(const Signature& sig)
{
    const std::vector<TypeKind> kinds{KindOf<A>()...};
    if (sig.params.size() != kinds.size())
        return false;
    if ((sig.result ? sig.result->kind : TypeKind::Void) != KindOf<R>())
        return false;
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        const TypeKind declared = sig.params[k].type ? sig.params[k].type->kind : TypeKind::Void;
        const bool enumAsInt = declared == TypeKind::Enum && kinds[k] == TypeKind::Int;
        if (declared != kinds[k] && !enumAsInt)
            return false;
        if (sig.params[k].mode == ParamMode::Var || sig.params[k].mode == ParamMode::Out)
            return false; // var parameters need a hand-written NativeFn
    }
    return true;
}

} // namespace marshal

// Binds a routine declared to scripts; false (and nothing bound) when the
// declaration is missing or its types differ from the function's.
template <class R, class... A>
bool BindRoutine(Registry& registry, const std::string& name, R (*fn)(A...))
{
    const Symbol* sym = registry.Globals().Find(UpperUtf8(name));
    if (!sym || sym->kind != SymKind::Routine || sym->routines.empty()
        || !marshal::Matches<R, A...>(*sym->routines.front()->sig))
        return false;
    registry.BindRoutine(name, [fn](NativeCall& c) { marshal::Invoke(fn, c, 0, std::index_sequence_for<A...>{}); });
    return true;
}

// Binds a method whose C++ function takes the host object first.
template <class R, class Host, class... A>
bool BindMethod(Registry& registry, const std::string& className, const std::string& name, R (*fn)(Host*, A...))
{
    const ClassInfo* cls = registry.FindClass(className);
    const MemberDecl* m = cls ? cls->FindMember(UpperUtf8(name)) : nullptr;
    if (!m || m->kind != MemberKind::Method || !marshal::Matches<R, A...>(*m->sig))
        return false;
    registry.BindMethod(className, name, [fn](NativeCall& c) {
        marshal::Invoke(fn, c, 0, std::index_sequence_for<Host*, A...>{}); // argument 0 is the object
    });
    return true;
}

} // namespace kastro::script
