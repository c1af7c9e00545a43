#include "scripting/engine/peephole.h"

#include "scripting/engine/bytecode.h"

#include <limits>
#include <optional>

namespace kastro::script {
namespace {

bool HasTarget(Op op)
{
    switch (op) {
    case Op::Jump: case Op::JumpIfFalse: case Op::JumpIfTrue: case Op::JumpIfFalseKeep: case Op::JumpIfTrueKeep:
    case Op::TryExcept: case Op::TryFinally: case Op::Leave:
    case Op::JumpIfNotEqI: case Op::JumpIfNotNeI: case Op::JumpIfNotLtI: case Op::JumpIfNotLeI:
    case Op::JumpIfNotGtI: case Op::JumpIfNotGeI:
    case Op::JumpIfNotEqIConst: case Op::JumpIfNotNeIConst: case Op::JumpIfNotLtIConst: case Op::JumpIfNotLeIConst:
    case Op::JumpIfNotGtIConst: case Op::JumpIfNotGeIConst:
    case Op::ForUpL: case Op::ForUpG: case Op::ForDownL: case Op::ForDownG:
        return true;
    default:
        return false;
    }
}

// The fused jump for an integer comparison followed by a conditional jump; Nop
// when `cmp` is no integer comparison. Jumping when a comparison holds is jumping
// unless its negation holds.
Op CompareJump(Op cmp, bool jumpIfTrue)
{
    static constexpr Op kCompare[] = {Op::EqI, Op::NeI, Op::LtI, Op::GeI, Op::LeI, Op::GtI};
    static constexpr Op kJump[] = {Op::JumpIfNotEqI, Op::JumpIfNotNeI, Op::JumpIfNotLtI,
                                   Op::JumpIfNotGeI, Op::JumpIfNotLeI, Op::JumpIfNotGtI};
    for (int k = 0; k < 6; ++k)
        if (kCompare[k] == cmp)
            return kJump[jumpIfTrue ? k ^ 1 : k]; // pairs of negations
    return Op::Nop;
}

// The same jump comparing with a constant operand.
Op WithConstant(Op compareJump)
{
    return static_cast<Op>(static_cast<int>(compareJump) - static_cast<int>(Op::JumpIfNotEqI)
                           + static_cast<int>(Op::JumpIfNotEqIConst));
}

bool WrapsWhenFused(Op op)
{
    return op == Op::AddI || op == Op::SubI || op == Op::MulI || op == Op::AddIConst || op == Op::DivIConst
        || op == Op::ModIConst;
}

bool IsFloatArith(Op op)
{
    return op == Op::AddF || op == Op::SubF || op == Op::MulF || op == Op::DivF;
}

// How an instruction that only reads variables and computes on the stack changes
// the stack's depth; nullopt for any other (stores, calls, jumps, references,
// strings): those may change or free an aggregate.
std::optional<int> PureDepthChange(const Instr& in)
{
    switch (in.op) {
    case Op::LoadLocal: case Op::LoadGlobal: case Op::PushInt: case Op::PushConst:
        return 1;
    case Op::LoadElemL: case Op::LoadElemG:
        return in.c ? 1 : 0;
    case Op::NegI: case Op::NotI: case Op::Wrap: case Op::AddIConst: case Op::DivIConst: case Op::ModIConst:
    case Op::NegF: case Op::RoundF: case Op::NotB: case Op::IntToF:
        return 0;
    case Op::AddI: case Op::SubI: case Op::MulI: case Op::DivI: case Op::ModI: case Op::AndI: case Op::OrI:
    case Op::XorI: case Op::ShlI: case Op::ShrI:
    case Op::EqI: case Op::NeI: case Op::LtI: case Op::LeI: case Op::GtI: case Op::GeI:
    case Op::AddF: case Op::SubF: case Op::MulF: case Op::DivF:
    case Op::EqF: case Op::NeF: case Op::LtF: case Op::LeF: case Op::GtF: case Op::GeF:
        return -1;
    default:
        return std::nullopt;
    }
}

bool SameInstr(const Instr& x, const Instr& y)
{
    return x.op == y.op && x.a == y.a && x.b == y.b && x.c == y.c;
}

bool SameRow(const SourcePos& x, const SourcePos& y)
{
    return x.row == y.row && x.file == y.file;
}

// The length of the pure expression that pushes the index of the element loaded at
// `load` and is computed twice right before it ("a[e] := a[e] + ..."), or 0.
std::size_t RepeatedIndexLength(const std::vector<Instr>& code, std::size_t load)
{
    for (std::size_t length = 1; length <= 6 && 2 * length <= load; ++length) {
        const std::size_t first = load - 2 * length;
        int depth = 0;
        bool expression = true;
        for (std::size_t k = 0; k < length && expression; ++k) {
            const std::optional<int> change = PureDepthChange(code[first + k]);
            expression = change && SameInstr(code[first + k], code[first + length + k]) && (depth += *change) >= 1;
        }
        if (expression && depth == 1)
            return length;
    }
    return 0;
}

// Which positions (and the end) a jump lands on.
std::vector<bool> JumpTargets(const std::vector<Instr>& code)
{
    std::vector<bool> isTarget(code.size() + 1, false);
    for (const Instr& in : code)
        if (HasTarget(in.op) && in.a >= 0 && static_cast<std::size_t>(in.a) <= code.size())
            isTarget[in.a] = true;
    return isTarget;
}

// Gives the procedure its new code; `moved` maps each old position (and the end)
// to its new one, so jumps keep their targets.
void Install(Procedure& proc, std::vector<Instr> code, std::vector<SourcePos> pos, const std::vector<int>& moved)
{
    const std::size_t n = proc.code.size();
    for (Instr& in : code)
        if (HasTarget(in.op) && in.a >= 0 && static_cast<std::size_t>(in.a) <= n)
            in.a = moved[in.a];
    proc.code = std::move(code);
    proc.pos = std::move(pos);
}

// Drops the instructions marked in `drop`; jumps to one go to the next kept.
void DropMarked(Procedure& proc, const std::vector<bool>& drop)
{
    const std::size_t n = proc.code.size();
    std::vector<int> moved(n + 1, 0);
    std::vector<Instr> code;
    std::vector<SourcePos> pos;
    for (std::size_t k = 0; k < n; ++k) {
        moved[k] = static_cast<int>(code.size());
        if (!drop[k]) {
            code.push_back(proc.code[k]);
            pos.push_back(proc.pos[k]);
        }
    }
    moved[n] = static_cast<int>(code.size());
    Install(proc, std::move(code), std::move(pos), moved);
}

// An element read and written back on one line with only arithmetic between
// ("a[i].x := a[i].x + d", "a[i mod n] := a[i mod n] + 1") keeps the element's slot
// from the read for the write: nothing between can move or free the array, no jump
// lands between, and the debugger pauses only on a new line. A repeated index
// expression is then computed once.
void HoldElements(Procedure& proc)
{
    std::vector<Instr>& code = proc.code;
    const std::size_t n = code.size();
    const std::vector<bool> isTarget = JumpTargets(code);
    std::vector<bool> drop(n, false);
    bool dropped = false;
    for (std::size_t load = 0; load < n; ++load) {
        const Op loadOp = code[load].op;
        if (loadOp != Op::LoadElemL && loadOp != Op::LoadElemG)
            continue;
        const Instr writeBack{loadOp == Op::LoadElemL ? Op::StoreElemL : Op::StoreElemG, code[load].a, code[load].b,
                              code[load].c};
        std::size_t store = load + 1;
        int depth = 1; // the loaded value
        while (store < n && !isTarget[store] && SameRow(proc.pos[store], proc.pos[load]) && depth >= 1
               && !(depth == 1 && SameInstr(code[store], writeBack))) {
            const std::optional<int> change = PureDepthChange(code[store]);
            if (!change)
                break;
            depth += *change;
            ++store;
        }
        if (store >= n || isTarget[store] || depth != 1 || !SameInstr(code[store], writeBack))
            continue;
        if (code[load].c == 0) { // the index is on the stack, under it the store's own copy
            const std::size_t repeated = RepeatedIndexLength(code, load);
            const std::size_t first = load - 2 * repeated;
            bool sameLine = repeated > 0;
            for (std::size_t k = first; k < load && sameLine; ++k)
                sameLine = SameRow(proc.pos[k], proc.pos[load]) && (k == first || !isTarget[k]);
            if (!sameLine || isTarget[load])
                continue;
            for (std::size_t k = load - repeated; k < load; ++k)
                drop[k] = true;
            dropped = true;
        }
        code[load].op = loadOp == Op::LoadElemL ? Op::LoadElemHoldL : Op::LoadElemHoldG;
        code[store] = {Op::StoreHeld, 0, 0, 0};
        load = store;
    }
    if (dropped)
        DropMarked(proc, drop);
}

} // namespace

void FuseInstructions(Procedure& proc)
{
    const std::vector<Instr>& old = proc.code;
    const std::size_t n = old.size();
    const std::vector<bool> isTarget = JumpTargets(old);

    std::vector<Instr> code;
    std::vector<SourcePos> pos;
    std::vector<int> moved(n + 1, 0);
    for (std::size_t k = 0; k < n;) {
        // the instruction `ahead` places after k when no jump lands on it
        const auto next = [&](std::size_t ahead) -> const Instr* {
            return k + ahead < n && !isTarget[k + ahead] ? &old[k + ahead] : nullptr;
        };
        Instr in = old[k];
        if (in.op == Op::Nop) { // left where an instruction was taken out: jumps to it go on
            moved[k++] = static_cast<int>(code.size());
            continue;
        }
        std::size_t used = 1;
        const Instr* cmp = next(1);
        const Instr* cmpJump = cmp ? next(2) : nullptr;
        if (in.op == Op::PushInt && cmpJump && (cmpJump->op == Op::JumpIfFalse || cmpJump->op == Op::JumpIfTrue)
            && CompareJump(cmp->op, cmpJump->op == Op::JumpIfTrue) != Op::Nop) {
            in = {WithConstant(CompareJump(cmp->op, cmpJump->op == Op::JumpIfTrue)), cmpJump->a, in.a};
            used = 3;
        } else if (const Instr* op = next(1); in.op == Op::PushInt && op
            && (op->op == Op::AddI || (op->op == Op::SubI && in.a != std::numeric_limits<std::int32_t>::min()))) {
            in = {Op::AddIConst, op->op == Op::AddI ? in.a : -in.a, 0};
            used = 2;
        } else if (in.op == Op::PushInt && in.a != 0 && op && (op->op == Op::DivI || op->op == Op::ModI)) {
            in = {op->op == Op::DivI ? Op::DivIConst : Op::ModIConst, in.a, 0};
            used = 2;
        } else if (const Instr* jump = next(1); jump && (jump->op == Op::JumpIfFalse || jump->op == Op::JumpIfTrue)
                   && CompareJump(in.op, jump->op == Op::JumpIfTrue) != Op::Nop) {
            in = {CompareJump(in.op, jump->op == Op::JumpIfTrue), jump->a, 0};
            used = 2;
        }
        // a jump to the return returns at once, where the return is (the debugger
        // still pauses on the routine's end)
        std::size_t posFrom = k;
        if (in.op == Op::Jump && in.a >= 0 && static_cast<std::size_t>(in.a) < n && old[in.a].op == Op::Ret) {
            posFrom = static_cast<std::size_t>(in.a);
            in = old[posFrom];
        }
        // integer operands of a float operation are converted by the operation itself,
        // which keeps its own position for its errors
        if (in.op == Op::IntToF && in.b <= 1 && used == 1) {
            int convert = in.b == 1 ? 1 : 2; // which operands: 1 left, 2 right
            std::size_t at = 1;
            if (const Instr* right = next(at); convert == 1 && right && right->op == Op::IntToF && right->b == 0
                && right->a == in.a) {
                convert = 3;
                ++at;
            }
            if (const Instr* op = next(at); op && IsFloatArith(op->op) && op->a == in.a && op->c == 0) {
                in = {op->op, op->a, op->b, convert};
                used = at + 1;
                posFrom = k + at;
            }
        }
        if (const Instr* wrap = next(used); WrapsWhenFused(in.op) && in.b == 0 && wrap && wrap->op == Op::Wrap) {
            in.b = WrapCode(wrap->a, wrap->b);
            ++used;
        }
        if (const Instr* field = next(used); in.op == Op::RefIndex && field && field->op == Op::RefField) {
            in.b = field->a + 1;
            ++used;
        }
        if (const Instr* load = next(used); load && load->op == Op::LoadInd
            && (in.op == Op::RefIndex || in.op == Op::RefField)) {
            in.op = in.op == Op::RefIndex ? Op::LoadIndexed : Op::LoadField;
            ++used;
        }
        // an element whose index is a variable beside the array reads the index itself
        if (const Instr* element = next(used); element && used == 1
            && ((in.op == Op::LoadGlobal && element->op == Op::LoadElemG)
                || (in.op == Op::LoadLocal && element->op == Op::LoadElemL))) {
            in = {element->op, element->a, element->b, in.a + 1};
            ++used;
        }
        // a float operation rounds its own result to a narrower type
        if (const Instr* round = next(used); round && round->op == Op::RoundF && round->b == 0 && IsFloatArith(in.op)) {
            in.b = round->a + 1;
            ++used;
        }
        for (std::size_t d = 0; d < used; ++d)
            moved[k + d] = static_cast<int>(code.size());
        code.push_back(in);
        pos.push_back(proc.pos[posFrom]);
        k += used;
    }
    moved[n] = static_cast<int>(code.size());
    Install(proc, std::move(code), std::move(pos), moved);
    HoldElements(proc);
}

} // namespace kastro::script
