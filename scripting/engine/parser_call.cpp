/*
 * Compiles designators and calls: it turns a name with its selectors into a description of where
 * the value lives, and emits the byte-code that reads it, writes it, references it or calls it.
 * Designator resolves the name and Selectors then follows dots, brackets, carets and call
 * parentheses, emitting as little as possible until the use is known. The caller finishes with
 * Load for a value, PushRef for a reference, or BeginStore, the value's code and EndStore for an
 * assignment, in that order. Calls go through ChooseOverload and Arguments before the call
 * instruction is emitted. The methods share the token position, the current procedure's code and
 * the program's import table, so the order of emission is the order of the run-time stack.
 */
#include "scripting/engine/parser.h"

#include "scripting/engine/systemlib.h"

#include "foundation/textcase.h"

#include <utility>

namespace kastro::script {

// Set in the operand of CallNative that holds the argument count, so one integer carries both: a
// call with two arguments and a result has 0x10002. The count has to stay below this bit.
constexpr int kHasResult = 0x10000;

void Parser::CallNativeDecl(const RoutineDecl* decl, int argc, bool hasResult)
{
    // A new import entry is added for this call, so its index is the table's size less one, and
    // the entry keeps the position reached after the arguments.
    program_->imports.push_back({ImportKind::Routine, decl, {}, decl->name, {}, Cur().pos});
    Emit(Op::CallNative, static_cast<int>(program_->imports.size()) - 1, argc | (hasResult ? kHasResult : 0));
}

const Type* Parser::ClassTypeFor(const ClassInfo* cls)
{
    if (!cls->type)
        Fail("Class '" + cls->name + "' has no type");
    return cls->type;
}

// Returns the index of the innermost `with` that has a member of this name, or -1. The search runs
// from the last entry back, so an inner `with` hides the same name in an outer one. Names are
// compared in upper case.
int Parser::FindWith(const std::string& name)
{
    const std::string upper = UpperUtf8(name);
    for (int k = static_cast<int>(ctx_->withs.size()) - 1; k >= 0; --k) {
        const Type* t = ctx_->withs[k].type;
        if (t->kind == TypeKind::Record && t->FieldIndex(upper) >= 0)
            return k;
        if (t->kind == TypeKind::Class && t->cls->FindMember(upper))
            return k;
    }
    return -1;
}

// Expects an index that FindWith returned for the same name, so the field lookup below is not
// checked again. For a record the loaded slot is used as a reference, and RefField narrows it to
// the field, which lets a store reach the original record. For a class the loaded object is left
// on the stack for MemberAccess.
Access Parser::WithMember(int with, const std::string& name, const SourcePos& at)
{
    const ProcCtx::With& w = ctx_->withs[with];
    Emit(ctx_->level == 0 ? Op::LoadGlobal : Op::LoadLocal, w.slot);
    if (w.type->kind == TypeKind::Record) {
        const int k = w.type->FieldIndex(UpperUtf8(name));
        Emit(Op::RefField, k);
        Access acc;
        acc.kind = Access::StackRef;
        acc.type = w.type->fields[k].type;
        return acc;
    }
    return MemberAccess(w.type->cls, name, at);
}

// Looks ahead from the opening bracket to its matching close and tells whether `:=` follows,
// without moving the position. In `s[a[1]] := c` the depth goes 1, 2, 1, 0, and the token after
// the last bracket decides. A semicolon or the end of the text stops the search with false.
bool Parser::AssignAfterBracket() const
{
    int depth = 0;
    for (std::size_t k = pos_; k < tokens_.size(); ++k) {
        const Tok t = tokens_[k].kind;
        if (t == Tok::LBracket || t == Tok::LParen)
            ++depth;
        else if ((t == Tok::RBracket || t == Tok::RParen) && --depth == 0)
            return k + 1 < tokens_.size() && tokens_[k + 1].kind == Tok::Assign;
        else if (t == Tok::Semi || t == Tok::End)
            return false;
    }
    return false;
}

Access Parser::IdentAccess(const std::string& name, Symbol* sym, const SourcePos& at)
{
    Access acc;
    acc.type = sym->type;
    if (sym->level < 0) {
        // A host variable: the program gets a global slot the host fills before running.
        if (sym->hostPointer) {
            // No code is emitted for such a variable yet. The access gathers a textual path from
            // here on, and Load or EndStore passes it to an import.
            acc.kind = Access::HostField;
            acc.variable = sym->name;
            acc.path.clear();
            return acc;
        }
        int slot = -1;
        // A host variable named several times shares one slot: the program's globals are searched
        // first, ignoring case, and a slot is taken at the first use alone.
        for (const GlobalInfo& g : program_->globals)
            if (g.host && SameTextUtf8(g.name, sym->name))
                slot = g.slot;
        if (slot < 0) {
            slot = globalCount_++;
            program_->globals.push_back({sym->name, slot, sym->type, true, false});
        }
        acc.kind = Access::Global;
        acc.slot = slot;
        return acc;
    }
    acc.slot = sym->slot;
    acc.byRef = sym->byRef;
    if (sym->level == 0)
        acc.kind = Access::Global;
    else if (sym->level == ctx_->level)
        acc.kind = Access::Local;
    else {
        acc.kind = Access::Outer;
        // The number of static links from this routine to the owner of the variable: code at level
        // 3 that names a variable of level 1 follows 2.
        acc.levels = ctx_->level - sym->level;
    }
    (void)name;
    (void)at;
    return acc;
}

// Parses a name and all its selectors. Members of an active `with` are tried before the scopes, so
// they hide variables and routines of the same name. The result may already have left something on
// the stack (an index, a reference, an object or a finished value), so the caller must go on with
// it before it emits unrelated code.
Access Parser::Designator()
{
    const SourcePos at = Cur().pos;
    const std::string name = ExpectIdent();
    const int with = FindWith(name);
    if (with >= 0)
        return Selectors(WithMember(with, name, at));
    Symbol* sym = Lookup(name);
    if (!sym)
        FailAt(at, "Unknown identifier '" + name + "'");
    Access acc;
    switch (sym->kind) {
    case SymKind::Var:
        acc = IdentAccess(name, sym, at);
        break;
    case SymKind::Const: case SymKind::EnumValue:
        Emit(Op::PushConst, Constant(sym->value));
        acc.kind = Access::Rvalue;
        acc.type = sym->type;
        acc.constant = true;
        break;
    case SymKind::Type: {
        const Type* t = sym->type;
        if (t->kind == TypeKind::Class && Accept(Tok::Dot)) {
            const SourcePos mat = Cur().pos;
            const std::string member = ExpectIdent();
            const ClassInfo* owner = nullptr;
            const MemberDecl* m = t->cls->FindMember(UpperUtf8(member), &owner);
            if (!m || m->kind != MemberKind::Constructor)
                FailAt(mat, "Unknown identifier '" + member + "'");
            // The class name takes the place of the object below the constructor's arguments,
            // which is why CallMethod counts one argument more than the signature has.
            Emit(Op::PushConst, Constant(MakeStr(t->cls->name)));
            acc.kind = Access::Rvalue;
            CallMethod(owner, *m, member, true);
            // The constructor may be inherited, and CallMethod then returns the type of the class
            // that declares it. The result has to be of the class the script named.
            acc.type = t;
            break;
        }
        Expect(Tok::LParen);
        const Type* vt = Expression();
        Expect(Tok::RParen);
        if (t->IsOrdinal() && (vt->IsOrdinal())) {
            // An ordinal cast cuts the value to the target's size: a 2-byte integer gets Wrap with
            // 2 and its sign flag, while characters, booleans and enumerations are cut to one
            // unsigned byte. An 8-byte integer needs no instruction.
            if (t->kind == TypeKind::Int && t->size < 8)
                Emit(Op::Wrap, t->size, t->isSigned ? 1 : 0);
            else if (t->kind == TypeKind::Char || t->kind == TypeKind::Bool || t->kind == TypeKind::Enum)
                Emit(Op::Wrap, 1, 0);
        } else if (t->kind == TypeKind::Class && vt->kind == TypeKind::Class) {
            // A member binding reads its host as its own class: an object of another
            // class must not get there, so the cast is checked as `as` is.
            if (t->cls && !(vt->cls && vt->cls->DerivesFrom(t->cls)))
                Emit(Op::AsClass, Constant(MakeStr(t->cls->name)));
        } else if (Assignable(t, vt)) {
            Coerce(vt, t);
        } else if (!(t->kind == TypeKind::Int && vt->kind == TypeKind::Class)) {
            // An object cast to an integer type does not get here: it passes with no conversion
            // code.
            FailAt(at, "Invalid type cast");
        }
        acc.kind = Access::Rvalue;
        acc.type = t;
        break;
    }
    case SymKind::Proc: {
        // A routine named where a procedure value is expected is that value, not a call.
        if (expected_ && expected_->kind == TypeKind::Proc && !At(Tok::LParen)) {
            // The value stands for the first procedure under the name. Other overloads are not
            // compared with the expected type.
            Emit(Op::PushProc, sym->procs.front());
            acc.kind = Access::Rvalue;
            acc.type = expected_;
            return acc;
        }
        // Assigning to the function's own name sets its result.
        if (At(Tok::Assign) && ctx_->resultSlot >= 0)
            for (int p : sym->procs)
                if (p == ctx_->proc) {
                    // The match is on the procedure being compiled, so it works for an overloaded
                    // name too, as long as this routine is one of the overloads. The return skips
                    // Selectors, since the next token is the assignment itself.
                    ctx_->resultSet = true;
                    acc.kind = Access::Local;
                    acc.slot = ctx_->resultSlot;
                    acc.type = ctx_->resultType;
                    return acc;
                }
        acc.kind = Access::Rvalue;
        acc.type = CallProc(sym, at, true);
        break;
    }
    case SymKind::Routine:
        acc.kind = Access::Rvalue;
        acc.type = CallRoutine(sym, at);
        break;
    case SymKind::Intrinsic:
        acc.kind = Access::Rvalue;
        acc.type = CallIntrinsic(sym->intrinsic, at, false);
        break;
    }
    return Selectors(acc);
}

// Applies selectors until a token is none of them. On each turn `acc` describes what has been
// reached, and code is emitted just when the next step needs a value or a reference on the stack.
Access Parser::Selectors(Access acc)
{
    const TypeTable& tt = reg_.Types();
    while (true) {
        const SourcePos at = Cur().pos;
        if (Accept(Tok::Dot)) {
            const SourcePos at = Cur().pos; // errors point at the member's name
            const std::string name = ExpectIdent();
            const Type* t = acc.type;
            if (acc.kind == Access::HostField) {
                // A pointer variable is followed without a caret, but just at the start of the
                // path. Each name is appended as declared, so `R.pos[2].x` on a record with fields
                // Pos and X gives the path `Pos[2].X`.
                const Type* target = acc.path.empty() && t->kind == TypeKind::Pointer ? t->elem : t;
                if (target->kind != TypeKind::Record || target->FieldIndex(UpperUtf8(name)) < 0)
                    FailAt(at, "Unknown identifier '" + name + "'");
                acc.path += (acc.path.empty() ? "" : ".") + target->fields[target->FieldIndex(UpperUtf8(name))].name;
                acc.type = target->fields[target->FieldIndex(UpperUtf8(name))].type;
                if (acc.type->kind == TypeKind::Array || acc.type->kind == TypeKind::Record) {
                    if (At(Tok::LBracket) || At(Tok::Dot))
                        continue;
                }
                continue;
            }
            if (t->kind == TypeKind::Record) {
                const int k = t->FieldIndex(UpperUtf8(name));
                if (k < 0)
                    FailAt(at, "Unknown identifier '" + name + "'");
                // A function result has no address, so it is first put in a hidden slot that a
                // reference can be taken to.
                if (acc.kind == Access::Rvalue)
                    HoldInSlot(acc);
                // The first field of an array element is folded into the element access: for field
                // index 2, `a[i].f` sets `field` to 3 and needs one instruction for index and
                // field. A further field finds `field` taken and goes through a reference.
                if (acc.kind == Access::Element && acc.field == 0) {
                    acc.field = k + 1;
                    acc.type = t->fields[k].type;
                    continue;
                }
                PushRef(acc);
                Emit(Op::RefField, k);
                acc.kind = Access::StackRef;
                acc.type = t->fields[k].type;
                continue;
            }
            if (t->kind == TypeKind::Class) {
                Load(acc);
                acc = MemberAccess(t->cls, name, at);
                continue;
            }
            FailAt(at, "Record or object expected");
        }
        if (At(Tok::LBracket)) {
            const Type* t = acc.type;
            if (acc.kind == Access::HostField && t->kind == TypeKind::Array) {
                ++pos_;
                const Type* it = nullptr;
                // The path is fixed at compile time, so the index must be a constant, and its
                // range is checked here instead of at run time.
                const Value idx = ConstValue(it);
                Expect(Tok::RBracket);
                if (idx.i < t->low || idx.i > t->high)
                    FailAt(at, "Range check error");
                acc.path += "[" + std::to_string(idx.i) + "]";
                acc.type = t->elem;
                continue;
            }
            if (t->kind == TypeKind::String) {
                // Reading and writing a character need different things below the index: the
                // string itself for a read, a reference to the variable for a write. The choice
                // has to be made before the index is compiled, hence the look ahead.
                const bool store = AssignAfterBracket();
                if (store)
                    PushRef(acc);
                else
                    Load(acc);
                ++pos_;
                const Type* it = Expression();
                if (it->kind != TypeKind::Int)
                    Fail("Integer expression expected");
                Expect(Tok::RBracket);
                acc.kind = store ? Access::StrChar : Access::Rvalue;
                if (!store)
                    Emit(Op::StrChar);
                acc.type = tt.charType;
                continue;
            }
            if (t->kind == TypeKind::Array || t->kind == TypeKind::DynArray || t->kind == TypeKind::OpenArray) {
                ++pos_;
                do {
                    if (acc.type->kind != TypeKind::Array && acc.type->kind != TypeKind::DynArray
                        && acc.type->kind != TypeKind::OpenArray)
                        Fail("Array expected");
                    if (acc.kind == Access::Rvalue)
                        HoldInSlot(acc);
                    // An array in a variable of this routine or the program is indexed
                    // in place; any other goes through a reference.
                    const bool direct = acc.kind == Access::Global || (acc.kind == Access::Local && !acc.byRef);
                    // The reference must be pushed before the index expression is compiled, so
                    // that it lies beneath the index when RefIndex runs. This also serves the
                    // later indexes of `a[i, j]`: after the first one the access is an Element,
                    // which is not direct and becomes a reference here.
                    if (!direct)
                        PushRef(acc);
                    const int indexAt = Here();
                    const Type* it = Expression();
                    if (!it->IsOrdinal())
                        Fail("Ordinal expression expected");
                    // Every array keeps its first element at 0, so that an open array
                    // parameter sees any static array from 0.
                    if (acc.type->kind == TypeKind::Array && acc.type->low != 0) {
                        // For `array[5..9]` the index 7 becomes 7 - 5 = 2. A lower bound that does
                        // not fit the instruction's int operand is taken from the constant table.
                        const std::int64_t low = acc.type->low;
                        if (std::in_range<int>(low))
                            Emit(Op::PushInt, static_cast<int>(low));
                        else
                            Emit(Op::PushConst, Constant(Value::Int(low)));
                        Emit(Op::SubI);
                    }
                    if (direct) {
                        const Op load = acc.kind == Access::Global ? Op::LoadGlobal : Op::LoadLocal;
                        // Remembers the index's instruction if it is a single load from the same
                        // kind of storage as the array, so that EndStore may drop it. `a[i]` with
                        // both local qualifies; `a[i + 1]`, a lower bound other than 0, or a
                        // global index beside a local array does not, and gives -1.
                        acc.indexAt = Here() == indexAt + 1 && CurProc().code[indexAt].op == load ? indexAt : -1;
                        acc.global = acc.kind == Access::Global;
                        acc.kind = Access::Element;
                        acc.field = 0;
                    } else {
                        Emit(Op::RefIndex);
                        acc.kind = Access::StackRef;
                    }
                    acc.type = acc.type->elem;
                } while (Accept(Tok::Comma));
                Expect(Tok::RBracket);
                continue;
            }
            if (t->kind == TypeKind::Class) {
                // the default indexed property
                const ClassInfo* cls = t->cls;
                // The first of these names that the class has with index parameters is taken, so
                // the order matters for a class with more than one.
                const char* names[] = {"STRINGS", "ITEMS", "OBJECTS"};
                const MemberDecl* found = nullptr;
                for (const char* n : names)
                    if ((found = cls->FindMember(n)) != nullptr && found->sig && !found->sig->params.empty())
                        break;
                if (!found)
                    Fail("Class has no default property");
                Load(acc);
                // The opening bracket is still unread: MemberAccess expects it and parses the
                // index arguments itself.
                acc = MemberAccess(cls, found->name, at);
                continue;
            }
            Fail("Array expected");
        }
        if (Accept(Tok::Caret)) {
            // The caret adds nothing to the path, because the access through the path already goes
            // to what the pointer points at.
            if (acc.kind == Access::HostField)
                continue;
            Fail("Pointer dereference is not supported");
        }
        if (At(Tok::LParen) && acc.type && acc.type->kind == TypeKind::Proc && acc.kind != Access::Rvalue) {
            // A procedure variable is called only when a parenthesis follows. The value is loaded
            // first so that it lies below the arguments.
            Load(acc);
            acc.kind = Access::Rvalue;
            acc.type = CallProcValue(acc.type);
            continue;
        }
        return acc;
    }
}

// Expects the object on top of the stack. A property is not called yet: its index arguments are
// pushed, and the accessor call is left to Load or EndStore, which know whether it is read or
// written. Methods and constructors are called at once and give a finished value.
Access Parser::MemberAccess(const ClassInfo* cls, const std::string& name, const SourcePos& at)
{
    const ClassInfo* owner = nullptr;
    const MemberDecl* m = cls->FindMember(UpperUtf8(name), &owner);
    if (!m)
        FailAt(at, "Unknown identifier '" + name + "'");
    Access acc;
    if (m->kind == MemberKind::Property) {
        acc.kind = Access::Property;
        acc.type = m->type;
        // Counts the object itself; index arguments are added below. `List.Items[3]` has 2 when
        // read and 3 when written, as EndStore adds the value.
        acc.argc = 1;
        acc.cls = owner;
        acc.member = m->name;
        if (m->sig && !m->sig->params.empty()) {
            Expect(Tok::LBracket);
            for (std::size_t k = 0; k < m->sig->params.size(); ++k) {
                if (k)
                    Expect(Tok::Comma);
                Argument(m->sig->params[k]);
            }
            Expect(Tok::RBracket);
            acc.argc += static_cast<int>(m->sig->params.size());
        }
        // Imported when used: the run side needs a reader only where the script reads.
        acc.readable = m->canRead;
        acc.writable = m->canWrite;
        acc.at = at;
        return acc;
    }
    if (m->kind == MemberKind::Constructor) {
        // obj.Create: a constructor called on an instance makes a new one of that class
        Emit(Op::Pop);
        // Replaces the object by its class name, the form in which a constructor gets its first
        // argument.
        Emit(Op::PushConst, Constant(MakeStr(cls->name)));
    }
    acc.kind = Access::Rvalue;
    acc.type = CallMethod(owner, *m, name, m->kind == MemberKind::Constructor);
    if (m->kind == MemberKind::Constructor)
        acc.type = cls->type;
    return acc;
}

// Puts the described value on the stack and marks the access as an Rvalue, so a second Load emits
// nothing. For references, elements and properties, the parts they need are already on the stack.
const Type* Parser::Load(Access& acc)
{
    switch (acc.kind) {
    case Access::Local:
        Emit(Op::LoadLocal, acc.slot);
        if (acc.byRef) Emit(Op::LoadInd);
        break;
    case Access::Global:
        Emit(Op::LoadGlobal, acc.slot);
        break;
    case Access::Outer:
        Emit(Op::LoadOuter, acc.slot, acc.levels);
        if (acc.byRef) Emit(Op::LoadInd);
        break;
    case Access::StackRef:
        Emit(Op::LoadInd);
        break;
    case Access::Element:
        Emit(acc.global ? Op::LoadElemG : Op::LoadElemL, acc.slot, acc.field);
        break;
    case Access::StrChar:
        Fail("Internal error: character store read");
    case Access::Property:
        if (!acc.readable)
            Fail("Property '" + acc.member + "' cannot be read");
        Emit(Op::CallNative, ImportOf(ImportKind::PropRead, acc.cls->name, acc.member, {}, &acc.at), acc.argc | kHasResult);
        // Positions run parallel to the instructions, so the last entry belongs to the call just
        // emitted. It is set to the property's name, since index arguments may have moved the
        // parser further on.
        CurProc().pos.back() = acc.at;
        break;
    case Access::HostField: // an empty path is the whole value the pointer points at
        Emit(Op::CallNative, ImportOf(ImportKind::HostField, "", acc.path, acc.variable), kHasResult);
        break;
    case Access::Rvalue: case Access::None:
        break;
    }
    acc.kind = Access::Rvalue;
    return acc.type;
}

// Expects the value on top of the stack and moves it to an unnamed slot, a global in the main
// block. The access is marked temporary for value records and static arrays, so that Argument can
// refuse to pass a part of such a copy as a var parameter.
void Parser::HoldInSlot(Access& acc)
{
    const bool global = InMain();
    const int slot = NewSlot("", acc.type);
    Emit(global ? Op::StoreGlobal : Op::StoreLocal, slot);
    acc.kind = global ? Access::Global : Access::Local;
    acc.slot = slot;
    acc.temporary = acc.type->IsValueAggregate();
}

// Leaves a reference to the variable on the stack. A slot that already holds a reference is loaded
// as it is, since referring to the slot would give a reference to a reference. Properties, host
// fields and finished values have no address here and are refused.
void Parser::PushRef(Access& acc)
{
    switch (acc.kind) {
    case Access::Local: Emit(acc.byRef ? Op::LoadLocal : Op::RefLocal, acc.slot); break;
    case Access::Global: Emit(Op::RefGlobal, acc.slot); break;
    case Access::Outer: Emit(acc.byRef ? Op::LoadOuter : Op::RefOuter, acc.slot, acc.levels); break;
    case Access::StackRef: break;
    case Access::Element: Emit(acc.global ? Op::RefElemG : Op::RefElemL, acc.slot, acc.field); break;
    default: Fail("Variable required");
    }
    acc.kind = Access::StackRef;
}

// To be called after the designator and before the value is compiled. For a var parameter it
// pushes the reference now, below the value, and the access becomes a StackRef that EndStore
// writes through.
void Parser::BeginStore(Access& acc)
{
    if ((acc.kind == Access::Local || acc.kind == Access::Outer) && acc.byRef)
        PushRef(acc);
    if (acc.kind == Access::Property && !acc.writable)
        Fail("Property '" + acc.member + "' cannot be written");
}

void Parser::EndStore(Access& acc, const Type* valueType)
{
    // Records and static arrays are copied before the store, so that the target does not share its
    // contents with the source.
    if (valueType && valueType->IsValueAggregate())
        Emit(Op::CopyAgg);
    switch (acc.kind) {
    case Access::Local: Emit(Op::StoreLocal, acc.slot); break;
    case Access::Global: Emit(Op::StoreGlobal, acc.slot); break;
    case Access::Outer: Emit(Op::StoreOuter, acc.slot, acc.levels); break;
    case Access::StackRef: Emit(Op::StoreInd); break;
    case Access::Element: {
        // An index variable the value cannot have changed is read by the store itself.
        int indexVar = 0;
        // In `a[i] := x + 1` nothing after the load of `i` can change it, so the load is turned
        // off and the store gets the slot of `i` plus one; 0 means the index is on the stack. With
        // `a[i] := F(x)` the call might change `i`, so the early load stays. The instruction
        // becomes a Nop rather than being removed, which keeps the indexes of later instructions
        // and jump targets valid.
        if (acc.indexAt >= 0 && !MayWriteSince(acc.indexAt + 1)) {
            Instr& load = CurProc().code[acc.indexAt];
            indexVar = load.a + 1;
            load.op = Op::Nop;
        }
        Emit(acc.global ? Op::StoreElemG : Op::StoreElemL, acc.slot, acc.field, indexVar);
        break;
    }
    case Access::StrChar: Emit(Op::StrSetChar); break;
    case Access::Property:
        // One argument more than for a read, the value, and no result flag.
        Emit(Op::CallNative, ImportOf(ImportKind::PropWrite, acc.cls->name, acc.member, {}, &acc.at), acc.argc + 1);
        CurProc().pos.back() = acc.at;
        break;
    case Access::HostField:
        Emit(Op::CallNative, ImportOf(ImportKind::HostField, "write", acc.path, acc.variable), 1);
        break;
    default: Fail("Variable required");
    }
}

// Errs on the side of yes: it does not ask which variable a store writes, and it counts any call,
// since the callee might write.
bool Parser::MayWriteSince(int from)
{
    const std::vector<Instr>& code = CurProc().code;
    for (std::size_t k = static_cast<std::size_t>(from); k < code.size(); ++k)
        switch (code[k].op) {
        case Op::Call: case Op::CallInd: case Op::CallNative: case Op::StoreLocal: case Op::StoreGlobal:
        case Op::StoreOuter: case Op::StoreInd: case Op::StoreElemL: case Op::StoreElemG: case Op::StrSetChar:
            return true;
        default:
            break;
        }
    return false;
}

// Compiles one argument and leaves it on the stack in the form the parameter's mode asks for: a
// reference for var and out, a new array for a bracketed list, otherwise a converted value.
void Parser::Argument(const Param& p)
{
    if (p.mode == ParamMode::Var || p.mode == ParamMode::Out) {
        const SourcePos at = Cur().pos;
        Access a = Designator();
        if (a.temporary)
            FailAt(at, "Can't take the address of constant expressions");
        // A var argument must have the parameter's own type, because the routine writes through
        // the reference. Open array and class parameters accept what is assignable to them.
        if (p.type && !SameType(p.type, a.type)
            && !(p.type->kind == TypeKind::OpenArray && Assignable(p.type, a.type))
            && !(p.type->kind == TypeKind::Class && Assignable(p.type, a.type)))
            FailAt(at, "Types of actual and formal var parameters must be identical");
        PushRef(a);
        return;
    }
    if (p.type && p.type->kind == TypeKind::OpenArray && At(Tok::LBracket)) {
        // an open array constructor
        ++pos_;
        int count = 0;
        if (!At(Tok::RBracket)) {
            do {
                const Type* et = Expression();
                if (p.type->elem->kind == TypeKind::Variant) {
                    // each element of an array of const carries its kind
                    Emit(Op::PushInt, BoxKind(et));
                    // Puts the kind below its value, so each element takes two stack entries. `[1,
                    // 'a']` leaves four, while MakeArray gets the count 2 and a 1 in its second
                    // operand to tell it that kinds are present.
                    Emit(Op::Swap);
                } else {
                    ExpectAssignable(p.type->elem, et);
                    Coerce(et, p.type->elem);
                }
                ++count;
            } while (Accept(Tok::Comma));
        }
        Expect(Tok::RBracket);
        Emit(Op::MakeArray, count, p.type->elem->kind == TypeKind::Variant ? 1 : 0);
        return;
    }
    const Type* t = ExpressionTo(p.type);
    // A parameter without a type takes the value as it comes, with no check or conversion.
    if (p.type) {
        ExpectAssignable(p.type, t);
        Coerce(t, p.type);
        // A value open array is the routine's own copy, also of a dynamic array.
        if (p.mode == ParamMode::Value && p.type->kind == TypeKind::OpenArray)
            Emit(Op::CopyAgg, 0, 1);
        else if (p.mode == ParamMode::Value && p.type->IsValueAggregate())
            Emit(Op::CopyAgg);
    }
}

// Pushes the arguments in the order of the parameters. A missing list counts as an empty one, and
// parameters left out at the end get their default as a constant: with three parameters, the last
// defaulting to 5, a call with two arguments pushes 5 as the third.
void Parser::Arguments(const Signature& sig, const std::string& name)
{
    std::size_t given = 0;
    if (Accept(Tok::LParen)) {
        if (!At(Tok::RParen)) {
            do {
                if (given >= sig.params.size())
                    Fail("Wrong number of parameters specified for call to \"" + name + "\"");
                Argument(sig.params[given++]);
            } while (Accept(Tok::Comma));
        }
        Expect(Tok::RParen);
    }
    for (; given < sig.params.size(); ++given) {
        const Param& p = sig.params[given];
        if (!p.hasDefault)
            Fail("Wrong number of parameters specified for call to \"" + name + "\"");
        if (p.type->kind == TypeKind::Float)
            Emit(Op::PushConst, Constant(Value::Float(p.defaultFloat)));
        else if (p.type->kind == TypeKind::String)
            Emit(Op::PushConst, Constant(MakeStr(p.defaultText)));
        else
            Emit(Op::PushConst, Constant(Value::Int(p.defaultInt)));
    }
}

// Returns the index of the signature that fits the arguments at the current position. Position and
// code are put back afterwards, so the caller still has to compile the arguments with Arguments. A
// single candidate is returned unchecked, and Arguments reports what does not fit.
int Parser::ChooseOverload(const std::vector<const Signature*>& sigs)
{
    if (sigs.size() == 1)
        return 0;
    // Parse the arguments once to learn their types, then take the closest header.
    const std::size_t savedPos = pos_;
    const std::size_t savedCode = CurProc().code.size();
    std::vector<const Type*> types;
    bool argsParsed = true;
    try {
        if (Accept(Tok::LParen) && !At(Tok::RParen)) {
            do {
                if (At(Tok::LBracket)) {
                    // A bracketed list has no type of its own before the parameter is known. It is
                    // skipped up to its matching bracket and entered as null, which fits any
                    // parameter and adds no score.
                    types.push_back(nullptr);
                    int depth = 0;
                    do {
                        if (At(Tok::LBracket)) ++depth;
                        if (At(Tok::RBracket)) --depth;
                        ++pos_;
                    } while (depth > 0 && !At(Tok::End));
                } else {
                    types.push_back(Expression());
                }
            } while (Accept(Tok::Comma));
        }
    } catch (const CompileFailed&) {
        // The message of the trial is dropped because the arguments are compiled again. With no
        // types to go by, each candidate scores 1 and the first one wins, so the error is then
        // reported against that header.
        messages_.pop_back();
        argsParsed = false;
    }
    pos_ = savedPos;
    CurProc().code.resize(savedCode);
    CurProc().pos.resize(savedCode);
    int best = -1;
    int bestScore = -1;
    for (std::size_t k = 0; k < sigs.size(); ++k) {
        const Signature& s = *sigs[k];
        if (argsParsed && (types.size() > s.params.size()))
            continue;
        int score = 1;
        bool ok = true;
        for (std::size_t a = 0; a < s.params.size() && argsParsed; ++a) {
            if (a >= types.size()) {
                // An argument that is not given needs a default in the header. It adds nothing to
                // the score.
                ok = ok && s.params[a].hasDefault;
                continue;
            }
            const Type* pt = s.params[a].type;
            const Type* at = types[a];
            if (!at || !pt)
                continue;
            // For one Integer argument, a header with that very type scores 1 + 4 = 5, one with
            // another integer type 1 + 2 = 3, and one with a type it can merely be assigned to 1 +
            // 1 = 2. On a tie the earlier header stays, as a later one has to score higher.
            if (SameType(pt, at)) score += 4;
            else if (pt->kind == at->kind) score += 2;
            else if (Assignable(pt, at)) score += 1;
            else ok = false;
        }
        if (ok && score > bestScore) {
            best = static_cast<int>(k);
            bestScore = score;
        }
    }
    if (best < 0)
        Fail("Can't determine which overloaded function to call");
    return best;
}

const Type* Parser::CallProc(Symbol* sym, const SourcePos& at, bool wantResult)
{
    std::vector<const Signature*> sigs;
    for (int p : sym->procs)
        sigs.push_back(program_->procs[p].sig.get());
    const int chosen = sym->procs[ChooseOverload(sigs)];
    const Procedure& callee = program_->procs[chosen];
    // Signature, level and name are copied out first, so that nothing below depends on the
    // reference into the procedure list while the arguments are being compiled.
    const std::shared_ptr<Signature> sig = callee.sig;
    const int calleeLevel = callee.level;
    const std::string name = callee.name;
    Arguments(*sig, name);
    // The last operand is the number of static links from the caller to the frame that encloses
    // the callee. The main block calling a routine of level 1 gives 0 - 0 = 0; a routine of level
    // 2 calling one of level 1 gives 2 - 0 = 2.
    Emit(Op::Call, chosen, ctx_->level - (calleeLevel - 1));
    CurProc().pos.back() = at;
    (void)wantResult;
    return sig->result ? sig->result : reg_.Types().voidType;
}

const Type* Parser::CallRoutine(Symbol* sym, const SourcePos& at)
{
    std::vector<const Signature*> sigs;
    for (const RoutineDecl* r : sym->routines)
        sigs.push_back(r->sig.get());
    const RoutineDecl* decl = sym->routines[ChooseOverload(sigs)];
    Arguments(*decl->sig, decl->name);
    // A declaration that carries its function is imported by the declaration itself; one without
    // is imported by name.
    if (decl->fn) {
        CallNativeDecl(decl, static_cast<int>(decl->sig->params.size()), decl->sig->result != nullptr);
    } else {
        const int imp = ImportOf(ImportKind::Routine, "", decl->name);
        program_->imports[imp].pos = at;
        Emit(Op::CallNative, imp, static_cast<int>(decl->sig->params.size()) | (decl->sig->result ? kHasResult : 0));
    }
    CurProc().pos.back() = at;
    return decl->sig->result ? decl->sig->result : reg_.Types().voidType;
}

// Expects the object, or the class name for a constructor, already on the stack, and the member's
// name as the last token read: the position is taken from that token before the arguments move on.
const Type* Parser::CallMethod(const ClassInfo* cls, const MemberDecl& m, const std::string& name, bool isCtor)
{
    const SourcePos at = tokens_[pos_ - 1].pos;
    Arguments(*m.sig, name);
    const int imp = ImportOf(isCtor ? ImportKind::Constructor : ImportKind::Method, cls->name, m.name);
    program_->imports[imp].pos = at;
    const bool hasResult = isCtor || m.sig->result;
    // The extra argument is the object or class name below the others. A constructor has a result
    // even though its signature may name none.
    Emit(Op::CallNative, imp, (static_cast<int>(m.sig->params.size()) + 1) | (hasResult ? kHasResult : 0));
    CurProc().pos.back() = at;
    if (isCtor)
        return cls->type;
    return m.sig->result ? m.sig->result : reg_.Types().voidType;
}

const Type* Parser::CallProcValue(const Type* procType)
{
    // The procedure value is on the stack; arguments go above it.
    const Signature& sig = *procType->sig;
    Arguments(sig, "procedure variable");
    // The count covers the arguments alone, so the procedure value lies directly below them. The
    // result flag is an operand of its own here, not a bit in the count.
    Emit(Op::CallInd, static_cast<int>(sig.params.size()), sig.result ? 1 : 0);
    return sig.result ? sig.result : reg_.Types().voidType;
}

} // namespace kastro::script
