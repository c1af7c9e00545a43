/*
 * Compiles declarations, routine bodies and type descriptions by recursive descent, straight into
 * the program's code and tables. Block reads the declaration sections and then the statements; for
 * a nested routine it calls RoutineDeclaration, which swaps in a new context and calls Block again
 * for the body. TypeSpec builds types and calls itself for elements, fields and results, while
 * ConstValue supplies bounds and default values from folded expressions. The context in ctx_
 * decides where names, slots and instructions go, so it has to be in place before anything is
 * declared or emitted.
 */
#include "scripting/engine/parser.h"
#include "scripting/engine/peephole.h"

#include "foundation/textcase.h"

namespace kastro::script {

// Value slots one variable of the type takes, saturating at the array limit.
static std::uint64_t Cells(const Type* t)
{
    // A record counts one for itself plus its fields, a fixed array multiplies, and any other
    // type, dynamic arrays included, is one. A record of two integers gives 3, and array[0..9] of
    // it gives 30.
    std::uint64_t n = 1;
    if (t->kind == TypeKind::Array)
        n = static_cast<std::uint64_t>(t->Count()) * Cells(t->elem);
    else if (t->kind == TypeKind::Record)
        for (const Field& f : t->fields)
            n += Cells(f.type);
    return std::min<std::uint64_t>(n, kMaxArrayLength);
}

// Compiles into the current procedure. Sections may come in any order and repeat; a nested routine
// found among them gets its own procedure, so its code does not mix with this one's.
void Parser::Block(bool isMain)
{
    while (true) {
        if (Accept(Tok::Const))
            ConstSection();
        else if (Accept(Tok::Type))
            TypeSection();
        else if (Accept(Tok::Var))
            VarSection();
        else if (At(Tok::Procedure) || At(Tok::Function))
            RoutineDeclaration();
        else
            break;
    }
    Expect(Tok::Begin);
    CompoundBody(Tok::EndKw);
    // Taken just before the closing instruction is emitted, so the recorded exits jump to that
    // Halt or Ret. They are patched before FuseInstructions, which then works on complete code.
    const int end = Here();
    for (int at : ctx_->exits)
        Patch(at, end);
    Emit(isMain ? Op::Halt : Op::Ret);
    FuseInstructions(CurProc());
    CurProc().defined = true;
}

Value Parser::ConstValue(const Type*& type)
{
    // Constant expressions are compiled into a scratch procedure and evaluated by
    // folding: only literals, constants and operators on them are accepted.
    const std::size_t start = pos_;
    // The expression is compiled at the end of the current procedure, copied out, then cut off
    // from code and pos alike, so none of it runs there and the two lists stay in step. Constants
    // it added to the pool remain.
    Procedure& p = CurProc();
    const std::size_t codeMark = p.code.size();
    type = Expression();
    std::vector<Instr> code(p.code.begin() + codeMark, p.code.end());
    p.code.resize(codeMark);
    p.pos.resize(codeMark);
    std::vector<Value> stack;
    auto pop = [&] { Value v = stack.back(); stack.pop_back(); return v; };
    for (const Instr& in : code) {
        switch (in.op) {
        case Op::PushInt: stack.push_back(Value::Int(in.a)); break;
        case Op::PushConst: stack.push_back(program_->constants[in.a]); break;
        case Op::PushNil: stack.push_back(Value()); break;
        case Op::NegI: stack.back().i = static_cast<std::int64_t>(0ULL - static_cast<std::uint64_t>(stack.back().i)); break;
        case Op::NegF: stack.back().x = -stack.back().x; break;
        case Op::NotB: stack.back().i = !stack.back().i; break;
        case Op::NotI: stack.back().i = ~stack.back().i; break;
        // in.b counts down from the top of the stack: 0 is the top value, 1 the one below. A
        // conversion can thus reach the left operand after the right one is pushed, as in 2 + 1.5.
        case Op::IntToF: { Value& v = stack[stack.size() - 1 - in.b]; v.x = static_cast<long double>(v.i); break; }
        case Op::RoundF: {
            Value& v = stack[stack.size() - 1 - in.b];
            if (in.a == 0) v.x = static_cast<float>(v.x);
            else if (in.a == 1) v.x = static_cast<double>(v.x);
            break;
        }
        case Op::CharToStr: { Value& v = stack[stack.size() - 1 - in.b]; v = MakeStr(std::string(1, static_cast<char>(v.i))); break; }
        case Op::AddI: case Op::SubI: case Op::MulI: case Op::DivI: case Op::ModI: case Op::AndI:
        case Op::OrI: case Op::XorI: case Op::ShlI: case Op::ShrI: {
            // The right operand was pushed last, so it comes off first. Unsigned arithmetic makes
            // add, subtract and multiply wrap modulo 2^64.
            const std::uint64_t r = static_cast<std::uint64_t>(pop().i);
            const std::uint64_t l = static_cast<std::uint64_t>(pop().i);
            std::uint64_t v = 0;
            switch (in.op) {
            case Op::AddI: v = l + r; break;
            case Op::SubI: v = l - r; break;
            case Op::MulI: v = l * r; break;
            case Op::DivI: case Op::ModI:
                if (r == 0)
                    FailAt(tokens_[start].pos, "Division by zero");
                // Division needs signed operands and truncates toward zero: -7 div 2 gives -3 and
                // -7 mod 2 gives -1.
                v = in.op == Op::DivI ? static_cast<std::uint64_t>(static_cast<std::int64_t>(l) / static_cast<std::int64_t>(r))
                                      : static_cast<std::uint64_t>(static_cast<std::int64_t>(l) % static_cast<std::int64_t>(r));
                break;
            case Op::AndI: v = l & r; break;
            case Op::OrI: v = l | r; break;
            case Op::XorI: v = l ^ r; break;
            // Only the low six bits of the count matter, so 65 shifts by 1. The default case,
            // ShrI, shifts in zeros, which turns -8 shr 1 into a large positive number.
            case Op::ShlI: v = l << (r & 63); break;
            default: v = l >> (r & 63); break;
            }
            stack.push_back(Value::Int(static_cast<std::int64_t>(v)));
            break;
        }
        case Op::AddF: case Op::SubF: case Op::MulF: case Op::DivF: {
            const long double r = pop().x, l = pop().x;
            const long double v = in.op == Op::AddF ? l + r : in.op == Op::SubF ? l - r : in.op == Op::MulF ? l * r : l / r;
            stack.push_back(Value::Float(v));
            break;
        }
        case Op::Concat: { const Value r = pop(); const Value l = pop(); stack.push_back(MakeStr(StrOf(l) + StrOf(r))); break; }
        // Reached by instructions not folded above, such as loading a variable. The error points
        // at the start of the expression because the cursor has already passed it.
        default:
            FailAt(tokens_[start].pos, "Constant expression expected");
        }
    }
    if (stack.size() != 1)
        FailAt(tokens_[start].pos, "Constant expression expected");
    return stack.back();
}

// Hands back the type of the low bound. Equal bounds are allowed, so 5..5 is a range of one value,
// while 5..4 fails.
std::pair<Value, Value> Parser::ConstRange(const Type*& type)
{
    const Value lo = ConstValue(type);
    Expect(Tok::DotDot);
    const Type* highType = nullptr;
    const Value hi = ConstValue(highType);
    if (!type->IsOrdinal() || !highType->IsOrdinal() || hi.i < lo.i)
        Fail("Invalid range");
    return {lo, hi};
}

void Parser::ConstSection()
{
    while (At(Tok::Ident)) {
        const std::string name = ExpectIdent();
        if (Accept(Tok::Colon)) {
            // A typed constant is an initialised variable.
            const Type* type = TypeSpec();
            Expect(Tok::Eq);
            // The value is stored by code in the current procedure, so a typed constant inside a
            // routine is set again on each call.
            TypedConstInit(DeclareVariable(name, type), type, InMain());
        } else {
            Expect(Tok::Eq);
            Symbol sym;
            sym.kind = SymKind::Const;
            // No slot is taken here: the folded value and its type live in the symbol.
            sym.value = ConstValue(sym.type);
            DeclScope().Add(name, sym);
        }
        Expect(Tok::Semi);
    }
}

// Emits code that stores one value, or a parenthesised list for an array, before the body runs. It
// uses Expression, not ConstValue, so the value is worked out at run time. A list must have
// exactly Count() items, or one of the Expect calls fails.
void Parser::TypedConstInit(int slot, const Type* type, bool global)
{
    if (type->kind == TypeKind::Array && At(Tok::LParen)) {
        Expect(Tok::LParen);
        for (std::int64_t k = 0; k < type->Count(); ++k) {
            if (k)
                Expect(Tok::Comma);
            // The element reference goes on the stack before the value, ready for the indirect
            // store. k counts from 0 whatever the low bound: array[5..7] uses 0, 1 and 2.
            Emit(global ? Op::RefGlobal : Op::RefLocal, slot);
            Emit(Op::PushInt, static_cast<int>(k));
            Emit(Op::RefIndex);
            const Type* vt = Expression();
            ExpectAssignable(type->elem, vt);
            Coerce(vt, type->elem);
            Emit(Op::StoreInd);
        }
        Expect(Tok::RParen);
        return;
    }
    const Type* vt = Expression();
    ExpectAssignable(type, vt);
    Coerce(vt, type);
    Emit(global ? Op::StoreGlobal : Op::StoreLocal, slot);
}

void Parser::TypeSection()
{
    while (At(Tok::Ident)) {
        const std::string name = ExpectIdent();
        Expect(Tok::Eq);
        const Type* t = nullptr;
        if (Accept(Tok::Type)) {
            // A distinct type: same representation, its own identity.
            Type copy = *TypeSpec();
            // A copied subrange would otherwise stay tied to its base enum through origin.
            copy.origin = nullptr;
            copy.name = name;
            t = NewType(std::move(copy));
        } else {
            t = TypeSpec(name);
        }
        Symbol sym;
        sym.kind = SymKind::Type;
        sym.type = t;
        // The name is added once its type is built, so a declaration refers to types declared
        // earlier, pointer targets included.
        DeclScope().Add(name, sym);
        Expect(Tok::Semi);
    }
}

void Parser::VarSection()
{
    while (At(Tok::Ident)) {
        // Positions are taken before ExpectIdent moves the cursor and stay parallel to names, so a
        // hint points at the right variable.
        std::vector<SourcePos> at{Cur().pos};
        std::vector<std::string> names{ExpectIdent()};
        while (Accept(Tok::Comma)) {
            at.push_back(Cur().pos);
            names.push_back(ExpectIdent());
        }
        Expect(Tok::Colon);
        const Type* type = TypeSpec();
        int slot = 0;
        for (std::size_t k = 0; k < names.size(); ++k)
            slot = DeclareVariable(names[k], type, at[k]);
        if (Accept(Tok::Eq)) {
            if (names.size() != 1)
                Fail("Only one variable can be initialized");
            TypedConstInit(slot, type, InMain());
        }
        Expect(Tok::Semi);
    }
}

const Type* Parser::NamedType(const std::string& name, const SourcePos& at)
{
    Symbol* sym = Lookup(name);
    if (!sym || sym->kind != SymKind::Type)
        FailAt(at, "Unknown type '" + name + "'");
    return sym->type;
}

// Builds a type from any of the forms below. The name labels a newly made type; nested
// specifications are parsed without one. Each level passes Enter and Leave, so deeply nested types
// hit the nesting limit.
const Type* Parser::TypeSpec(const std::string& name)
{
    Enter();
    const Type* result = nullptr;
    if (Accept(Tok::String_)) {
        if (Accept(Tok::LBracket)) { // string[n]: a short string, held like any string
            const Type* ignored = nullptr;
            ConstValue(ignored);
            Expect(Tok::RBracket);
        }
        result = reg_.Types().string;
    } else if (Accept(Tok::Array)) {
        Type t;
        t.name = name;
        if (Accept(Tok::LBracket)) {
            std::vector<std::pair<std::int64_t, std::int64_t>> dims;
            std::vector<const Type*> indexTypes;
            do {
                // An index given as a type name takes that type's low and high. A constant is not
                // a type, so with a constant N the index N - 1..N goes on to ConstRange.
                if (At(Tok::Ident) && PeekTok().kind != Tok::DotDot && Lookup(Cur().text)
                    && Lookup(Cur().text)->kind == SymKind::Type) {
                    const SourcePos at = Cur().pos;
                    const Type* it = NamedType(ExpectIdent(), at);
                    if (!it->IsOrdinal())
                        Fail("Ordinal type expected");
                    dims.emplace_back(it->low, it->high);
                    indexTypes.push_back(it);
                } else {
                    const Type* lt = nullptr;
                    const auto [lo, hi] = ConstRange(lt);
                    dims.emplace_back(lo.i, hi.i);
                    indexTypes.push_back(lt);
                }
            } while (Accept(Tok::Comma));
            Expect(Tok::RBracket);
            Expect(Tok::Of);
            const Type* elem = TypeSpec();
            std::uint64_t total = Cells(elem);
            for (const auto& [lo, hi] : dims) {
                // Unsigned subtraction keeps extreme bounds from overflowing, and testing the span
                // first means span + 1 cannot wrap to 0. For array[1..3, 0..4] of an integer type,
                // total runs 1, 3, 15.
                const std::uint64_t span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo);
                if (span >= kMaxArrayLength || (total *= span + 1) >= kMaxArrayLength)
                    Fail("Array too large");
            }
            // Wraps from the last dimension to the first, so array[1..3, 0..4] of T becomes three
            // arrays of five T. Only the outermost gets the name.
            for (std::size_t k = dims.size(); k-- > 0;) {
                Type a;
                a.kind = TypeKind::Array;
                a.low = dims[k].first;
                a.high = dims[k].second;
                a.elem = elem;
                a.index = indexTypes[k];
                if (k == 0)
                    a.name = name;
                elem = NewType(std::move(a));
            }
            result = elem;
        } else {
            Expect(Tok::Of);
            t.kind = TypeKind::DynArray;
            if (Accept(Tok::Const))
                t.elem = reg_.Types().variant;
            else
                t.elem = TypeSpec();
            result = NewType(std::move(t));
        }
    } else if (Accept(Tok::Record)) {
        Type t;
        t.kind = TypeKind::Record;
        t.name = name;
        while (!At(Tok::EndKw)) {
            std::vector<std::string> names{ExpectIdent()};
            while (Accept(Tok::Comma))
                names.push_back(ExpectIdent());
            Expect(Tok::Colon);
            const Type* ft = TypeSpec();
            for (const std::string& n : names) {
                // Earlier names in the same list are already in fields, so a, A: T fails as well.
                if (t.FieldIndex(UpperUtf8(n)) >= 0)
                    Fail("Duplicate identifier '" + n + "'");
                t.fields.push_back({n, ft});
            }
            if (!Accept(Tok::Semi))
                break;
        }
        Expect(Tok::EndKw);
        result = NewType(std::move(t));
    } else if (Accept(Tok::Set)) {
        Expect(Tok::Of);
        Type t;
        t.kind = TypeKind::Set;
        t.name = name;
        t.elem = TypeSpec();
        if (!t.elem->IsOrdinal() || t.elem->low < 0 || t.elem->high > 255)
            Fail("Set element type must be an ordinal type of at most 256 values");
        result = NewType(std::move(t));
    } else if (Accept(Tok::LParen)) {
        Type t;
        t.kind = TypeKind::Enum;
        t.name = name;
        t.size = 1;
        t.isSigned = false;
        std::vector<std::string> names;
        do
            names.push_back(ExpectIdent());
        while (Accept(Tok::Comma));
        Expect(Tok::RParen);
        // Copied rather than moved, since names is still needed after t has been moved away.
        t.enumNames = names;
        t.high = static_cast<std::int64_t>(names.size()) - 1;
        const Type* et = NewType(std::move(t));
        // The values join the enclosing scope as plain names numbered from 0: (Red, Green, Blue)
        // gives 0, 1 and 2, matching a high of 2.
        for (std::size_t k = 0; k < names.size(); ++k) {
            Symbol sym;
            sym.kind = SymKind::EnumValue;
            sym.type = et;
            sym.value = Value::Int(static_cast<std::int64_t>(k));
            DeclScope().Add(names[k], sym);
        }
        result = et;
    } else if (Accept(Tok::Caret)) {
        Type t;
        t.kind = TypeKind::Pointer;
        t.name = name;
        const SourcePos at = Cur().pos;
        t.elem = NamedType(ExpectIdent(), at);
        result = NewType(std::move(t));
    } else if (At(Tok::Procedure) || At(Tok::Function)) {
        const bool isFunction = Accept(Tok::Function);
        if (!isFunction)
            Expect(Tok::Procedure);
        Type t;
        t.kind = TypeKind::Proc;
        t.name = name;
        t.sig = At(Tok::LParen) ? ParamList() : std::make_shared<Signature>();
        if (isFunction) {
            Expect(Tok::Colon);
            t.sig->result = TypeSpec();
        }
        if (Accept(Tok::Of)) {
            Expect(Tok::Ident); // "of object"
            t.sig->ofObject = true;
        }
        result = NewType(std::move(t));
    } else if (At(Tok::Ident) && PeekTok().kind != Tok::DotDot) {
        // An existing type is returned as it is, so A = Integer makes A another name for the same
        // Type, while A = type Integer gets a copy in TypeSection.
        const SourcePos at = Cur().pos;
        const Type* named = NamedType(ExpectIdent(), at);
        result = named;
    } else {
        // Subrange: low..high of an ordinal type.
        const Type* lt = nullptr;
        const auto [lo, hi] = ConstRange(lt);
        // Narrows a copy of the low bound's type. An enum subrange keeps its enum in origin; an
        // integer one is signed only when its low bound is negative, so 1..10 is unsigned and
        // -5..5 signed.
        Type t = *lt;
        t.name = name;
        t.low = lo.i;
        t.high = hi.i;
        t.origin = lt->kind == TypeKind::Enum ? lt : nullptr;
        if (lt->kind == TypeKind::Int) {
            t.isSigned = lo.i < 0;
            t.size = 8;
        }
        result = NewType(std::move(t));
    }
    Leave();
    return result;
}

