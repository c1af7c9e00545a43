#pragma once
// The compiler proper: a recursive-descent parser that checks types and emits
// byte-code as it goes. Split over parser_*.cpp by declarations, statements,
// expressions and calls.
#include "scripting/engine/compiler.h"
#include "scripting/engine/registry.h"
#include "scripting/engine/symbols.h"

#include <memory>
#include <string>
#include <vector>

namespace kastro::script {

struct CompileFailed {};

// Where a designator lives, decided before its code is emitted in full.
struct Access {
    // Element: an element of the array in local or global `slot`, its index on the stack
    enum Kind { None, Local, Global, Outer, StackRef, Element, StrChar, Property, HostField, Rvalue } kind = None;
    const Type* type = nullptr;
    int slot = 0;
    int levels = 0;       // Outer: static links to follow
    bool byRef = false;   // the slot holds a reference (var parameter)
    bool global = false;  // Element: the array is a global
    int field = 0;        // Element: field + 1 of the element selected, 0 for the element
    int indexAt = -1;     // Element: where the index was read from a variable beside the array
    int argc = 0;         // Property: object and index arguments on the stack
    std::string path;     // HostField: variable and field path so far
    std::string variable;
    const ClassInfo* cls = nullptr;
    std::string member;
    bool constant = false;
    bool temporary = false; // a part of a record or static array result: read, never assigned
    bool readable = false, writable = false; // Property: as declared
    SourcePos at;                            // Property: where it was named
};

struct LoopCtx {
    std::vector<int> breaks, continues;
    int tryDepth = 0;
};

struct ProcCtx {
    int proc = 0;
    int level = 0;
    std::unique_ptr<Scope> scope;
    int resultSlot = -1;
    const Type* resultType = nullptr;
    bool resultSet = false; // assigned through the routine's name or by Exit(value)
    std::vector<int> exits;
    std::vector<LoopCtx> loops;
    int tryDepth = 0;
    struct With { int slot; const Type* type; };
    std::vector<With> withs;
};

class Parser {
public:
    Parser(Registry& registry, std::vector<Token> tokens, const CompileOptions& options,
           std::vector<CompilerMessage>& messages, std::vector<std::string> files);

    std::shared_ptr<Program> CompileProgram();
    // Declaration texts of the registry.
    bool ParseHeaderOnly(std::string& name, std::shared_ptr<Signature>& sig);
    const Type* ParseTypeOnly(const std::string& name);

private:
    // tokens
    const Token& Cur() const { return tokens_[pos_]; }
    const Token& PeekTok(int ahead = 1) const;
    bool At(Tok k) const { return Cur().kind == k; }
    bool AtWord(const char* upper) const;
    bool Accept(Tok k);
    void Expect(Tok k);
    std::string ExpectIdent();
    [[noreturn]] void Fail(const std::string& text);
    [[noreturn]] void FailAt(const SourcePos& at, const std::string& text);
    void Warn(const SourcePos& at, const std::string& text, MessageKind kind);
    // Hints for the variables of `scope` that were never used, in declaration order.
    void HintUnusedVariables(const Scope& scope);
    void Enter();
    void Leave() { --depth_; }
    Symbol* Lookup(const std::string& name);
    const Type* NewType(Type t) { return typeSink_->Add(std::move(t)); }
    // Where declarations go: the routine's scope, the program's, or the registry's.
    Scope& DeclScope() { return ctx_->level ? *ctx_->scope : declaring_ ? reg_.Globals() : *programScope_; }
    void BeginDeclaring();

    // emission
    Procedure& CurProc() { return program_->procs[ctx_->proc]; }
    int Emit(Op op, int a = 0, int b = 0, int c = 0);
    int Here() { return static_cast<int>(CurProc().code.size()); }
    void Patch(int at, int target) { CurProc().code[at].a = target; }
    int Constant(Value v);
    int ImportOf(ImportKind kind, const std::string& cls, const std::string& name, const std::string& var = {},
                 const SourcePos* at = nullptr);
    int AddLocal(const std::string& name, const Type* type, bool byRef = false);
    // A slot in the current routine, or a global in the main block; unnamed slots are hidden.
    int NewSlot(const std::string& name, const Type* type);
    bool InMain() const { return ctx_->level == 0; }
    // Declares a variable in the current scope, its slot set to the type's default.
    int DeclareVariable(const std::string& name, const Type* type, const SourcePos& declaredAt = {});
    void InitSlot(int slot, const Type* type, bool global);
    bool NeedsInit(const Type* t) const;

