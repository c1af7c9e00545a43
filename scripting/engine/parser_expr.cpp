/*
 * Compiles script expressions directly into stack-machine instructions while reading tokens, with
 * no syntax tree in between. Precedence comes from nesting: Expression handles relations and calls
 * SimpleExpr for additive operators, which calls Term for multiplicative ones, which calls Factor
 * for operands and prefix operators. Each of these leaves one value on the run-time stack and
 * returns its static type, and that type picks the opcodes in Arith and Relation. Both operands
 * are already emitted by then, so a late conversion of the left one has to reach below the top of
 * the stack. The member expected_ carries the type wanted by the context, and code that changes it
 * puts the old value back.
 */
#include "scripting/engine/parser.h"

#include "foundation/textcase.h"

namespace kastro::script {
namespace {

// Char counts as string-like because Factor types a one-character literal as Char, and such a
// literal must still concatenate and compare with strings.
bool IsStringLike(const Type* t) { return t->kind == TypeKind::String || t->kind == TypeKind::Char; }

} // namespace

// The position is passed in because the cursor has already moved past the operand by the time its
// type is known.
void Parser::ExpectBoolean(const Type* t, const SourcePos& at)
{
    if (t->kind != TypeKind::Bool)
        FailAt(at, "Type mismatch: Boolean expected, got " + TypeName(t));
}

const Type* Parser::BooleanExpression()
{
    const SourcePos at = Cur().pos;
    const Type* t = Expression();
    ExpectBoolean(t, at);
    return t;
}

void Parser::ExpectAssignable(const Type* target, const Type* source)
{
    if (!Assignable(target, source))
        Fail("Incompatible types: got \"" + TypeName(source) + "\" expected \"" + TypeName(target) + "\"");
}

// Converts the value lying depth slots below the top of the stack: 0 is the top, 1 is a left
// operand with the right one above it. Pairs it has no rule for emit nothing and raise no error,
// so compatibility has to be checked separately, as with ExpectAssignable.
void Parser::Coerce(const Type* from, const Type* to, int depth)
{
    if (!from || !to || from == to)
        return;
    if (to->kind == TypeKind::Float) {
        // An integer needs a real conversion, while a float is rounded only when the target has a
        // lower floatKind. This depends on that enumeration running from less to more precise.
        if (from->kind == TypeKind::Int)
            Emit(Op::IntToF, static_cast<int>(to->floatKind), depth);
        else if (from->kind == TypeKind::Float && to->floatKind < from->floatKind)
            Emit(Op::RoundF, static_cast<int>(to->floatKind), depth);
    } else if (to->kind == TypeKind::String && from->kind == TypeKind::Char) {
        Emit(Op::CharToStr, 0, depth);
    } else if (to->kind == TypeKind::Int && from->kind == TypeKind::Int && depth == 0 && to->size < 8
               && (to->low < from->low || to->high > from->high || from->size >= to->size)
               && !(from->low >= to->low && from->high <= to->high)) {
        // Emitted when the source range does not fit the target: -128..127 into 0..255 wraps,
        // 0..255 into 0..65535 does not. The second operand here is signedness rather than a
        // depth, which is why the condition demands depth 0.
        Emit(Op::Wrap, to->size, to->isSigned ? 1 : 0);
    }
}

// Parses an expression whose wanted type is known. A leading bracket goes straight to
// SetConstructor so the set literal takes the target's type. The result is neither checked nor
// converted here; the caller follows up with ExpectAssignable and Coerce.
const Type* Parser::ExpressionTo(const Type* target)
{
    if (target && target->kind == TypeKind::Set && At(Tok::LBracket))
        return SetConstructor(target);
    // Saved and restored because these calls nest, and an inner target must not leak into the rest
    // of the outer expression.
    const Type* saved = expected_;
    expected_ = target;
    const Type* t = Expression();
    expected_ = saved;
    return t;
}

// Relations bind loosest and group to the left, so a = b = c compares the Boolean result of a = b
// with c. It also means a > 1 and b reads as a > (1 and b), so scripts need parentheses around
// comparisons joined by and. The single return sits after Leave to keep it paired with Enter.
const Type* Parser::Expression()
{
    Enter();
    const Type* l = SimpleExpr();
    while (true) {
        const Tok op = Cur().kind;
        if (op == Tok::Eq || op == Tok::NotEq || op == Tok::Less || op == Tok::LessEq || op == Tok::Greater
            || op == Tok::GreaterEq || op == Tok::In) {
            ++pos_;
            const Type* r = op == Tok::In ? ExpressionTo(nullptr) : SimpleExpr();
            if (op == Tok::In && At(Tok::LBracket))
                r = SetConstructor(nullptr);
            l = Relation(op, l, r);
        } else if (op == Tok::Is) {
            ++pos_;
            const std::string name = ExpectIdent();
            const ClassInfo* cls = reg_.FindClass(name);
            if (!cls || l->kind != TypeKind::Class)
                Fail("Class type expected");
            // The class is resolved while compiling, but the instruction carries its name as a
            // constant, in the registry's spelling rather than the script's.
            Emit(Op::IsClass, Constant(MakeStr(cls->name)));
            l = reg_.Types().boolean;
        } else {
            break;
        }
    }
    Leave();
    return l;
}

// Signs are not handled at this level: Factor takes them, so -a mod b means (-a) mod b.
const Type* Parser::SimpleExpr()
{
    const Type* l = Term();
    while (At(Tok::Plus) || At(Tok::Minus) || At(Tok::Or) || At(Tok::Xor)) {
        const Tok op = Cur().kind;
        const SourcePos opAt = Cur().pos;
        ++pos_;
        if (op == Tok::Or && l->kind == TypeKind::Bool) {
            // Short-circuit or: when the left value is true the jump keeps it as the result and
            // skips the right operand. Otherwise Pop discards it and the right operand takes its
            // place. Both paths reach the patched address with exactly one Boolean on the stack,
            // which any change here must preserve.
            const int j = Emit(Op::JumpIfTrueKeep);
            Emit(Op::Pop);
            const SourcePos at = Cur().pos;
            ExpectBoolean(Term(), at);
            Patch(j, Here());
            continue;
        }
        // A set literal after a set operand is built with the left operand's type instead of one
        // guessed from its first element.
        const Type* r = At(Tok::LBracket) && l->kind == TypeKind::Set ? SetConstructor(l) : Term();
        l = Arith(op, l, r);
        // Hits the right instruction because Arith emits the operation last, after any
        // conversions.
        CurProc().pos.back() = opAt;
    }
    return l;
}

const Type* Parser::Term()
{
    const Type* l = Factor();
    while (At(Tok::Star) || At(Tok::Slash) || At(Tok::Div) || At(Tok::Mod) || At(Tok::And) || At(Tok::Shl)
           || At(Tok::Shr) || At(Tok::As)) {
        const Tok op = Cur().kind;
        const SourcePos opAt = Cur().pos;
        ++pos_;
        if (op == Tok::As) {
            const std::string name = ExpectIdent();
            const ClassInfo* cls = reg_.FindClass(name);
            if (!cls || l->kind != TypeKind::Class)
                Fail("Class type expected");
            // The value stays where it is on the stack; from here on its static type is the named
            // class, so later selectors resolve against that class.
            Emit(Op::AsClass, Constant(MakeStr(cls->name)));
            l = ClassTypeFor(cls);
            continue;
        }
        if (op == Tok::And && l->kind == TypeKind::Bool) {
            // Mirror image of the or case in SimpleExpr: a false left value is kept and the right
            // factor skipped, a true one is popped and replaced. In "false and f()" the call to f
            // is never executed.
            const int j = Emit(Op::JumpIfFalseKeep);
            Emit(Op::Pop);
            const SourcePos at = Cur().pos;
            ExpectBoolean(Factor(), at);
            Patch(j, Here());
            continue;
        }
        const Type* r = At(Tok::LBracket) && l->kind == TypeKind::Set ? SetConstructor(l) : Factor();
        l = Arith(op, l, r);
        CurProc().pos.back() = opAt; // run-time errors of the operation point at its operator
    }
    return l;
}

// Expects both operands on the stack, left below right, and returns the result type. The order of
// the tests matters: string-like operands are taken first, so Char + Char concatenates rather than
// adding character codes.
const Type* Parser::Arith(Tok op, const Type* l, const Type* r)
{
    const TypeTable& tt = reg_.Types();
    if (op == Tok::Plus && IsStringLike(l) && IsStringLike(r)) {
        // Depth 1 reaches the left operand beneath the right one; the right operand is on top.
        Coerce(l, tt.string, 1);
        Coerce(r, tt.string, 0);
        Emit(Op::Concat);
        // The left operand decides the string flavour: an ansi string on the left keeps its type,
        // any other combination gives the default string type.
        return l->kind == TypeKind::String && l->ansi ? l : tt.string;
    }
    if (l->kind == TypeKind::Set && r->kind == TypeKind::Set) {
        if (op == Tok::Plus) Emit(Op::SetUnion);
        else if (op == Tok::Minus) Emit(Op::SetDiff);
        else if (op == Tok::Star) Emit(Op::SetInter);
        else Fail("Operator not applicable to sets");
        // An empty literal has no element type, so [] + s takes the type of s. When the left side
        // has one, it wins.
        return l->elem ? l : r;
    }
    if (l->kind == TypeKind::Bool && r->kind == TypeKind::Bool) {
        if (op == Tok::Xor) Emit(Op::XorI);
        else if (op == Tok::And) Emit(Op::AndI);
        else if (op == Tok::Or) Emit(Op::OrI);
        else Fail("Operator not applicable to Boolean");
        return tt.boolean;
    }
    if (op == Tok::Slash) {
        if (!l->IsNumeric() || !r->IsNumeric())
            Fail("Operator not applicable to this operand type");
        const Type* ct = CommonNumeric(tt, l, r);
        // The slash operator yields a float even for two integers: 7 / 2 converts both to extended
        // and gives 3.5. Whole-number division is the separate Div operator below.
        if (ct->kind == TypeKind::Int)
            ct = tt.extended;
        Coerce(l, ct, 1);
        Coerce(r, ct, 0);
        Emit(Op::DivF, static_cast<int>(ct->floatKind));
        return ct;
    }
    const Type* ct = CommonNumeric(tt, l, r);
    if (!ct)
        Fail("Operator not applicable to this operand type");
    if (ct->kind == TypeKind::Float) {
        Coerce(l, ct, 1);
        Coerce(r, ct, 0);
        const int k = static_cast<int>(ct->floatKind);
        switch (op) {
        case Tok::Plus: Emit(Op::AddF, k); break;
        case Tok::Minus: Emit(Op::SubF, k); break;
        case Tok::Star: Emit(Op::MulF, k); break;
        // Div, Mod, the shifts and the bitwise operators end here when either operand made the
        // common type a float.
        default: Fail("Operator not applicable to this operand type");
        }
        // Arithmetic on date-time values yields a plain double, so the result no longer counts as
        // a date-time type.
        return ct->isDateTime ? tt.dbl : ct;
    }
    switch (op) {
    case Tok::Plus: Emit(Op::AddI); break;
    case Tok::Minus: Emit(Op::SubI); break;
    case Tok::Star: Emit(Op::MulI); break;
    case Tok::Div: Emit(Op::DivI); break;
    case Tok::Mod: Emit(Op::ModI); break;
    case Tok::And: Emit(Op::AndI); break;
    case Tok::Or: Emit(Op::OrI); break;
    case Tok::Xor: Emit(Op::XorI); break;
    case Tok::Shl: Emit(Op::ShlI); break;
    case Tok::Shr: Emit(Op::ShrI); break;
    default: Fail("Operator not applicable to this operand type");
    }
    return ct;
}

const Type* Parser::Relation(Tok op, const Type* l, const Type* r)
{
    const TypeTable& tt = reg_.Types();
    // Maps the relation to one of six opcodes. The default stands for GreaterEq, so op must be one
    // of the six comparison tokens; In is handled before pick is first called.
    auto pick = [&](Op eq, Op ne, Op lt, Op le, Op gt, Op ge) {
        switch (op) {
        case Tok::Eq: Emit(eq); break;
        case Tok::NotEq: Emit(ne); break;
        case Tok::Less: Emit(lt); break;
        case Tok::LessEq: Emit(le); break;
        case Tok::Greater: Emit(gt); break;
        default: Emit(ge); break;
        }
    };
    if (op == Tok::In) {
        if (r->kind != TypeKind::Set || !l->IsOrdinal())
            Fail("Set expected");
        Emit(Op::SetIn);
        return tt.boolean;
    }
    // At least one side must be a real String. Two Char values fall through to the ordinal branch
    // and compare by code, so 'a' < 'b' becomes the integer test 97 < 98.
    if (IsStringLike(l) && IsStringLike(r) && (l->kind == TypeKind::String || r->kind == TypeKind::String)) {
        Coerce(l, tt.string, 1);
        Coerce(r, tt.string, 0);
        pick(Op::EqS, Op::NeS, Op::LtS, Op::LeS, Op::GtS, Op::GeS);
    } else if (l->IsNumeric() && r->IsNumeric()) {
        const Type* ct = CommonNumeric(tt, l, r);
        Coerce(l, ct, 1);
        Coerce(r, ct, 0);
        if (ct->kind == TypeKind::Float)
            pick(Op::EqF, Op::NeF, Op::LtF, Op::LeF, Op::GtF, Op::GeF);
        else
            pick(Op::EqI, Op::NeI, Op::LtI, Op::LeI, Op::GtI, Op::GeI);
    } else if (l->IsOrdinal() && r->IsOrdinal() && l->kind == r->kind) {
        // Requiring equal kinds keeps unlike ordinals apart, for example a Boolean and a Char.
        pick(Op::EqI, Op::NeI, Op::LtI, Op::LeI, Op::GtI, Op::GeI);
    } else if (l->kind == TypeKind::Set && r->kind == TypeKind::Set) {
        // There is no opcode for < and > on sets. Nop merely fills those two places, since the
        // check that follows stops compilation for both operators.
        pick(Op::SetEq, Op::SetNe, Op::Nop, Op::SetLe, Op::Nop, Op::SetGe);
        if (op == Tok::Less || op == Tok::Greater)
            Fail("Operator not applicable to sets");
    } else if ((l->kind == TypeKind::Class || l->kind == TypeKind::Pointer || l->kind == TypeKind::Proc
                || l->kind == TypeKind::Nil || l->kind == TypeKind::DynArray)
               && (r->kind == TypeKind::Class || r->kind == TypeKind::Pointer || r->kind == TypeKind::Nil
                   || r->kind == TypeKind::Proc || r->kind == TypeKind::DynArray)
               && (op == Tok::Eq || op == Tok::NotEq)) {
        // References are compared by identity, and only for equality; an ordering test on them
        // drops into the error branch.
        Emit(op == Tok::Eq ? Op::EqRef : Op::NeRef);
    } else {
        Fail("Incompatible types: \"" + TypeName(l) + "\" and \"" + TypeName(r) + "\"");
    }
    return tt.boolean;
}

// Builds the set at run time: SetNew pushes an empty set, then each item is evaluated above it and
// folded in. [1, 3..5] becomes SetNew, 1, SetAdd, 3, 5, SetAddRange.
const Type* Parser::SetConstructor(const Type* expected)
{
    Expect(Tok::LBracket);
    Emit(Op::SetNew);
    const Type* elem = expected ? expected->elem : nullptr;
    if (!Accept(Tok::RBracket)) {
        do {
            const Type* t = Expression();
            if (!t->IsOrdinal())
                Fail("Ordinal expression expected");
            // Without an expected type the first item fixes the element type; for an empty literal
            // it stays null, a case Arith allows for.
            if (!elem)
                elem = t;
            if (Accept(Tok::DotDot)) {
                if (!Expression()->IsOrdinal())
                    Fail("Ordinal expression expected");
                Emit(Op::SetAddRange);
            } else {
                Emit(Op::SetAdd);
            }
        } while (Accept(Tok::Comma));
        Expect(Tok::RBracket);
    }
    // Returning the caller's own type object, not a copy, lets Coerce recognise both types as
    // identical and emit nothing.
    if (expected)
        return expected;
    Type st;
    st.kind = TypeKind::Set;
    st.elem = elem;
    return NewType(std::move(st));
}

// Parses one operand with its prefix operators. These recurse into Factor, so they bind tighter
// than any binary operator: not a = b means (not a) = b. The reference tok still denotes the first
// token after pos_ has moved on.
const Type* Parser::Factor()
{
    Enter();
    const TypeTable& tt = reg_.Types();
    const Token& tok = Cur();
    const Type* result = nullptr;
    switch (tok.kind) {
    case Tok::Int: {
        ++pos_;
        const std::int64_t v = static_cast<std::int64_t>(tok.integer);
        // Values up to 2147483647 fit the instruction's int operand; larger ones go through the
        // constant table. 3000000000 is typed cardinal, 5000000000 int64.
        if (tok.integer <= static_cast<unsigned long long>(INT32_MAX)) {
            Emit(Op::PushInt, static_cast<int>(v));
            result = tt.integer;
        } else {
            Emit(Op::PushConst, Constant(Value::Int(v)));
            result = tok.integer <= static_cast<unsigned long long>(UINT32_MAX) ? tt.cardinal : tt.int64;
        }
        break;
    }
    case Tok::Float:
        ++pos_;
        Emit(Op::PushConst, Constant(Value::Float(tok.number)));
        result = tt.extended;
        break;
    case Tok::String:
        ++pos_;
        // A one-byte literal is a Char pushed as its code, so 'A' becomes 65. The unsigned cast
        // keeps bytes above 127 from turning negative. Empty and longer literals, including a
        // single character that takes several bytes, are strings.
        if (tok.text.size() == 1) {
            Emit(Op::PushInt, static_cast<unsigned char>(tok.text[0]));
            result = tt.charType;
        } else {
            Emit(Op::PushConst, Constant(MakeStr(tok.text)));
            result = tt.string;
        }
        break;
    case Tok::Nil:
        ++pos_;
        Emit(Op::PushNil);
        result = tt.nil;
        break;
    case Tok::LParen: {
        ++pos_;
        // The wanted type describes the whole expression, not a parenthesised part of it, so it is
        // hidden while the inner expression is parsed.
        const Type* saved = expected_;
        expected_ = nullptr;
        result = Expression();
        expected_ = saved;
        Expect(Tok::RParen);
        if (At(Tok::Dot) || At(Tok::LBracket)) {
            // Wraps the computed value as an access so that selectors can follow the parenthesis,
            // as in (a + b)[1].
            Access acc;
            acc.kind = Access::Rvalue;
            acc.type = result;
            acc = Selectors(acc);
            result = Load(acc);
        }
        break;
    }
    case Tok::LBracket:
        result = SetConstructor(nullptr);
        break;
    case Tok::Not:
        ++pos_;
        result = Factor();
        if (result->kind == TypeKind::Bool)
            Emit(Op::NotB);
        else if (result->kind == TypeKind::Int)
            Emit(Op::NotI);
        else
            Fail("Operator not applicable to this operand type");
        break;
    case Tok::Minus:
        ++pos_;
        result = Factor();
        if (result->kind == TypeKind::Int) {
            Emit(Op::NegI);
            // Negation can leave a narrow type's range, so the result is widened: 2147483648 is
            // typed cardinal, and its negation needs a signed type to hold it.
            result = result->size < 8 ? tt.int64 : result;
        } else if (result->kind == TypeKind::Float) {
            Emit(Op::NegF);
        } else {
            Fail("Operator not applicable to this operand type");
        }
        break;
    case Tok::Plus:
        ++pos_;
        result = Factor();
        if (!result->IsNumeric())
            Fail("Operator not applicable to this operand type");
        break;
    case Tok::At: {
        ++pos_;
        const std::string name = ExpectIdent();
        Symbol* sym = Lookup(name);
        if (!sym || sym->kind != SymKind::Proc)
            Fail("Procedure expected");
        // For a name with several procedures, the first in the list supplies both the pushed
        // address and the signature.
        Emit(Op::PushProc, sym->procs.front());
        Type pt;
        pt.kind = TypeKind::Proc;
        pt.sig = program_->procs[sym->procs.front()].sig;
        result = NewType(std::move(pt));
        break;
    }
    default: {
        if (tok.kind == Tok::Ident) {
            Symbol* sym = Lookup(tok.text);
            // A name that FindWith can resolve takes precedence over the intrinsic and goes on to
            // Designator.
            if (sym && sym->kind == SymKind::Intrinsic && FindWith(tok.text) < 0) {
                const SourcePos at = tok.pos;
                ++pos_;
                result = CallIntrinsic(sym->intrinsic, at, false);
                // Exit, Break and similar intrinsics return the void type, which has no value to
                // use as an operand.
                if (!result || result->kind == TypeKind::Void)
                    FailAt(at, "Expression expected");
                break;
            }
        }
        if (tok.kind != Tok::Ident && tok.kind != Tok::String_)
            Fail("Expression expected");
        Access acc = Designator();
        // An rvalue has already been computed onto the stack, so only its type is needed, and a
        // missing or void type is refused. Other accesses merely describe a place, and Load emits
        // the read.
        if (acc.kind == Access::Rvalue) {
            if (!acc.type || acc.type->kind == TypeKind::Void)
                Fail("Expression expected");
            result = acc.type;
        } else {
            result = Load(acc);
        }
        break;
    }
    }
    Leave();
    return result;
}

} // namespace kastro::script