// In a parameter, array of T means an open array, not the dynamic array TypeSpec would build. A
// bracketed array cannot be written here and needs a named type.
const Type* Parser::ParamType()
{
    if (Accept(Tok::Array)) {
        Expect(Tok::Of);
        Type t;
        t.kind = TypeKind::OpenArray;
        t.elem = Accept(Tok::Const) ? reg_.Types().variant : TypeSpec();
        return NewType(std::move(t));
    }
    return TypeSpec();
}

// Semicolons separate groups, and names joined by commas share one mode, type and default. A var,
// const or out group may omit its type, which leaves it null, so code reading a parameter's type
// must allow for that.
std::shared_ptr<Signature> Parser::ParamList()
{
    auto sig = std::make_shared<Signature>();
    Expect(Tok::LParen);
    if (Accept(Tok::RParen))
        return sig;
    do {
        ParamMode mode = ParamMode::Value;
        if (Accept(Tok::Var))
            mode = ParamMode::Var;
        else if (Accept(Tok::Const))
            mode = ParamMode::Const;
        else if (Accept(Tok::Out))
            mode = ParamMode::Out;
        std::vector<std::string> names{ExpectIdent()};
        while (Accept(Tok::Comma))
            names.push_back(ExpectIdent());
        const Type* type = nullptr;
        if (Accept(Tok::Colon))
            type = ParamType();
        else if (mode == ParamMode::Value)
            Fail("':' expected");
        Param proto;
        proto.type = type;
        proto.mode = mode;
        if (Accept(Tok::Eq)) {
            const Type* dt = nullptr;
            const Value v = ConstValue(dt);
            proto.hasDefault = true;
            // The default is kept in several forms at once. An integer also fills defaultFloat, so
            // x: Double = 2 is available as 2.0.
            proto.defaultInt = v.i;
            if (dt->kind == TypeKind::Float)
                proto.defaultFloat = v.x;
            else if (dt->kind == TypeKind::Int)
                proto.defaultFloat = static_cast<long double>(v.i);
            proto.defaultText = StrOf(v);
        }
        for (const std::string& n : names) {
            Param p = proto;
            p.name = n;
            sig->params.push_back(std::move(p));
        }
    } while (Accept(Tok::Semi));
    Expect(Tok::RParen);
    return sig;
}

