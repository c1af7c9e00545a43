#pragma once
// Names the compiler knows: a scope maps upper-cased names to symbols and falls
// back to its parent (routine, program, registry).
#include "scripting/engine/classinfo.h"
#include "scripting/engine/source.h"
#include "scripting/engine/types.h"
#include "scripting/engine/value.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kastro::script {

enum class Intrinsic {
    None, Length, High, Low, SetLength, Inc, Dec, Ord, Chr, Succ, Pred, Include, Exclude,
    Assigned, SizeOf, Exit, Break, Continue, Abs, Sqr, Trunc, Round, Odd, Copy, Halt, Frac, Int,
};

enum class SymKind { Type, Const, Var, Proc, Routine, Intrinsic, EnumValue };

// A native routine as declared to scripts; `fn` is bound for the system library at
// once, host routines are bound on the run side and resolved when a script loads.
struct RoutineDecl {
    std::string name;
    std::shared_ptr<Signature> sig;
    NativeFn fn;
};

struct Symbol {
    SymKind kind = SymKind::Var;
    std::string name;
    const Type* type = nullptr;
    Value value;              // Const, EnumValue
    int slot = 0;             // Var
    int level = 0;            // Var: 0 global, n: local of a routine at level n
    bool byRef = false;       // Var: a var/const/out parameter slot holding a reference
    bool hostPointer = false; // Var: a host pointer variable onto a host record
    std::vector<int> procs;   // Proc overloads (procedure numbers)
    std::vector<const RoutineDecl*> routines; // Routine overloads
    Intrinsic intrinsic = Intrinsic::None;
    SourcePos declaredAt;     // Var: a script variable's name in its declaration (row 0: none)
    bool used = false;        // named anywhere after its declaration
};

class Scope {
public:
    explicit Scope(const Scope* parent = nullptr) : parent_(parent) {}
    Symbol* Find(const std::string& upperName);
    const Symbol* Find(const std::string& upperName) const;
    Symbol* FindLocal(const std::string& upperName);
    Symbol& Add(const std::string& name, Symbol sym);
    void Remove(const std::string& upperName) { symbols_.erase(upperName); }
    const Scope* Parent() const { return parent_; }
    // Script variables of this scope never named after their declaration.
    std::vector<const Symbol*> UnusedVariables() const;
private:
    const Scope* parent_;
    std::map<std::string, std::unique_ptr<Symbol>> symbols_;
};

} // namespace kastro::script