    // declarations (parser_decl.cpp)
    void Block(bool isMain);
    void ConstSection();
    void TypeSection();
    void VarSection();
    void RoutineDeclaration();
    const Type* TypeSpec(const std::string& name = {});
    const Type* NamedType(const std::string& name, const SourcePos& at);
    std::shared_ptr<Signature> ParamList();
    const Type* ParamType();
    Value ConstValue(const Type*& type);
    // low..high of an ordinal type; `type` gets the type of low.
    std::pair<Value, Value> ConstRange(const Type*& type);
    void TypedConstInit(int slot, const Type* type, bool global);
    bool SameHeader(const Signature& a, const Signature& b) const;

    // statements (parser_stmt.cpp)
    void Statement();
    void CompoundBody(Tok end);
    void IfStatement();
    void WhileStatement();
    void RepeatStatement();
    void ForStatement();
    void CaseStatement();
    void TryStatement();
    void RaiseStatement();
    void WithStatement();
    void SimpleStatement();
    void JumpOut(std::vector<int>& list, int tryDepthTarget);

    // expressions (parser_expr.cpp)
    const Type* Expression();
    const Type* SimpleExpr();
    const Type* Term();
    const Type* Factor();
    const Type* Relation(Tok op, const Type* l, const Type* r);
    const Type* Arith(Tok op, const Type* l, const Type* r);
    const Type* SetConstructor(const Type* expected);
    void Coerce(const Type* from, const Type* to, int depth = 0);
    void ExpectBoolean(const Type* t, const SourcePos& at);
    const Type* BooleanExpression();
    void ExpectAssignable(const Type* target, const Type* source);
    const Type* ExpressionTo(const Type* target);

    // designators and calls (parser_call.cpp)
    Access Designator();
    Access Selectors(Access acc);
    Access IdentAccess(const std::string& name, Symbol* sym, const SourcePos& at);
    int FindWith(const std::string& name);
    Access WithMember(int with, const std::string& name, const SourcePos& at);
    bool AssignAfterBracket() const;
    void CallNativeDecl(const RoutineDecl* decl, int argc, bool hasResult);
    const Type* Load(Access& acc);
    void PushRef(Access& acc);
    // Keeps a value (a function result) in a hidden slot so that it can be selected from.
    void HoldInSlot(Access& acc);
    void BeginStore(Access& acc);
    void EndStore(Access& acc, const Type* valueType);
    // Whether the code from `from` on may write a variable (a store or a call).
    bool MayWriteSince(int from);
    Access MemberAccess(const ClassInfo* cls, const std::string& name, const SourcePos& at);
    const Type* CallProc(Symbol* sym, const SourcePos& at, bool wantResult);
    const Type* CallRoutine(Symbol* sym, const SourcePos& at);
    const Type* CallMethod(const ClassInfo* cls, const MemberDecl& m, const std::string& name, bool isCtor);
    const Type* CallProcValue(const Type* procType);
    const Type* CallIntrinsic(Intrinsic which, const SourcePos& at, bool statement);
    void Arguments(const Signature& sig, const std::string& name);
    void Argument(const Param& p);
    int ChooseOverload(const std::vector<const Signature*>& sigs);
    const Type* ClassTypeFor(const ClassInfo* cls);

    Registry& reg_;
    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
    const CompileOptions& options_;
    std::vector<CompilerMessage>& messages_;
    std::shared_ptr<Program> program_;
    std::unique_ptr<Scope> programScope_;
    std::unique_ptr<ProcCtx> ctx_;
    int depth_ = 0;
    int globalCount_ = 0;
    TypeTable* typeSink_ = nullptr;
    bool declaring_ = false;
    const Type* expected_ = nullptr; // the type an expression is assigned to, for procedure values
};

} // namespace kastro::script