// Names and defaults are ignored, so a forward P(a: Integer) is completed by P(b: Integer). Modes
// count: P(var a: Integer) is a different header.
bool Parser::SameHeader(const Signature& a, const Signature& b) const
{
    if (a.params.size() != b.params.size() || !SameType(a.result, b.result))
        return false;
    for (std::size_t k = 0; k < a.params.size(); ++k)
        if (a.params[k].mode != b.params[k].mode || !SameType(a.params[k].type, b.params[k].type))
            return false;
    return true;
}

// Registers the routine and, unless it is a forward, compiles its body in a context of its own.
// The entry and symbol exist before the body is parsed, so the routine can call itself.
void Parser::RoutineDeclaration()
{
    const bool isFunction = Accept(Tok::Function);
    if (!isFunction)
        Expect(Tok::Procedure);
    const SourcePos at = Cur().pos;
    const std::string name = ExpectIdent();
    std::shared_ptr<Signature> sig = At(Tok::LParen) ? ParamList() : std::make_shared<Signature>();
    if (isFunction) {
        Expect(Tok::Colon);
        sig->result = TypeSpec();
    }
    Expect(Tok::Semi);
    bool isForward = false;
    // Only forward has an effect; the other directives are read and dropped, and overloads work
    // without theirs.
    while (At(Tok::Forward) || (At(Tok::Ident) && (SameTextUtf8(Cur().text, "overload")
               || SameTextUtf8(Cur().text, "stdcall") || SameTextUtf8(Cur().text, "register")
               || SameTextUtf8(Cur().text, "cdecl") || SameTextUtf8(Cur().text, "inline")))) {
        isForward = isForward || At(Tok::Forward);
        ++pos_;
        Expect(Tok::Semi);
    }
    // The host can refuse a heading before anything is registered. It is asked for a forward
    // heading and again for the one with the body.
    if (options_.verifyProc) {
        std::string error;
        if (!options_.verifyProc(name, *sig, error))
            FailAt(at, error);
    }
    Scope& scope = DeclScope();
    Symbol* existing = scope.FindLocal(UpperUtf8(name));
    int procIndex = -1;
    if (existing && existing->kind == SymKind::Proc) {
        // An equal header without a body is a forward being completed, and its index is reused.
        // Failing that, a body whose header equals an existing one is a duplicate, while a
        // different header becomes an overload.
        for (int p : existing->procs)
            if (!program_->procs[p].defined && SameHeader(*program_->procs[p].sig, *sig))
                procIndex = p;
        if (procIndex < 0 && !isForward)
            for (int p : existing->procs)
                if (SameHeader(*program_->procs[p].sig, *sig))
                    FailAt(at, "Duplicate identifier '" + name + "'");
    } else if (existing) {
        FailAt(at, "Duplicate identifier '" + name + "'");
    }
    if (procIndex < 0) {
        Procedure proc;
        // Nested routines get a qualified name such as Outer.Inner, the form FindProc has to be
        // given.
        proc.name = ctx_->level ? CurProc().name + "." + name : name;
        proc.level = ctx_->level + 1;
        proc.sig = sig;
        program_->procs.push_back(std::move(proc));
        procIndex = static_cast<int>(program_->procs.size()) - 1;
        if (existing) {
            existing->procs.push_back(procIndex);
        } else {
            Symbol sym;
            sym.kind = SymKind::Proc;
            sym.level = ctx_->level + 1;
            sym.procs.push_back(procIndex);
            scope.Add(name, sym);
        }
    }
    if (isForward)
        return;

    // The enclosing context is set aside and put back at the end. It must stay alive meanwhile,
    // because the new scope points to the enclosing scope as its parent; a top-level routine has
    // the program scope there.
    auto outer = std::move(ctx_);
    ctx_ = std::make_unique<ProcCtx>();
    ctx_->proc = procIndex;
    ctx_->level = outer->level + 1;
    ctx_->scope = std::make_unique<Scope>(outer->level ? outer->scope.get() : programScope_.get());
    // Resets the entry, and this heading's signature replaces that of an earlier forward. The
    // reference is not used after Block, where nested routines can add to procs.
    Procedure& proc = CurProc();
    proc.code.clear();
    proc.pos.clear();
    proc.locals.clear();
    proc.localCount = 0;
    proc.sig = sig;
    // Parameters are added first so that they take slots 0 to n - 1, with Result, if there is one,
    // at n.
    for (const Param& p : sig->params) {
        Symbol sym;
        sym.kind = SymKind::Var;
        sym.type = p.type;
        sym.level = ctx_->level;
        sym.byRef = p.mode == ParamMode::Var || p.mode == ParamMode::Out;
        sym.slot = AddLocal(p.name, p.type, sym.byRef);
        if (ctx_->scope->FindLocal(UpperUtf8(p.name)))
            FailAt(at, "Duplicate identifier '" + p.name + "'");
        ctx_->scope->Add(p.name, sym);
    }
    CurProc().paramCount = static_cast<int>(sig->params.size());
    if (sig->result) {
        ctx_->resultSlot = AddLocal("Result", sig->result);
        ctx_->resultType = sig->result;
        CurProc().resultSlot = ctx_->resultSlot;
        Symbol res;
        res.kind = SymKind::Var;
        res.type = sig->result;
        res.level = ctx_->level;
        res.slot = ctx_->resultSlot;
        ctx_->scope->Add("Result", res);
        // Emitted before Block, so a record or array result is set up ahead of the routine's own
        // variables.
        InitSlot(ctx_->resultSlot, sig->result, false);
    }
    Block(false);
    // Block has just consumed the closing end, so the warning points there.
    const SourcePos end = tokens_[pos_ - 1].pos;
    Expect(Tok::Semi);
    HintUnusedVariables(*ctx_->scope);
    // Reading Result silences the warning as well as setting it, since a Lookup marks it used.
    if (sig->result && !ctx_->resultSet && !ctx_->scope->FindLocal("RESULT")->used)
        Warn(end, "Function result does not seem to be set", MessageKind::Warning);
    ctx_ = std::move(outer);
}

} // namespace kastro::script
