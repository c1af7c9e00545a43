/*
 * Compiles statements to bytecode in one pass: each method reads its tokens and emits instructions
 * as it goes, with no syntax tree in between. Statement picks the method by the current token, and
 * the compound forms call Statement again for their bodies. Forward jumps are emitted without a
 * target and filled in by Patch once Here() gives the address. ctx_ carries the nesting state:
 * loops collects the break and continue jumps still to be patched, tryDepth counts the open try
 * states, and withs lists the active with targets. Entries pushed for a body have to be removed
 * after it, or later statements would see them.
 */
#include "scripting/engine/parser.h"

#include "foundation/textcase.h"

namespace kastro::script {

// Reads statements up to and including `end`; the opening token must already be consumed. A
// semicolon separates statements and may also trail: in `a; b; end` the loop test sees `end` after
// the second semicolon. Without a semicolon the list is over, so in `a b end` Expect meets `b`
// instead of `end`.
void Parser::CompoundBody(Tok end)
{
    while (!At(end)) {
        Statement();
        if (!Accept(Tok::Semi))
            break;
    }
    Expect(end);
}

void Parser::Statement()
{
    // Leave has to run for each Enter, so the cases below break and do not return.
    Enter();
    switch (Cur().kind) {
    // CompoundBody does not expect an opening token, so `begin` is skipped here; the other
    // statement methods consume their own keyword.
    case Tok::Begin: ++pos_; CompoundBody(Tok::EndKw); break;
    case Tok::If: IfStatement(); break;
    case Tok::While: WhileStatement(); break;
    case Tok::Repeat: RepeatStatement(); break;
    case Tok::For: ForStatement(); break;
    case Tok::Case: CaseStatement(); break;
    case Tok::Try: TryStatement(); break;
    case Tok::Raise: RaiseStatement(); break;
    case Tok::With: WithStatement(); break;
    // The token is left unread, because it belongs to the enclosing construct, which tests for it
    // or consumes it.
    case Tok::Semi: case Tok::EndKw: case Tok::Until: case Tok::Except: case Tok::Finally: case Tok::Else:
        break; // empty statement
    default: SimpleStatement(); break;
    }
    Leave();
}

void Parser::IfStatement()
{
    Expect(Tok::If);
    BooleanExpression();
    Expect(Tok::Then);
    const int jf = Emit(Op::JumpIfFalse);
    Statement();
    if (Accept(Tok::Else)) {
        // The jump over the else branch is emitted before jf is patched, so a false condition
        // lands behind it. With JumpIfFalse at 10 and a then branch at 11 to 14, this Jump sits at
        // 15 and jf goes to 16, the start of the else branch.
        const int jend = Emit(Op::Jump);
        Patch(jf, Here());
        Statement();
        Patch(jend, Here());
    } else {
        Patch(jf, Here());
    }
}

void Parser::WhileStatement()
{
    Expect(Tok::While);
    // Taken before the condition is compiled, so that the jump back and each `continue` evaluate
    // the condition again.
    const int top = Here();
    BooleanExpression();
    Expect(Tok::Do);
    const int jf = Emit(Op::JumpIfFalse);
    // Remembers the try depth at loop entry; JumpOut takes such a depth as its target to find how
    // many try states a jump leaves. The entry must be on the stack before the body is compiled,
    // and its lists are patched before it is popped.
    ctx_->loops.push_back({{}, {}, ctx_->tryDepth});
    Statement();
    Emit(Op::Jump, top);
    const int end = Here();
    Patch(jf, end);
    for (int at : ctx_->loops.back().breaks) Patch(at, end);
    for (int at : ctx_->loops.back().continues) Patch(at, top);
    ctx_->loops.pop_back();
}

void Parser::RepeatStatement()
{
    Expect(Tok::Repeat);
    const int top = Here();
    ctx_->loops.push_back({{}, {}, ctx_->tryDepth});
    while (!At(Tok::Until)) {
        Statement();
        if (!Accept(Tok::Semi))
            break;
    }
    Expect(Tok::Until);
    // `continue` goes to the condition and not to the top, so the loop can still end on that pass.
    // The address is known only after the body, hence the patching below.
    const int cond = Here();
    BooleanExpression();
    // The loop repeats while the condition is false; a true one falls through to the end.
    Emit(Op::JumpIfFalse, top);
    const int end = Here();
    for (int at : ctx_->loops.back().breaks) Patch(at, end);
    for (int at : ctx_->loops.back().continues) Patch(at, cond);
    ctx_->loops.pop_back();
}

void Parser::ForStatement()
{
    Expect(Tok::For);
    // Kept because Designator moves past the name, and the error should point at the counter.
    const SourcePos at = Cur().pos;
    Access var = Designator();
    // Only a plain ordinal variable may count: fields, elements and by-reference variables are
    // refused, since the loop loads and stores the counter repeatedly through the same access.
    if ((var.kind != Access::Local && var.kind != Access::Global && var.kind != Access::Outer) || var.byRef
        || !var.type->IsOrdinal())
        FailAt(at, "Illegal counter variable");
    Expect(Tok::Assign);
    const Type* st = Expression();
    ExpectAssignable(var.type, st);
    Coerce(st, var.type);
    EndStore(var, var.type);
    const bool down = Accept(Tok::Downto);
    if (!down)
        Expect(Tok::To);
    // The limit is evaluated once, into a hidden slot.
    const Type* lt = Expression();
    ExpectAssignable(var.type, lt);
    // Code of the main program keeps its hidden slots among the globals, a routine among its
    // locals; load and store must use the matching pair of instructions.
    const bool global = InMain();
    const int limit = NewSlot("", reg_.Types().int64);
    Emit(global ? Op::StoreGlobal : Op::StoreLocal, limit);
    Expect(Tok::Do);
    const int top = Here();
    // Load is given a copy, so var still describes the counter for the later loads and stores.
    Access reader = var;
    Load(reader);
    Emit(global ? Op::LoadGlobal : Op::LoadLocal, limit);
    // Tested before the first pass, so `for i := 5 to 3` skips the body altogether.
    Emit(down ? Op::GeI : Op::LeI);
    const int jf = Emit(Op::JumpIfFalse);
    const int body = Here();
    ctx_->loops.push_back({{}, {}, ctx_->tryDepth});
    Statement();
    const int step = Here();
    // Stop before stepping past the limit, so a counter at the type's edge never wraps.
    // A counter beside its limit (both locals or both globals) steps in one instruction.
    if (var.kind == (global ? Access::Global : Access::Local) && !var.byRef) {
        // The instruction holds the body address, the counter slot and the limit slot, and goes
        // back to body, not to top: the entry test above runs once. `continue` lands on this
        // instruction, so the counter still steps.
        const Op next = down ? (global ? Op::ForDownG : Op::ForDownL) : (global ? Op::ForUpG : Op::ForUpL);
        Emit(next, body, var.slot, limit);
        const int end = Here();
        Patch(jf, end);
        for (int j : ctx_->loops.back().breaks) Patch(j, end);
        for (int j : ctx_->loops.back().continues) Patch(j, step);
        ctx_->loops.pop_back();
        return;
    }
    reader = var;
    Load(reader);
    Emit(global ? Op::LoadGlobal : Op::LoadLocal, limit);
    // Equality with the limit ends the loop before the step. A counter that can hold 0 to 255 with
    // limit 255 runs its last pass at 255 and leaves here, without 256 being stored.
    Emit(Op::EqI);
    const int jdone = Emit(Op::JumpIfTrue);
    BeginStore(var);
    reader = var;
    Load(reader);
    Emit(Op::PushInt, 1);
    Emit(down ? Op::SubI : Op::AddI);
    EndStore(var, reg_.Types().int64);
    Emit(Op::Jump, top);
    const int end = Here();
    Patch(jf, end);
    Patch(jdone, end);
    for (int j : ctx_->loops.back().breaks) Patch(j, end);
    for (int j : ctx_->loops.back().continues) Patch(j, step);
    ctx_->loops.pop_back();
}

// Compiles the branches as a chain of tests, tried in source order. The selector is evaluated once
// into a hidden slot and loaded again for each label. A matching label jumps to the branch body,
// and the end of a body jumps behind the whole statement; if no label matches, control reaches the
// else part or the end.
void Parser::CaseStatement()
{
    Expect(Tok::Case);
    const Type* sel = Expression();
    const bool isString = sel->kind == TypeKind::String || sel->kind == TypeKind::Char;
    if (!sel->IsOrdinal() && sel->kind != TypeKind::String)
        Fail("Ordinal or string expression expected");
    Expect(Tok::Of);
    const bool global = InMain();
    // Ordinal selectors, Char included, are held as int64 and compared as integers; only a String
    // selector needs a string slot.
    const Type* slotType = sel->kind == TypeKind::String ? sel : reg_.Types().int64;
    const int tmp = NewSlot("", slotType);
    Emit(global ? Op::StoreGlobal : Op::StoreLocal, tmp);
    const Op load = global ? Op::LoadGlobal : Op::LoadLocal;
    std::vector<int> ends;
    while (!At(Tok::Else) && !At(Tok::EndKw)) {
        std::vector<int> hits;
        do {
            Emit(load, tmp);
            const Type* lt = nullptr;
            const Value lo = ConstValue(lt);
            auto pushConst = [&](const Value& v, const Type* t) {
                if (t->kind == TypeKind::String || (sel->kind == TypeKind::String && t->kind == TypeKind::Char)) {
                    // A Char label under a String selector becomes a string of one character, so
                    // code 97 turns into "a" and EqS compares two strings.
                    Emit(Op::PushConst, Constant(t->kind == TypeKind::Char ? MakeStr(std::string(1, char(v.i))) : v));
                    return true;
                }
                Emit(Op::PushConst, Constant(v));
                return false;
            };
            if (isString && sel->kind == TypeKind::String) {
                if (lt->kind != TypeKind::String && lt->kind != TypeKind::Char)
                    Fail("String constant expected");
                pushConst(lo, lt);
                Emit(Op::EqS);
            } else if (Accept(Tok::DotDot)) {
                const Type* ht = nullptr;
                const Value hi = ConstValue(ht);
                if (!lt->IsOrdinal() || !ht->IsOrdinal())
                    Fail("Constant expression expected");
                Emit(Op::PushConst, Constant(lo));
                Emit(Op::GeI);
                // A failed lower bound keeps its false result on the stack and skips the upper
                // test; otherwise the result is popped and replaced by that of the upper test.
                // Both paths thus reach the JumpIfTrue below with one value. For `2..5`, 1 fails
                // at GeI, 7 passes it and fails at LeI, and 4 passes both.
                const int skip = Emit(Op::JumpIfFalseKeep);
                Emit(Op::Pop);
                Emit(load, tmp);
                Emit(Op::PushConst, Constant(hi));
                Emit(Op::LeI);
                Patch(skip, Here());
            } else {
                if (!lt->IsOrdinal())
                    Fail("Constant expression expected");
                Emit(Op::PushConst, Constant(lo));
                Emit(Op::EqI);
            }
            hits.push_back(Emit(Op::JumpIfTrue));
        } while (Accept(Tok::Comma));
        Expect(Tok::Colon);
        // Reached when none of this branch's labels matched; it leads to the tests of the next
        // branch.
        const int skipBranch = Emit(Op::Jump);
        for (int h : hits) Patch(h, Here());
        Statement();
        ends.push_back(Emit(Op::Jump));
        Patch(skipBranch, Here());
        if (!Accept(Tok::Semi))
            break;
    }
    if (Accept(Tok::Else)) {
        CompoundBody(Tok::EndKw);
    } else {
        Expect(Tok::EndKw);
    }
    for (int e : ends) Patch(e, Here());
}

void Parser::TryStatement()
{
    Expect(Tok::Try);
    // Emitted as TryExcept before the kind of block is known; the opcode is changed below if
    // `finally` follows.
    const int tryAt = Emit(Op::TryExcept);
    ++ctx_->tryDepth;
    while (!At(Tok::Except) && !At(Tok::Finally)) {
        Statement();
        if (!Accept(Tok::Semi))
            break;
    }
    --ctx_->tryDepth;
    if (Accept(Tok::Finally)) {
        CurProc().code[tryAt].op = Op::TryFinally;
        Emit(Op::PopTry, 1); // leaving normally runs the finally block too
        Patch(tryAt, Here());
        ++ctx_->tryDepth; // a jump out of the finally block passes its pending state
        CompoundBody(Tok::EndKw);
        --ctx_->tryDepth;
        Emit(Op::EndFinally);
        return;
    }
    Expect(Tok::Except);
    // The normal path removes the try state and jumps past the handlers and EndExcept, as there is
    // no exception to finish.
    Emit(Op::PopTry);
    const int jend = Emit(Op::Jump);
    Patch(tryAt, Here());
    ++ctx_->tryDepth; // the handler keeps the exception until it ends
    std::vector<int> ends;
    if (AtWord("ON")) {
        while (AtWord("ON")) {
            ++pos_;
            std::string var;
            // Tells `on E: EFoo do` from `on EFoo do`: only a name followed by a colon is a
            // variable.
            if (PeekTok().kind == Tok::Colon) {
                var = ExpectIdent();
                Expect(Tok::Colon);
            }
            const std::string className = ExpectIdent();
            const ClassInfo* cls = reg_.FindClass(className);
            if (!cls)
                Fail("Unknown identifier '" + className + "'");
            Emit(Op::ExcIs, Constant(MakeStr(cls->name)));
            // A class that does not match goes on to the next `on` clause, or behind the last one
            // to the else part or the Reraise.
            const int jnext = Emit(Op::JumpIfFalse);
            Expect(Tok::Do);
            std::unique_ptr<Scope> saved;
            if (!var.empty()) {
                const bool global = InMain();
                const Type* et = ClassTypeFor(cls);
                const int slot = NewSlot(var, et);
                Emit(Op::PushExc);
                Emit(global ? Op::StoreGlobal : Op::StoreLocal, slot);
                Symbol sym;
                sym.kind = SymKind::Var;
                sym.type = et;
                sym.level = ctx_->level;
                sym.slot = slot;
                // The name is visible in this handler only.
                saved = std::make_unique<Scope>(ctx_->level ? ctx_->scope.get() : programScope_.get());
                saved->Add(var, sym);
                // After the swap, saved owns the outer scope, which the handler's scope refers to
                // as its parent, so it must live until the second swap puts it back.
                std::swap(saved, ctx_->level ? ctx_->scope : programScope_);
            }
            Statement();
            if (saved)
                std::swap(saved, ctx_->level ? ctx_->scope : programScope_);
            ends.push_back(Emit(Op::Jump));
            Patch(jnext, Here());
            Accept(Tok::Semi);
        }
        if (Accept(Tok::Else)) {
            while (!At(Tok::EndKw)) {
                Statement();
                if (!Accept(Tok::Semi))
                    break;
            }
            ends.push_back(Emit(Op::Jump));
        }
        // No handler matched: the exception goes on.
        Emit(Op::Reraise);
    } else {
        while (!At(Tok::EndKw)) {
            Statement();
            if (!Accept(Tok::Semi))
                break;
        }
    }
    Expect(Tok::EndKw);
    // Finished handlers meet at EndExcept, having jumped over the Reraise. A plain except block
    // has no entries in ends and simply falls into it.
    for (int e : ends) Patch(e, Here());
    --ctx_->tryDepth;
    Emit(Op::EndExcept);
    Patch(jend, Here());
}

void Parser::RaiseStatement()
{
    Expect(Tok::Raise);
    // A bare `raise` is recognised by the token after it, and passes on the current exception.
    if (At(Tok::Semi) || At(Tok::EndKw) || At(Tok::Else) || At(Tok::Until)) {
        Emit(Op::Reraise);
        return;
    }
    const Type* t = Expression();
    if (t->kind != TypeKind::Class)
        Fail("Exception object expected");
    Emit(Op::Raise);
}

void Parser::WithStatement()
{
    Expect(Tok::With);
    int count = 0;
    do {
        Access acc = Designator();
        const bool global = InMain();
        if (acc.type->kind == TypeKind::Record) {
            // A record is held by reference, so that assignments in the body reach the original;
            // for a class the loaded object value is stored.
            PushRef(acc);
        } else if (acc.type->kind == TypeKind::Class) {
            Load(acc);
        } else {
            Fail("Record or object expected");
        }
        const int slot = NewSlot("", acc.type);
        Emit(global ? Op::StoreGlobal : Op::StoreLocal, slot);
        // Added inside the loop, so a later target in the same list is compiled with the earlier
        // ones active: in `with a, b do`, b may be a field of a.
        ctx_->withs.push_back({slot, acc.type});
        ++count;
    } while (Accept(Tok::Comma));
    Expect(Tok::Do);
    Statement();
    ctx_->withs.resize(ctx_->withs.size() - count);
}

void Parser::JumpOut(std::vector<int>& list, int tryDepthTarget)
{
    // A jump that stays within the same try states is a plain Jump. With tryDepth 3 and a target
    // depth of 1 it becomes a Leave that crosses 2. Either way its address goes into the list for
    // the loop to patch.
    const int crossing = ctx_->tryDepth - tryDepthTarget;
    list.push_back(crossing > 0 ? Emit(Op::Leave, 0, crossing) : Emit(Op::Jump));
}

void Parser::SimpleStatement()
{
    const SourcePos at = Cur().pos;
    if (At(Tok::Ident)) {
        Symbol* sym = Lookup(Cur().text);
        // A member of an active `with` target hides an intrinsic of the same name; such a name
        // goes on to Designator.
        if (sym && sym->kind == SymKind::Intrinsic && FindWith(Cur().text) < 0) {
            ++pos_;
            const Type* t = CallIntrinsic(sym->intrinsic, at, true);
            // A statement must leave the stack as it found it, so an unused result is popped.
            if (t && t->kind != TypeKind::Void)
                Emit(Op::Pop);
            return;
        }
    }
    Access acc = Designator();
    if (Accept(Tok::Assign)) {
        if (acc.kind == Access::Rvalue || acc.constant)
            FailAt(at, "Variable required");
        if (acc.temporary)
            FailAt(at, "Argument cannot be assigned to");
        // BeginStore comes before the right side is compiled and EndStore after it, so anything
        // the store needs beneath the value is already on the stack.
        BeginStore(acc);
        const Type* vt = ExpressionTo(acc.type);
        ExpectAssignable(acc.type, vt);
        Coerce(vt, acc.type);
        EndStore(acc, acc.type);
        return;
    }
    // A call: Designator already emitted it; drop a function result.
    if (acc.kind == Access::Rvalue) {
        if (acc.type && acc.type->kind != TypeKind::Void)
            Emit(Op::Pop);
        return;
    }
    // A variable of procedural type standing alone is a call: its value is loaded and then called.
    if (acc.type && acc.type->kind == TypeKind::Proc) {
        Load(acc);
        const Type* rt = CallProcValue(acc.type);
        if (rt && rt->kind != TypeKind::Void)
            Emit(Op::Pop);
        return;
    }
    FailAt(at, "Statement expected");
}

} // namespace kastro::script
