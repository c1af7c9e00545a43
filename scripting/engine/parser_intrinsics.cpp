/*
 * Compiles calls to the built-in routines, choosing between inline instructions and calls to
 * internal natives whose names start with a dollar sign. Control-flow routines come first, because
 * their parentheses are optional, and return on their own. The rest share one opening and one
 * closing parenthesis around a second switch, whose cases parse their arguments, emit code and set
 * the result type. Void marks a routine that leaves no value, which is how the expression parser
 * rejects it as an operand.
 */
#include "scripting/engine/parser.h"

#include "scripting/engine/systemlib.h"

namespace kastro::script {

// Called with the routine's name already consumed; at is the position of that name, used for
// errors found after the cursor has moved past the arguments.
const Type* Parser::CallIntrinsic(Intrinsic which, const SourcePos& at, bool statement)
{
    const TypeTable& tt = reg_.Types();
    // argc must match the number of values already pushed, including hidden ones such as the third
    // argument of $SetLengthArr. The call's position is moved back to the routine name so run-time
    // errors point there.
    auto native = [&](const char* name, int argc, bool result) {
        CallNativeDecl(InternalRoutine(name), argc, result);
        CurProc().pos.back() = at;
    };
    auto noArgsAllowed = [&] { if (Accept(Tok::LParen)) Expect(Tok::RParen); };

    switch (which) {
    case Intrinsic::Exit: {
        if (Accept(Tok::LParen)) {
            if (!At(Tok::RParen)) {
                // A negative slot marks a routine without a result. Exit with empty parentheses
                // skips this block and acts like a bare Exit.
                if (ctx_->resultSlot < 0)
                    FailAt(at, "Procedure cannot return a value");
                ctx_->resultSet = true;
                const Type* t = ExpressionTo(ctx_->resultType);
                ExpectAssignable(ctx_->resultType, t);
                Coerce(t, ctx_->resultType);
                // Aggregates with value semantics are copied before the store, so the result does
                // not share storage with the variable it came from.
                if (ctx_->resultType->IsValueAggregate())
                    Emit(Op::CopyAgg);
                Emit(Op::StoreLocal, ctx_->resultSlot);
            }
            Expect(Tok::RParen);
        }
        // The second argument is the try nesting to return to: 0 leaves all enclosing try blocks,
        // whereas Break and Continue pass the loop's own depth and leave just those opened inside
        // it.
        JumpOut(ctx_->exits, 0);
        return tt.voidType;
    }
    case Intrinsic::Break: case Intrinsic::Continue: {
        noArgsAllowed();
        if (ctx_->loops.empty())
            FailAt(at, std::string(which == Intrinsic::Break ? "BREAK" : "CONTINUE") + " not allowed");
        LoopCtx& loop = ctx_->loops.back();
        JumpOut(which == Intrinsic::Break ? loop.breaks : loop.continues, loop.tryDepth);
        return tt.voidType;
    }
    case Intrinsic::Halt:
        if (Accept(Tok::LParen)) {
            Expression();
            // The argument is evaluated for its side effects and then dropped; Halt itself takes
            // no operand.
            Emit(Op::Pop);
            Expect(Tok::RParen);
        }
        Emit(Op::Halt);
        return tt.voidType;
    default:
        break;
    }

    Expect(Tok::LParen);
    const Type* result = tt.voidType;
    switch (which) {
    case Intrinsic::Length: case Intrinsic::High: case Intrinsic::Low: {
        // a type name or a static array needs no code
        const Type* t = nullptr;
        // A type name is recognised only when the closing parenthesis follows directly, so an
        // argument that merely starts with a type name, such as a cast, is parsed as an
        // expression.
        if (At(Tok::Ident) && Lookup(Cur().text) && Lookup(Cur().text)->kind == SymKind::Type
            && PeekTok().kind == Tok::RParen) {
            t = Lookup(Cur().text)->type;
            ++pos_;
        } else {
            // The argument's type is known only after compiling it. If the type alone gives the
            // answer, the code is cut back to this mark, so calls inside the argument never run.
            // code and pos run in parallel and must be shortened together.
            const std::size_t codeMark = CurProc().code.size();
            t = Expression();
            if (t->kind == TypeKind::Array || t->IsOrdinal()) {
                CurProc().code.resize(codeMark);
                CurProc().pos.resize(codeMark);
            } else if (t->kind == TypeKind::String) {
                // Strings are indexed from 1: Low is 1 and High equals Length. Low still has to
                // pop the unused string.
                if (which == Intrinsic::Low) {
                    Emit(Op::Pop);
                    Emit(Op::PushInt, 1);
                } else {
                    native("$StrLen", 1, true);
                }
                result = tt.int64;
                break;
            } else if (t->kind == TypeKind::DynArray || t->kind == TypeKind::OpenArray) {
                // Run-time sized arrays start at 0, so High is the length minus one, which gives
                // -1 for an empty array.
                if (which == Intrinsic::Low) {
                    Emit(Op::Pop);
                    Emit(Op::PushInt, 0);
                } else {
                    native("$ArrLen", 1, true);
                    if (which == Intrinsic::High) {
                        Emit(Op::PushInt, 1);
                        Emit(Op::SubI);
                    }
                }
                result = tt.int64;
                break;
            } else {
                FailAt(at, "Type mismatch");
            }
        }
        if (t->kind == TypeKind::Array) {
            // Bounds of a static array are constants: for an array indexed 3..7, Low is 3 and High
            // is 7, both typed as the index type when there is one.
            const std::int64_t v = which == Intrinsic::Length ? t->Count() : which == Intrinsic::High ? t->high : t->low;
            Emit(Op::PushConst, Constant(Value::Int(v)));
            result = which == Intrinsic::Length || !t->index ? tt.int64 : t->index;
        } else if (t->IsOrdinal() && which != Intrinsic::Length) {
            Emit(Op::PushConst, Constant(Value::Int(which == Intrinsic::High ? t->high : t->low)));
            result = t;
        } else {
            FailAt(at, "Type mismatch");
        }
        break;
    }
    case Intrinsic::SetLength: {
        Access a = Designator();
        const Type* t = a.type;
        // The reference goes below the new length, and for arrays the initialiser index comes
        // last; the natives receive their arguments in this order.
        PushRef(a);
        Expect(Tok::Comma);
        const Type* nt = Expression();
        if (nt->kind != TypeKind::Int)
            Fail("Integer expression expected");
        if (t->kind == TypeKind::String) {
            native("$SetLengthStr", 2, false);
        } else if (t->kind == TypeKind::DynArray) {
            // -1 tells the native that new elements need no initialisation. Otherwise the element
            // type is appended to the program's table and its index passed, so the first one
            // registered gets 0.
            int initType = -1;
            if (NeedsInit(t->elem)) {
                program_->initTypes.push_back(t->elem);
                initType = static_cast<int>(program_->initTypes.size()) - 1;
            }
            Emit(Op::PushInt, initType);
            native("$SetLengthArr", 3, false);
        } else {
            FailAt(at, "Type mismatch");
        }
        break;
    }
    case Intrinsic::Inc: case Intrinsic::Dec: {
        Access a = Designator();
        const Type* t = a.type;
        if (!t->IsOrdinal())
            FailAt(at, "Ordinal variable expected");
        if (a.kind == Access::Property || a.kind == Access::HostField) {
            // read, step, write back through the accessor
            FailAt(at, "Variable required");
        }
        PushRef(a);
        // Duplicating the reference lets one copy serve the read and the other the store, so index
        // expressions in the variable are evaluated once.
        Emit(Op::Dup);
        Emit(Op::LoadInd);
        if (Accept(Tok::Comma)) {
            if (Expression()->kind != TypeKind::Int)
                Fail("Integer expression expected");
        } else {
            Emit(Op::PushInt, 1);
        }
        Emit(which == Intrinsic::Inc ? Op::AddI : Op::SubI);
        // Brings the result back into the variable's width: Inc on an unsigned one-byte integer
        // holding 255 stores 0. Eight-byte types need no such step.
        if (t->size < 8)
            Emit(Op::Wrap, t->kind == TypeKind::Int ? t->size : 1, t->kind == TypeKind::Int && t->isSigned ? 1 : 0);
        Emit(Op::StoreInd);
        break;
    }
    case Intrinsic::Include: case Intrinsic::Exclude: {
        Access a = Designator();
        if (a.type->kind != TypeKind::Set)
            FailAt(at, "Set variable expected");
        // The native changes the set in place through this reference, so nothing has to be stored
        // back.
        PushRef(a);
        Expect(Tok::Comma);
        if (!Expression()->IsOrdinal())
            Fail("Ordinal expression expected");
        native(which == Intrinsic::Include ? "$SetInclude" : "$SetExclude", 2, false);
        break;
    }
    case Intrinsic::Ord: {
        const Type* t = Expression();
        if (!t->IsOrdinal())
            FailAt(at, "Ordinal expression expected");
        // Ordinals already lie on the stack as integers, so only the static type changes and no
        // instruction is emitted.
        result = tt.int64;
        break;
    }
    case Intrinsic::Chr: {
        if (Expression()->kind != TypeKind::Int)
            FailAt(at, "Integer expression expected");
        // Keeps the low byte as an unsigned value: Chr(321) gives code 65.
        Emit(Op::Wrap, 1, 0);
        result = tt.charType;
        break;
    }
    case Intrinsic::Succ: case Intrinsic::Pred: {
        result = Expression();
        if (!result->IsOrdinal())
            FailAt(at, "Ordinal expression expected");
        Emit(Op::PushInt, 1);
        Emit(which == Intrinsic::Succ ? Op::AddI : Op::SubI);
        break;
    }
    case Intrinsic::Odd:
        if (Expression()->kind != TypeKind::Int)
            FailAt(at, "Integer expression expected");
        // Masks the lowest bit and compares it with zero to get a Boolean: 7 gives 1, hence true.
        // Negative odd numbers also have that bit set.
        Emit(Op::PushInt, 1);
        Emit(Op::AndI);
        Emit(Op::PushInt, 0);
        Emit(Op::NeI);
        result = tt.boolean;
        break;
    case Intrinsic::Assigned: {
        const Type* t = Expression();
        if (t->kind != TypeKind::Class && t->kind != TypeKind::Pointer && t->kind != TypeKind::Proc
            && t->kind != TypeKind::DynArray)
            FailAt(at, "Type mismatch");
        Emit(Op::PushNil);
        Emit(Op::NeRef);
        result = tt.boolean;
        break;
    }
    case Intrinsic::Abs: {
        result = Expression();
        if (result->kind == TypeKind::Int)
            native("$AbsI", 1, true);
        else if (result->kind == TypeKind::Float)
            native("$AbsF", 1, true);
        else
            FailAt(at, "Type mismatch");
        break;
    }
    case Intrinsic::Sqr: {
        result = Expression();
        // Duplicating the value evaluates the argument once, even if it is a call. Integer squares
        // are typed int64, since 100000 squared already exceeds 32 bits.
        Emit(Op::Dup);
        if (result->kind == TypeKind::Int) {
            Emit(Op::MulI);
            result = tt.int64;
        } else if (result->kind == TypeKind::Float) {
            Emit(Op::MulF, static_cast<int>(result->floatKind));
        } else {
            FailAt(at, "Type mismatch");
        }
        break;
    }
    case Intrinsic::Trunc: case Intrinsic::Round: case Intrinsic::Int: case Intrinsic::Frac: {
        const Type* t = Expression();
        // An integer is already whole, so Trunc and Round emit nothing for it. Int and Frac go on
        // to convert it, because their result is a float.
        if (t->kind == TypeKind::Int && (which == Intrinsic::Trunc || which == Intrinsic::Round)) {
            result = tt.int64;
            break;
        }
        if (!t->IsNumeric())
            FailAt(at, "Type mismatch");
        Coerce(t, tt.extended);
        // The order matters: idx selects the name, and the result type below treats the first two
        // as integer results and the last two as extended.
        const char* names[] = {"$Trunc", "$Round", "$Int", "$Frac"};
        const int idx = which == Intrinsic::Trunc ? 0 : which == Intrinsic::Round ? 1 : which == Intrinsic::Int ? 2 : 3;
        native(names[idx], 1, true);
        result = idx < 2 ? tt.int64 : tt.extended;
        break;
    }
    default:
        FailAt(at, "Not supported");
    }
    Expect(Tok::RParen);
    (void)statement;
    return result;
}

} // namespace kastro::script
