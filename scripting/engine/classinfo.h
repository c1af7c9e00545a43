#pragma once
// Classes, routines and variables the host declares to scripts, with both sides of
// their binding: what the compiler sees (declarations) and what runs (native calls).
#include "scripting/engine/types.h"
#include "scripting/engine/value.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kastro::script {

class Machine;

// Arguments of a native call. Var parameters arrive as slot references; Arg()
// looks through them. Methods get the object as argument 0.
struct NativeCall {
    Value* args = nullptr;
    int argc = 0;
    Value result;
    Machine* machine = nullptr;

    Value& Arg(int k) const { return args[k]; }
    // The variable behind a var parameter.
    Value& Var(int k) const { return *args[k].slot; }
    std::int64_t Int(int k) const { return Arg(k).i; }
    long double Float(int k) const { return Arg(k).x; }
    bool Bool(int k) const { return Arg(k).i != 0; }
    const std::string& Str(int k) const { return StrOf(Arg(k)); }
    // The host object of an object argument (nullptr for nil).
    void* Host(int k) const;
    ObjectObj* Object(int k) const { return Arg(k).ref.as<ObjectObj>(); }
    void SetVar(int k, Value v) const { Var(k) = std::move(v); }
    void ReturnInt(std::int64_t v) { result = Value::Int(v); }
    void ReturnFloat(long double v) { result = Value::Float(v); }
    void ReturnBool(bool v) { result = Value::Int(v ? 1 : 0); }
    void ReturnStr(std::string s) { result = MakeStr(std::move(s)); }
};

using NativeFn = std::function<void(NativeCall&)>;

// Raised by native code to become a script exception of the named class.
class ScriptRaise : public std::runtime_error {
public:
    ScriptRaise(std::string className, const std::string& message)
        : std::runtime_error(message), className_(std::move(className)) {}
    const std::string& ClassName() const { return className_; }
private:
    std::string className_;
};

enum class MemberKind { Method, Constructor, Property };

struct MemberDecl {
    MemberKind kind = MemberKind::Method;
    std::string name;
    std::shared_ptr<Signature> sig;     // methods, constructors; index parameters of properties
    const Type* type = nullptr;         // property type
    bool canRead = false, canWrite = false;
};

struct MemberBinding {
    NativeFn call;   // method or constructor; property reader
    NativeFn writer; // property writer
};

struct ClassInfo {
    std::string name;
    const ClassInfo* parent = nullptr;
    const Type* type = nullptr;
    std::vector<MemberDecl> members;
    // Run side, by upper-cased member name.
    std::vector<std::pair<std::string, MemberBinding>> bindings;
    // Published-property fallback: reads or writes a property by name (nullptr: none).
    std::function<bool(void* host, const std::string& name, Value* read, const Value* write)> published;
    // Frees a host object the script made with a constructor.
    void (*destroy)(void*) = nullptr;

    const MemberDecl* FindMember(const std::string& upperName, const ClassInfo** owner = nullptr) const;
    const MemberBinding* FindBinding(const std::string& upperName) const;
    bool DerivesFrom(const ClassInfo* base) const;
};

} // namespace kastro::script
