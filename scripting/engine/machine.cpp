/*
 * Runs a compiled program on a stack machine. Load binds the imports to native functions, Invoke
 * pushes the arguments and a frame, and Execute interprets instructions until that frame returns.
 * Frames are windows onto one shared slot stack, and tries_ lists the try blocks now active.
 * Script exceptions unwind through Raise to the nearest try block, while Abort ends the run
 * without giving handlers a chance. Execute works on local copies of the stack top and the
 * countdown, so it must write them back before calling anything that reads the members.
 */
#include "scripting/engine/machine.h"

#include "scripting/engine/registry.h"

#include "scripting/engine/numformat.h"

#include "foundation/textcase.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

namespace kastro::script {

namespace {
// Flag in the b operand of CallNative, placed just above the 16 bits that hold the argument count.
constexpr int kHasResult = 0x10000;
constexpr std::size_t kStackSlots = 1 << 18; // 8 MB of address space, touched only as used
// Number of instructions between two looks at the stop request and the step budget. The look
// happens at the next jump, call or return after the count runs out, so a run can pass its budget
// by a little.
constexpr std::int64_t kCheckEvery = 4096;

// The result of a fused arithmetic instruction, wrapped when `code` asks for it.
inline std::int64_t WrapFused(std::int64_t v, std::int32_t code)
{
    // The lowest bit is the flag and the bits above it are the second argument of WrapInt: code 9
    // calls WrapInt(v, 4, true). Code 0 means no wrapping.
    return code ? WrapInt(v, code >> 1, (code & 1) != 0) : v;
}

// div and mod with a divisor other than 0; -1 is apart, as the lowest value has no
// positive counterpart.
inline std::int64_t Divide(std::int64_t l, std::int64_t r, bool mod)
{
    // The negation is done unsigned, so the lowest value divided by -1 gives the lowest value
    // again; the plain signed division would overflow, which is undefined.
    if (r == -1)
        return mod ? 0 : static_cast<std::int64_t>(0ULL - static_cast<std::uint64_t>(l));
    return mod ? l % r : l / r;
}

// A copy into a slot above the stack top, which holds no reference to drop.
[[gnu::always_inline]] inline void PushCopy(Value& top, const Value& v)
{
    CopyPayload(top, v);
    // Numbers skip the reference assignment to save time. A reference left behind in the slot
    // would survive under the number, so popped slots have to be left empty.
    if (v.ref)
        top.ref = v.ref;
}

// The stack top moved into a variable; a number over a number moves its payload only.
[[gnu::always_inline]] inline void MoveInto(Value& var, Value& top)
{
    CopyPayload(var, top);
    // Needed when either side holds a reference: the move drops the variable's old one and leaves
    // the stack slot empty.
    if (top.ref || var.ref)
        var.ref = std::move(top.ref);
}

// A float rounded to Single (kind 0) or Double (any other kind).
inline long double RoundToKind(long double x, std::int32_t kind)
{
    return kind == 0 ? static_cast<float>(x) : static_cast<double>(x);
}

// An integer as a float of FloatKind `kind`.
inline long double IntToKind(std::int64_t v, std::int32_t kind)
{
    const long double x = static_cast<long double>(v);
    // Rounding is part of the conversion: 16777217 becomes 16777216 as kind 0. Kinds above 1 keep
    // the full long double.
    return kind == 0 ? static_cast<float>(x) : kind == 1 ? static_cast<double>(x) : x;
}

// Tells ELEMENT_OR_THROW which script exception to raise: Nil becomes an access violation, and
// Range, which also covers an empty array variable, a range error.
enum class ElementFault { None, Range, Nil };

// The slot of element `index` of the array held in `array`, or of field `field - 1`
// of that element when `field` > 0; nullptr with the fault when there is none.
// `owner` gets the aggregate holding the slot.
[[gnu::always_inline]] inline Value* ElementSlot(const Value& array, std::int64_t index, std::int32_t field,
                                                 ElementFault& fault, AggObj*& owner)
{
    AggObj* agg = array.ref ? array.ref.as<AggObj>() : nullptr;
    // With no array the index is forced to -1, so the bounds test below covers both cases.
    const std::int64_t k = agg ? index : -1;
    if (!agg || k < 0 || k >= static_cast<std::int64_t>(agg->items.size())) {
        fault = ElementFault::Range;
        return nullptr;
    }
    Value* item = &agg->items[static_cast<std::size_t>(k)];
    if (field) {
        if (!item->ref) {
            fault = ElementFault::Nil;
            return nullptr;
        }
        // The owner changes from the array to the record, since a reference has to keep alive the
        // aggregate whose items contain the slot.
        agg = item->ref.as<AggObj>();
        item = &agg->items[static_cast<std::size_t>(field - 1)];
    }
    owner = agg;
    return item;
}
} // namespace

// One activation of a routine. bp is the stack index of its first argument, with the other locals
// following, and pc is where it continues. hostCall marks the frame at which Execute returns to
// Invoke and at which unwinding stops.
struct Machine::Frame {
    int proc = 0;
    std::size_t bp = 0;
    int pc = 0;
    int staticLink = -1; // frame index of the enclosing routine's activation
    bool hostCall = false;
};

// An active try block, with the stack height, frame and handler address to return to. Entering the
// handler turns Except into InExcept or Finally into InFinally; the entry stays in the list
// meanwhile, so the handler can still reach its exception or the pending leave.
struct Machine::TryEntry {
    enum Kind { Except, Finally, InExcept, InFinally } kind = Except;
    int addr = 0;
    std::size_t sp = 0;
    std::size_t frame = 0;
    Value exception;         // InExcept: the exception; InFinally: a pending one
    bool pendingRaise = false;
    int pendingTarget = -1;  // InFinally: a Leave to continue
    int pendingCount = 0;
};

// The bound form of an import, kept at the import's own index. A host field uses field and write;
// the other kinds use fn.
struct Machine::Resolved {
    NativeFn fn;
    const HostFieldBinding* field = nullptr;
    bool write = false;
    bool needsObject = false;
};

// Copies deeply where the language has value semantics: nested aggregates marked copiedOnAssign
// get their own copy, while strings, objects and other aggregates stay shared through their
// reference counts.
Ref CopyAggregate(const AggObj& source)
{
    auto* copy = new AggObj(source);
    // The new object must start with no holders. A count carried over from the source would keep
    // the copy alive for good.
    copy->refs = 0;
    Ref made(copy);
    for (Value& item : copy->items)
        if (item.ref && item.ref.get()->heapKind == HeapKind::Aggregate && item.ref.as<AggObj>()->copiedOnAssign)
            item.ref = CopyAggregate(*item.ref.as<AggObj>());
    return made;
}

std::string RuntimeError::Format() const
{
    // The second line names the place as compiler messages do: file(line:column).
    return text + " at " + std::to_string(proc) + "." + std::to_string(position) + "\r\n" + file + "("
        + std::to_string(row) + ":" + std::to_string(col) + ")";
}

// Gives nullptr for nil, for a value that is not an object and for an object without a host part.
// The index is not checked against argc.
void* NativeCall::Host(int k) const
{
    const Value& v = args[k];
    ObjectObj* o = v.ref && v.ref.get()->heapKind == HeapKind::Object ? v.ref.as<ObjectObj>() : nullptr;
    return o ? o->host : nullptr;
}

// Zeroed memory serves as a row of empty values, so no constructors run over the whole area.
SlotStack::SlotStack(std::size_t slots)
    : data_(static_cast<Value*>(std::calloc(slots, sizeof(Value)))), size_(data_ ? slots : 0)
{
    if (!data_)
        throw std::bad_alloc();
}

// Frees the memory without running any Value destructors, so references still on the stack must be
// dropped first; the Machine destructor does this through ClearBelow.
SlotStack::~SlotStack()
{
    std::free(data_);
}

void SlotStack::ClearBelow(std::size_t top)
{
    for (std::size_t k = 0; k < top && k < size_; ++k)
        data_[k] = Value();
}

Machine::Machine(const Registry& registry, std::shared_ptr<const Program> program)
    : registry_(registry), program_(std::move(program)), stack_(kStackSlots)
{
    int globals = 0;
    // Sized once, for the highest slot in use. Execute caches the address of the globals and
    // references point into them, so this vector must not grow later.
    for (const GlobalInfo& g : program_->globals)
        globals = std::max(globals, g.slot + 1);
    globals_.resize(globals);
    frames_.reserve(static_cast<std::size_t>(maxFrames_) + 8);
}

// A limit of 0 or less makes each Invoke fail with a stack overflow; just the reserve is clamped,
// since it cannot take a negative size.
void Machine::SetMaxFrames(int frames)
{
    maxFrames_ = frames;
    frames_.reserve(static_cast<std::size_t>(std::max(frames, 0)) + 8);
}

Machine::~Machine()
{
    stack_.ClearBelow(sp_);
}

// Reads curProc_ and curPc_, so Execute has to store them first. If the instruction has no entry
// in the position table, the row, column and file stay as they were.
void Machine::RecordPosition(RuntimeError& e) const
{
    e.proc = curProc_;
    e.position = curPc_;
    const Procedure& p = program_->procs[curProc_];
    if (curPc_ >= 0 && curPc_ < static_cast<int>(p.pos.size())) {
        const SourcePos& at = p.pos[curPc_];
        e.offset = at.offset;
        e.row = at.row;
        e.col = at.col;
        e.file = program_->files[at.file];
    }
}

// Binds the imports in order and stops at the first one that fails, with error_ pointing to its
// place in the source. Run and CallProc call it when the program is not loaded yet.
bool Machine::Load()
{
    imports_.clear();
    for (const Import& imp : program_->imports) {
        Resolved r;
        std::string missing;
        switch (imp.kind) {
        case ImportKind::Routine:
            // The function in the declaration itself comes before a binding registered under the
            // name.
            if (imp.decl && imp.decl->fn) {
                r.fn = imp.decl->fn;
            } else if (const NativeFn* fn = registry_.FindRoutineBinding(imp.name)) {
                r.fn = *fn;
            } else {
                missing = "Unable to find procedure '" + imp.name + "'";
            }
            break;
        case ImportKind::Method: case ImportKind::Constructor: case ImportKind::PropRead: case ImportKind::PropWrite: {
            const ClassInfo* cls = registry_.FindClass(imp.className);
            const std::string upper = UpperUtf8(imp.name);
            // A member is bound by the class that declares it or a class below that one:
            // a declaration left unbound is not answered by an ancestor's binding of the
            // same name (a constructor a class declares but does not offer).
            const ClassInfo* declaring = nullptr;
            if (cls)
                cls->FindMember(upper, &declaring);
            const MemberBinding* b = nullptr;
            // Climbs from the named class towards its ancestors and stops at the first binding, or
            // after the declaring class. With no declaring class found, the whole chain is
            // searched.
            for (const ClassInfo* c = cls; c && !b; c = c == declaring ? nullptr : c->parent)
                b = c->FindBinding(upper);
            const bool isWrite = imp.kind == ImportKind::PropWrite;
            // A binding that lacks the side needed, such as a property with a reader but no
            // writer, does not count. It also keeps the published fallback below from being used,
            // so the import is reported as missing.
            if (b && (isWrite ? static_cast<bool>(b->writer) : static_cast<bool>(b->call))) {
                r.fn = isWrite ? b->writer : b->call;
            } else if (imp.kind == ImportKind::PropRead || imp.kind == ImportKind::PropWrite) {
                const ClassInfo* pub = cls;
                while (pub && !pub->published)
                    pub = pub->parent;
                if (pub && !b) {
                    // The nearest class with a published handler serves the property by name.
                    // Handler and name are captured by value. The object is argument 0, and a
                    // value to be written is the last argument.
                    auto published = pub->published;
                    const std::string name = imp.name;
                    if (isWrite)
                        r.fn = [published, name](NativeCall& c) {
                            if (!published(c.Host(0), name, nullptr, &c.args[c.argc - 1]))
                                throw ScriptRaise("Exception", "Unknown property '" + name + "'");
                        };
                    else
                        r.fn = [published, name](NativeCall& c) {
                            if (!published(c.Host(0), name, &c.result, nullptr))
                                throw ScriptRaise("Exception", "Unknown property '" + name + "'");
                        };
                } else {
                    missing = std::string(isWrite ? "Unable to write property '" : "Unable to read property '")
                        + imp.className + "." + imp.name + "'";
                }
            } else {
                missing = "Unable to find method '" + imp.className + "." + imp.name + "'";
            }
            // CallNative then insists on a live object in argument 0. A constructor is exempt,
            // having no object yet.
            r.needsObject = imp.kind != ImportKind::Constructor;
            break;
        }
        case ImportKind::HostField:
            r.field = registry_.FindHostField(imp.variable, imp.name);
            // For a host field the class name carries the direction: "write" means writing,
            // anything else reading.
            r.write = imp.className == "write";
            if (!r.field || !(r.write ? static_cast<bool>(r.field->write) : static_cast<bool>(r.field->read)))
                missing = "Unable to bind '" + imp.variable + (imp.name.empty() ? "" : "." + imp.name) + "'";
            break;
        }
        if (!missing.empty()) {
            error_ = {};
            error_.text = "Cannot import " + missing;
            error_.row = imp.pos.row;
            error_.col = imp.pos.col;
            error_.offset = imp.pos.offset;
            error_.file = program_->files[imp.pos.file];
            loaded_ = false;
            return false;
        }
        // CallNative finds its target by the import's index, so one entry must be added for each
        // import, in order.
        imports_.push_back(std::move(r));
    }
    // Globals of record and array types get their default values before anything runs.
    for (const GlobalInfo& g : program_->globals)
        if (g.type && g.type->IsValueAggregate())
            globals_[g.slot] = DefaultValue(g.type);
    loaded_ = true;
    if (state_ == DebugState::NotLoaded)
        state_ = DebugState::Loaded;
    return true;
}

// Sets only globals marked as host variables and returns false for any other name, whereas
// GetVariable reads whatever global FindGlobal finds.
bool Machine::SetVariable(const std::string& name, Value value)
{
    for (const GlobalInfo& g : program_->globals)
        if (g.host && SameTextUtf8(g.name, name)) {
            globals_[g.slot] = std::move(value);
            return true;
        }
    return false;
}

Value Machine::GetVariable(const std::string& name) const
{
    const int slot = program_->FindGlobal(name);
    return slot >= 0 ? globals_[slot] : Value();
}

// Builds records and fixed arrays with their nested aggregates; other types get an empty value. An
// array of 3 records with two integers each takes four aggregates, one for the array and one for
// each record.
Value Machine::DefaultValue(const Type* t) const
{
    Value v;
    if (t->kind == TypeKind::Record) {
        auto* agg = new AggObj;
        v.ref = Ref(agg);
        agg->items.resize(t->fields.size());
        for (std::size_t k = 0; k < t->fields.size(); ++k)
            if (t->fields[k].type->IsValueAggregate())
                agg->items[k] = DefaultValue(t->fields[k].type);
    } else if (t->kind == TypeKind::Array) {
        auto* agg = new AggObj;
        v.ref = Ref(agg);
        agg->items.resize(static_cast<std::size_t>(t->Count()));
        if (t->elem->IsValueAggregate())
            for (Value& item : agg->items)
                item = DefaultValue(t->elem);
    }
    return v;
}

Value Machine::MakeObject(const ClassInfo* cls, void* host, void (*destroy)(void*)) const
{
    auto* o = new ObjectObj;
    o->cls = cls;
    o->host = host;
    o->destroy = destroy;
    Value v;
    v.ref = Ref(o);
    return v;
}

// The message goes into the first field, which is where Raise looks for it. A class the registry
// does not know is replaced by its general exception class.
Value Machine::MakeException(const std::string& className, const std::string& message) const
{
    const ClassInfo* cls = registry_.FindClass(className);
    if (!cls)
        cls = registry_.ExceptionClass();
    Value v = MakeObject(cls, nullptr, nullptr);
    v.ref.as<ObjectObj>()->fields.push_back(MakeStr(message));
    return v;
}

// Ends the run without looking at try blocks, so a script cannot catch it. The caller has to
// return false; aborted_ then makes the outer levels of Execute give up as well, until Invoke
// starts a new run.
void Machine::Abort(const std::string& text)
{
    error_ = {};
    error_.text = text;
    RecordPosition(error_);
    aborted_ = true;
}

bool Machine::RaiseNew(const char* className, const std::string& message)
{
    return Raise(MakeException(className, message));
}

// Unwinds to the nearest handler; false when none is left inside this Execute.
bool Machine::Raise(Value exc)
{
    // error_ is filled in before any frame is popped, while the place of the raise is still known,
    // and it is filled in even when a handler then catches the exception.
    ObjectObj* obj = exc.ref && exc.ref.get()->heapKind == HeapKind::Object ? exc.ref.as<ObjectObj>() : nullptr;
    error_ = {};
    error_.text = obj && !obj->fields.empty() ? StrOf(obj->fields[0]) : "Exception";
    error_.className = obj && obj->cls ? obj->cls->name : "Exception";
    RecordPosition(error_);
    while (!frames_.empty()) {
        const std::size_t fi = frames_.size() - 1;
        // Looks only at try blocks of the top frame. Those already running their handler are
        // dropped, so an exception raised inside a handler replaces the one being handled and goes
        // on outwards.
        while (!tries_.empty() && tries_.back().frame == fi) {
            TryEntry& t = tries_.back();
            if (t.kind == TryEntry::Except || t.kind == TryEntry::Finally) {
                // Drops temporaries one by one instead of just lowering sp_, because slots above
                // the top must hold no references.
                while (sp_ > t.sp)
                    stack_[--sp_] = Value();
                if (t.kind == TryEntry::Except) {
                    t.kind = TryEntry::InExcept;
                    t.exception = exc;
                } else {
                    t.kind = TryEntry::InFinally;
                    t.exception = exc;
                    t.pendingRaise = true;
                }
                // Only the saved position changes here. The caller must go to reenter to pick up
                // the new frame, pc and stack top.
                frames_[fi].pc = t.addr;
                return true;
            }
            tries_.pop_back();
        }
        // The host's frame is left in place for Invoke to clean up. An exception does not jump
        // over the native code that made the call.
        if (frames_[fi].hostCall)
            return false;
        PopFrame();
    }
    return false;
}

// Leaves `count` try blocks on the way to `target`; a finally block on the way runs
// first and continues the leave when it ends. Returns where execution goes next.
int Machine::LeaveTries(int target, int count)
{
    while (count-- > 0) {
        TryEntry& e = tries_.back();
        if (e.kind == TryEntry::Finally) {
            // The entry is not popped, since EndFinally needs it. With three blocks to leave and a
            // finally second, the first is popped, the second stores pendingCount 1, and
            // EndFinally later comes back to leave the third.
            e.kind = TryEntry::InFinally;
            e.pendingTarget = target;
            e.pendingCount = count;
            return e.addr;
        }
        tries_.pop_back();
    }
    return target;
}

// Both run on every call and return: kept inline in the machine's loop.
[[gnu::always_inline]] inline void Machine::PushFrame(int proc, int staticLink, int argc)
{
    const Procedure& p = program_->procs[proc];
    Frame f;
    f.proc = proc;
    // The arguments already pushed become the first locals. With sp_ at 10, two arguments and a
    // localCount of 5, bp is 8, the new top is 13 and slots 10 to 12 are cleared.
    f.bp = sp_ - argc;
    f.staticLink = staticLink;
    const std::size_t top = f.bp + p.localCount;
    // Slots above the top hold no references: clearing the payload makes them empty.
    for (Value* v = stack_.data() + sp_; v < stack_.data() + top; ++v)
        v->words[0] = v->words[1] = 0;
    sp_ = top;
    frames_.push_back(f);
}

[[gnu::always_inline]] inline void Machine::PopFrame()
{
    // Relies on sp_ being current, as references are dropped only between bp and sp_. A result
    // must be moved out beforehand. Numbers may stay behind, which is why PushFrame clears
    // payloads.
    const std::size_t bp = frames_.back().bp;
    for (Value* v = stack_.data() + bp; v != stack_.data() + sp_; ++v)
        if (v->ref)
            v->ref = Ref();
    sp_ = bp;
    frames_.pop_back();
}

// Execute picks its handler table when it enters or reenters a frame, so a change made during a
// run takes effect from there.
void Machine::EnableDebugging(StepMode startMode)
{
    debugging_ = true;
    stepMode_ = startMode;
    stepDepth_ = 0;
    lineAtDepth_.clear();
}

void Machine::StepInto()
{
    stepMode_ = StepMode::StepInto;
    paused_ = false;
}

// Remembers the present depth. Pause then ignores deeper frames, so calls run through, but a
// return to the caller still stops.
void Machine::StepOver()
{
    stepMode_ = StepMode::StepOver;
    stepDepth_ = frames_.size();
    paused_ = false;
}

void Machine::Resume()
{
    stepMode_ = StepMode::Run;
    paused_ = false;
}

std::string Machine::PausedFile() const
{
    return pausedAt_.file < static_cast<int>(program_->files.size()) ? program_->files[pausedAt_.file] : std::string();
}

// Runs before each instruction while debugging and returns true in all cases. A stop request
// merely ends the wait here; Slow turns it into an abort at its next check.
bool Machine::Pause()
{
    const Procedure& p = program_->procs[curProc_];
    const SourcePos& at = p.pos[curPc_];
    const std::size_t depth = frames_.size();
    // A new line is a change of line at this call depth; deeper lines are forgotten.
    if (lineAtDepth_.size() > depth)
        lineAtDepth_.resize(depth);
    if (lineAtDepth_.size() == depth && lineAtDepth_.back().row == at.row && lineAtDepth_.back().file == at.file)
        return true;
    lineAtDepth_.resize(depth);
    // Recorded before the step mode is looked at, so the current line is also known after running
    // freely.
    lineAtDepth_.back() = at;
    if (stepMode_ == StepMode::Run)
        return true;
    if (stepMode_ == StepMode::StepOver && depth > stepDepth_)
        return true;
    pausedAt_ = at;
    pausedFrame_ = static_cast<int>(depth) - 1;
    paused_ = true;
    state_ = DebugState::Paused;
    if (hooks_.onPaused)
        hooks_.onPaused(*this);
    // Waits until StepInto, StepOver or Resume clears paused_, or until a stop is requested.
    // onIdle is called over and over and is the place where this can happen.
    while (paused_ && !stopRequested_.load(std::memory_order_relaxed)) {
        if (!hooks_.onIdle) {
            paused_ = false; // nobody can resume us: run on
            stepMode_ = StepMode::Run;
            break;
        }
        hooks_.onIdle(*this);
    }
    state_ = DebugState::Running;
    return true;
}

// The checks made when the countdown runs out. While debugging the countdown is 1, so they come
// before each instruction. chunk_ keeps the starting value, from which CHECK_LIMITS works out how
// many instructions ran; a budget of 0 means no limit.
bool Machine::Slow()
{
    countdown_ = debugging_ ? 1 : kCheckEvery;
    chunk_ = countdown_;
    if (stopRequested_.load(std::memory_order_relaxed)) {
        Abort("Script stopped");
        return false;
    }
    if (budget_ && used_ > budget_) {
        Abort("Step budget exhausted");
        return false;
    }
    if (debugging_)
        return Pause();
    return true;
}

bool Machine::Run()
{
    if (!loaded_ && !Load())
        return false;
    std::vector<Value> none;
    // Procedure 0 is the main program. The hook below also runs after a failed execution, but not
    // when loading failed.
    const bool ok = Invoke(0, none, nullptr);
    if (debugging_ && hooks_.onAfterExecute)
        hooks_.onAfterExecute(*this);
    return ok;
}

bool Machine::Call(const std::string& name, std::vector<Value>& args, Value* result)
{
    const int proc = program_->FindProc(name);
    // Excludes 0 as well as names not found, so the main program cannot be called by name.
    if (proc <= 0) {
        error_ = {};
        error_.text = "Unknown procedure '" + name + "'";
        return false;
    }
    return CallProc(proc, args, result);
}

bool Machine::CallValue(const Value& procedure, std::vector<Value>& args, Value* result)
{
    // procedure values hold the procedure number plus one; nil is zero
    if (procedure.ref || procedure.i <= 0 || procedure.i > static_cast<std::int64_t>(program_->procs.size())) {
        error_ = {};
        error_.text = "Procedure value is nil";
        return false;
    }
    return CallProc(static_cast<int>(procedure.i - 1), args, result);
}

bool Machine::CallProc(int proc, std::vector<Value>& args, Value* result)
{
    if (!loaded_ && !Load())
        return false;
    const Procedure& p = program_->procs[proc];
    // Must match exactly, because Invoke pairs each argument with the parameter at the same index.
    if (args.size() != p.sig->params.size()) {
        error_ = {};
        error_.text = "Invalid number of parameters for '" + p.name + "'";
        return false;
    }
    return Invoke(proc, args, result);
}

bool Machine::Invoke(int proc, std::vector<Value>& args, Value* result)
{
    const Procedure& p = program_->procs[proc];
    // The 64 spare slots leave room for operands above the routine's locals.
    if (sp_ + args.size() + p.localCount + 64 >= stack_.size() || static_cast<int>(frames_.size()) >= maxFrames_) {
        error_ = {};
        error_.text = "Stack overflow";
        return false;
    }
    if (frames_.empty()) {
        // a new run from the host; a call back from native code keeps the run's state
        stopRequested_.store(false, std::memory_order_relaxed);
        used_ = 0;
        aborted_ = false;
    }
    const std::size_t base = sp_;
    // Var parameters get references to the caller's values, copied back afterwards.
    for (std::size_t k = 0; k < args.size(); ++k) {
        const Param& prm = p.sig->params[k];
        if (prm.mode == ParamMode::Var || prm.mode == ParamMode::Out) {
            Value r;
            // Points straight into the caller's vector, so a write by the script shows up there at
            // once. The vector must not be resized while the call runs.
            r.slot = &args[k];
            stack_[sp_++] = r;
        } else {
            stack_[sp_++] = args[k];
        }
    }
    PushFrame(proc, -1, static_cast<int>(args.size()));
    // Makes Ret leave Execute at this frame instead of carrying on with the frame below it.
    frames_.back().hostCall = true;
    const std::size_t frameIndex = frames_.size() - 1;
    if (state_ == DebugState::Loaded || state_ == DebugState::NotLoaded)
        state_ = DebugState::Running;
    const bool ok = Execute(frameIndex);
    if (!ok) {
        // Frames go first, as PopFrame needs sp_ to match them. Try blocks and leftover arguments
        // follow, which puts an outer run back to where it was before the call.
        while (frames_.size() > frameIndex)
            PopFrame();
        while (!tries_.empty() && tries_.back().frame >= frameIndex)
            tries_.pop_back();
        while (sp_ > base)
            stack_[--sp_] = Value();
    } else if (result && p.resultSlot >= 0) {
        *result = stack_[base];
    }
    // After a normal return the result lies at base, in place of the first argument. It is dropped
    // here whether or not the caller asked for it.
    while (sp_ > base)
        stack_[--sp_] = Value();
    if (frames_.empty())
        state_ = DebugState::Loaded;
    return ok;
}

#define TOP() (stack[sp - 1])

// Returns true when the base frame returns or Halt runs, and false on an uncaught exception or an
// abort. Anything that changes the frames goes back to reenter, where the cached pointers, stack
// top and countdown are read again.
bool Machine::Execute(std::size_t baseFrame)
{
    countdown_ = debugging_ ? 1 : std::min<std::int64_t>(kCheckEvery, countdown_ > 0 ? countdown_ : kCheckEvery);
    chunk_ = countdown_;
    const Program& prog = *program_;
    Value* const stack = stack_.data();
    Value* const globals = globals_.data();
    const Value* const constants = prog.constants.data();

reenter:
    // Catches an abort made during a nested call before any further instruction runs.
    if (aborted_)
        return false;
    {
        // These pointers go stale when a frame is pushed or popped or when Raise sets a new pc, so
        // such instructions must end in a jump to reenter.
        Frame* f = &frames_.back();
        const Procedure* proc = &prog.procs[f->proc];
        const Instr* code = proc->code.data();
        const Instr* ip = code + f->pc;
        Value* const locals = stack + f->bp;
        // the stack top lives in a register; sp_ gets it back before anything else
        // reads it (SYNC and the calls out), and gives it at reenter
        std::size_t sp = sp_;
        // the element slot LoadElemHold keeps for StoreHeld, valid between the two
        Value* held = nullptr;
        curProc_ = f->proc;
        // Instructions until the next stop, budget and debugger check: kept in a
        // register inside the loop, countdown_ holds it across calls out. The
        // instructions from `counted` up to `ip` have run but are not yet taken off;
        // jumps, calls and returns take them off and check, so every loop and every
        // recursion passes a check, and straight code pays nothing for it.
        std::int64_t countdown = countdown_;
        const Instr* counted = ip;

#define COUNT() (countdown -= ip - counted, counted = ip)
// Writes the cached state back to the members. pc is the next instruction, where the frame will
// continue, while curPc_ is the current one, which error positions refer to.
#define SYNC() (f->pc = static_cast<int>(ip - code), curPc_ = f->pc - 1, curProc_ = f->proc, COUNT(), \
                countdown_ = countdown, sp_ = sp)
// Syncs before raising, because Raise trims the stack from sp_ and reads the position. A true
// result means a handler was found, and reenter continues there.
#define THROW(cls, msg) do { SYNC(); if (!RaiseNew(cls, msg)) return false; goto reenter; } while (0)
// the checks, before the instruction `at` runs
#define CHECK_LIMITS(at)                                                 \
        if (countdown <= 0) {                                            \
            f->pc = static_cast<int>((at) - code);                       \
            curPc_ = f->pc;                                              \
            curProc_ = f->proc;                                          \
            used_ += static_cast<std::uint64_t>(chunk_ - countdown);     \
            sp_ = sp;                                                    \
            if (!Slow())                                                 \
                return false;                                            \
            countdown = countdown_;                                      \
        }
// Charges the stretch of code just run before moving. With counted at 10 and the jump at 20, ip is
// already 21, so the countdown drops by 11.
#define JUMP(target) do { COUNT(); ip = code + (target); counted = ip; CHECK_LIMITS(ip) } while (0)

        CHECK_LIMITS(ip)
        // Each instruction goes straight to its handler through this table, in the
        // order of the instruction numbers; the switch below only gives them a frame.
        // While debugging, every instruction passes the checks first, so that the
        // debugger sees every line.
        static const void* const kHandlers[] = {
#define SCRIPT_OP(name) &&op_##name,
#include "scripting/engine/opcodes.inc"
#undef SCRIPT_OP
        };
        // All entries lead to step, which makes the check and then dispatches through kHandlers.
        static const void* const kStepping[] = {
#define SCRIPT_OP(name) &&step,
#include "scripting/engine/opcodes.inc"
#undef SCRIPT_OP
        };
        const void* const* const handlers = debugging_ ? kStepping : kHandlers;
#define CASE(name) case Op::name: op_##name
        while (true) {
            const Instr* const in = ip++;
            goto *handlers[static_cast<int>(in->op)];
        step:
            // The instruction is charged here, and moving counted up to ip keeps a later COUNT
            // from charging it again.
            --countdown;
            counted = ip;
            CHECK_LIMITS(in)
            goto *kHandlers[static_cast<int>(in->op)];
            // The dispatch jumps directly to the labels inside this switch. A break or continue in
            // a handler therefore leads back to the top of the loop and on to the next
            // instruction.
            switch (in->op) {
            CASE(Nop): break;
            CASE(Halt):
                // ends the whole run, not just this routine
                while (!tries_.empty() && tries_.back().frame >= baseFrame)
                    tries_.pop_back();
                // PopFrame clears up to sp_, so the cached top has to be stored first. Only frames
                // from baseFrame upwards go; those of an outer Execute stay.
                sp_ = sp;
                while (frames_.size() > baseFrame)
                    PopFrame();
                COUNT();
                countdown_ = countdown;
                return true;
            CASE(PushInt): stack[sp].ref = Ref(); stack[sp++].i = in->a; break;
            CASE(PushConst): PushCopy(stack[sp++], constants[in->a]); break;
            CASE(PushNil): stack[sp++] = Value(); break;
            CASE(PushProc): stack[sp].ref = Ref(); stack[sp++].i = in->a + 1; break;
            CASE(Dup): stack[sp] = stack[sp - 1]; ++sp; break;
            // Popping resets the slot, which keeps the rule that slots from sp upwards hold no
            // reference. Numeric instructions simply lower sp, as their operands hold none.
            CASE(Pop): stack[--sp] = Value(); break;
            CASE(Swap): std::swap(stack[sp - 1], stack[sp - 2]); break;
            CASE(LoadLocal): PushCopy(stack[sp++], locals[in->a]); break;
            // a moved-from slot holds no reference: it is empty as it stands
            CASE(StoreLocal): MoveInto(locals[in->a], stack[--sp]); break;
            CASE(LoadGlobal): PushCopy(stack[sp++], globals[in->a]); break;
            CASE(StoreGlobal): MoveInto(globals[in->a], stack[--sp]); break;
            // Follows b static links to the activation that holds the variable: 0 is the running
            // routine, 1 the one enclosing it. A routine started by the host or through a
            // procedure value has link -1, and going past it raises the exception.
            CASE(LoadOuter): CASE(StoreOuter): CASE(RefOuter): {
                int fi = static_cast<int>(frames_.size()) - 1;
                for (int k = 0; k < in->b && fi >= 0; ++k)
                    fi = frames_[fi].staticLink;
                if (fi < 0) THROW("Exception", "Invalid access to an enclosing routine's variable");
                Value& slot = stack[frames_[fi].bp + in->a];
                if (in->op == Op::LoadOuter) stack[sp++] = slot;
                else if (in->op == Op::StoreOuter) { slot = std::move(stack[--sp]); stack[sp] = Value(); }
                else { Value r; r.slot = &slot; stack[sp++] = r; }
                break;
            }
            // A reference is an address in slot plus, in ref, the aggregate that keeps it alive.
            // Locals and globals do not move and need no owner, so ref is left empty.
            CASE(RefLocal): { Value& v = stack[sp++]; v.ref = Ref(); v.slot = &stack[f->bp + in->a]; break; }
            CASE(RefGlobal): { Value& v = stack[sp++]; v.ref = Ref(); v.slot = &globals[in->a]; break; }
            CASE(LoadInd): { Value* s = TOP().slot; TOP() = *s; break; }
            // Expects the reference below the value and removes both.
            CASE(StoreInd): {
                Value& target = stack[sp - 2];
                *target.slot = std::move(stack[sp - 1]);
                target.ref = Ref(); // the owner of the slot written
                sp -= 2;
                break;
            }
            // Gives assignment its copy semantics: aggregates marked copiedOnAssign are copied,
            // others stay shared unless b forces a copy.
            CASE(CopyAgg): {
                Value& v = TOP();
                if (v.ref && v.ref.get()->heapKind == HeapKind::Aggregate
                    && (in->b || v.ref.as<AggObj>()->copiedOnAssign))
                    v.ref = CopyAggregate(*v.ref.as<AggObj>());
                break;
            }
            CASE(RefField): {
                Value& r = TOP();
                Value* s = r.slot;
                if (!s->ref) THROW("EAccessViolation", "Access violation");
                AggObj* agg = s->ref.as<AggObj>();
                // Held before r changes, because s may lie inside the aggregate that r.ref keeps
                // alive, and replacing that reference could free it.
                Ref owner = s->ref;
                r.slot = &agg->items[in->a];
                r.ref = std::move(owner);
                break;
            }
#define ELEMENT_OR_THROW(item, array, index)                                                     \
                ElementFault fault = ElementFault::None;                                            \
                AggObj* owner = nullptr;                                                            \
                Value* item = ElementSlot(array, index, in->b, fault, owner);                        \
                if (!item) {                                                                        \
                    if (fault == ElementFault::Nil) THROW("EAccessViolation", "Access violation");  \
                    THROW("ERangeError", "Range check error");                                      \
                }
            CASE(RefIndex): CASE(LoadIndexed): {
                const std::int64_t idx = stack[--sp].i;
                Value& r = TOP();
                ELEMENT_OR_THROW(item, *r.slot, idx)
                if (in->op == Op::LoadIndexed) {
                    r = *item;
                } else {
                    // Takes hold of the new owner before r lets go of the old one, since the item
                    // may be reachable only through the old one.
                    Ref keep(owner);
                    r.slot = item;
                    r.ref = std::move(keep);
                }
                break;
            }
            // With c set, the index comes from variable c - 1 and a slot is pushed for it; c = 4
            // reads variable 3. Otherwise the index is already on the stack. Either way the
            // element replaces the index.
            CASE(LoadElemL): CASE(LoadElemG): {
                Value* const vars = in->op == Op::LoadElemG ? globals : locals;
                if (in->c)
                    stack[sp++].i = vars[in->c - 1].i;
                Value& r = TOP();
                ELEMENT_OR_THROW(item, vars[in->a], r.i)
                PushCopy(r, *item); // r held the index
                break;
            }
            // Works like the plain load but also remembers the address, so that StoreHeld can
            // write back without another lookup. No instruction in between may go through reenter,
            // where held starts out empty again.
            CASE(LoadElemHoldL): CASE(LoadElemHoldG): {
                Value* const vars = in->op == Op::LoadElemHoldG ? globals : locals;
                if (in->c)
                    stack[sp++].i = vars[in->c - 1].i;
                Value& r = TOP();
                ELEMENT_OR_THROW(item, vars[in->a], r.i)
                held = item;
                PushCopy(r, *item);
                break;
            }
            CASE(StoreHeld): MoveInto(*held, stack[--sp]); break;
            CASE(RefElemL): CASE(RefElemG): {
                Value& r = TOP();
                ELEMENT_OR_THROW(item, in->op == Op::RefElemG ? globals[in->a] : locals[in->a], r.i)
                r.ref = Ref(owner);
                r.slot = item;
                break;
            }
            // The index comes from variable c - 1 or lies just below the value, so one or two
            // slots are removed. The index is a number and the value was moved out, so lowering sp
            // is enough.
            CASE(StoreElemL): CASE(StoreElemG): {
                Value* const vars = in->op == Op::StoreElemG ? globals : locals;
                const std::int64_t index = in->c ? vars[in->c - 1].i : stack[sp - 2].i;
                ELEMENT_OR_THROW(item, vars[in->a], index)
                MoveInto(*item, stack[sp - 1]);
                sp -= in->c ? 1 : 2;
                break;
            }
#undef ELEMENT_OR_THROW
            CASE(LoadField): {
                Value& r = TOP();
                const Value* s = r.slot;
                if (!s->ref) THROW("EAccessViolation", "Access violation");
                r = s->ref.as<AggObj>()->items[in->a];
                break;
            }
            CASE(InitLocal): stack[f->bp + in->a] = DefaultValue(prog.initTypes[in->b]); break;
            CASE(InitGlobal): globals[in->a] = DefaultValue(prog.initTypes[in->b]); break;
            // Collects n values into an array that is shared on assignment. With b set, each value
            // has its kind pushed below it and the two go into a box, so 3 elements use 6 slots.
            // The loops run backwards because the last element is on top.
            CASE(MakeArray): {
                auto* agg = new AggObj;
                agg->copiedOnAssign = false;
                Value arr;
                arr.ref = Ref(agg);
                const int n = in->a;
                if (in->b) {
                    agg->items.resize(n);
                    for (int k = n - 1; k >= 0; --k) {
                        auto* box = new BoxObj;
                        box->value = std::move(stack[--sp]);
                        box->kind = static_cast<int>(stack[--sp].i);
                        agg->items[k].ref = Ref(box);
                    }
                } else {
                    agg->items.resize(n);
                    for (int k = n - 1; k >= 0; --k)
                        agg->items[k] = std::move(stack[--sp]);
                }
                // Covers all the slots the elements came from, both kinds and values, before the
                // array itself is pushed.
                for (int k = 0; k < (in->b ? 2 * n : n); ++k)
                    stack[sp + k] = Value();
                stack[sp++] = std::move(arr);
                break;
            }
            // integers
            CASE(AddI): { const std::int64_t r = stack[--sp].i; TOP().i = WrapFused(static_cast<std::int64_t>(static_cast<std::uint64_t>(TOP().i) + static_cast<std::uint64_t>(r)), in->b); break; }
            // Like the other integer operations, this works on unsigned numbers, where overflow
            // wraps instead of being undefined, and then narrows the result if b asks for it.
            CASE(SubI): { const std::int64_t r = stack[--sp].i; TOP().i = WrapFused(static_cast<std::int64_t>(static_cast<std::uint64_t>(TOP().i) - static_cast<std::uint64_t>(r)), in->b); break; }
            CASE(MulI): { const std::int64_t r = stack[--sp].i; TOP().i = WrapFused(static_cast<std::int64_t>(static_cast<std::uint64_t>(TOP().i) * static_cast<std::uint64_t>(r)), in->b); break; }
            CASE(AddIConst): TOP().i = WrapFused(static_cast<std::int64_t>(static_cast<std::uint64_t>(TOP().i) + static_cast<std::uint64_t>(std::int64_t{in->a})), in->b); break;
            CASE(DivI): CASE(ModI): {
                const std::int64_t r = stack[--sp].i;
                const std::int64_t l = TOP().i;
                if (r == 0) THROW("EDivByZero", "Division by zero");
                TOP().i = Divide(l, r, in->op == Op::ModI);
                break;
            }
            // The constant divisor in a must not be 0, as there is no check on this path.
            CASE(DivIConst): CASE(ModIConst): TOP().i = WrapFused(Divide(TOP().i, in->a, in->op == Op::ModIConst), in->b); break;
// The counter is compared before it is stepped, so a loop up to 3 ends with the counter at 3, and
// a limit at the highest integer cannot overflow. As the test is for equality, the start must not
// lie beyond the limit on entry. Adding ~0ULL wraps round to subtracting 1.
#define FOR_STEP(vars, delta)                                                                      \
            {                                                                                          \
                Value& counter = vars[in->b];                                                           \
                if (counter.i != vars[in->c].i) {                                                       \
                    counter.i = static_cast<std::int64_t>(static_cast<std::uint64_t>(counter.i) + (delta)); \
                    JUMP(in->a);                                                                             \
                }                                                                                      \
                break;                                                                                 \
            }
            CASE(ForUpL): FOR_STEP(locals, 1ULL)
            CASE(ForUpG): FOR_STEP(globals, 1ULL)
            CASE(ForDownL): FOR_STEP(locals, ~0ULL)
            CASE(ForDownG): FOR_STEP(globals, ~0ULL)
#undef FOR_STEP
            CASE(NegI): TOP().i = static_cast<std::int64_t>(0ULL - static_cast<std::uint64_t>(TOP().i)); break;
            CASE(AndI): { const std::int64_t r = stack[--sp].i; TOP().i &= r; break; }
            CASE(OrI): { const std::int64_t r = stack[--sp].i; TOP().i |= r; break; }
            CASE(XorI): { const std::int64_t r = stack[--sp].i; TOP().i ^= r; break; }
            CASE(NotI): TOP().i = ~TOP().i; break;
            // The count is cut to its low 6 bits, because C++ leaves a shift by 64 or more
            // undefined: 65 shifts by 1.
            CASE(ShlI): { const std::int64_t r = stack[--sp].i; TOP().i = static_cast<std::int64_t>(static_cast<std::uint64_t>(TOP().i) << (r & 63)); break; }
            // Shifts unsigned, so zeros come in from the left, even for a negative number: -1
            // shifted by 63 gives 1.
            CASE(ShrI): { const std::int64_t r = stack[--sp].i; TOP().i = static_cast<std::int64_t>(static_cast<std::uint64_t>(TOP().i) >> (r & 63)); break; }
            CASE(Wrap): TOP().i = WrapInt(TOP().i, in->a, in->b != 0); break;
            CASE(EqI): { const std::int64_t r = stack[--sp].i; TOP().i = TOP().i == r; break; }
            CASE(NeI): { const std::int64_t r = stack[--sp].i; TOP().i = TOP().i != r; break; }
            CASE(LtI): { const std::int64_t r = stack[--sp].i; TOP().i = TOP().i < r; break; }
            CASE(LeI): { const std::int64_t r = stack[--sp].i; TOP().i = TOP().i <= r; break; }
            CASE(GtI): { const std::int64_t r = stack[--sp].i; TOP().i = TOP().i > r; break; }
            CASE(GeI): { const std::int64_t r = stack[--sp].i; TOP().i = TOP().i >= r; break; }
// Comparison and conditional jump in one instruction. Both operands are removed whatever the
// outcome, and the jump is taken when the comparison fails.
#define COMPARE_JUMP(cmp) { const std::int64_t r = stack[--sp].i; const std::int64_t l = stack[--sp].i; if (!(l cmp r)) JUMP(in->a); break; }
            CASE(JumpIfNotEqI): COMPARE_JUMP(==)
            CASE(JumpIfNotNeI): COMPARE_JUMP(!=)
            CASE(JumpIfNotLtI): COMPARE_JUMP(<)
            CASE(JumpIfNotLeI): COMPARE_JUMP(<=)
            CASE(JumpIfNotGtI): COMPARE_JUMP(>)
            CASE(JumpIfNotGeI): COMPARE_JUMP(>=)
#define COMPARE_CONST_JUMP(cmp) { const std::int64_t l = stack[--sp].i; if (!(l cmp in->b)) JUMP(in->a); break; }
            CASE(JumpIfNotEqIConst): COMPARE_CONST_JUMP(==)
            CASE(JumpIfNotNeIConst): COMPARE_CONST_JUMP(!=)
            CASE(JumpIfNotLtIConst): COMPARE_CONST_JUMP(<)
            CASE(JumpIfNotLeIConst): COMPARE_CONST_JUMP(<=)
            CASE(JumpIfNotGtIConst): COMPARE_CONST_JUMP(>)
            CASE(JumpIfNotGeIConst): COMPARE_CONST_JUMP(>=)
#undef COMPARE_JUMP
#undef COMPARE_CONST_JUMP
            // floats, computed at the precision of the operation's type
            // one case per operation, so each has its own branches to predict
#define FLOAT_OP(name, oper)                                                                             \
            CASE(name): {                                                                             \
                --sp;                                                                                    \
                const long double r = in->c & 2 ? IntToKind(stack[sp].i, in->a) : stack[sp].x;           \
                const long double l = in->c & 1 ? IntToKind(TOP().i, in->a) : TOP().x;                   \
                if (Op::name == Op::DivF && r == 0) {                                                    \
                    if (std::isnan(l) || l == 0) THROW("EInvalidOp", "Invalid floating point operation"); \
                    THROW("EZeroDivide", "Floating point division by zero");                             \
                }                                                                                        \
                long double v;                                                                           \
                if (in->a == 0) v = static_cast<float>(static_cast<float>(l) oper static_cast<float>(r));  \
                else if (in->a == 1) v = static_cast<double>(static_cast<double>(l) oper static_cast<double>(r)); \
                else v = l oper r;                                                                       \
                if (!std::isfinite(v) && std::isfinite(l) && std::isfinite(r)) {                         \
                    if (std::isnan(v)) THROW("EInvalidOp", "Invalid floating point operation");          \
                    THROW("EOverflow", "Floating point overflow");                                       \
                }                                                                                        \
                if (in->b) {                                                                             \
                    const long double rounded = RoundToKind(v, in->b - 1);                               \
                    if (std::isinf(rounded) && std::isfinite(v)) THROW("EOverflow", "Floating point overflow"); \
                    v = rounded;                                                                         \
                }                                                                                        \
                TOP().x = v;                                                                             \
                break;                                                                                   \
            }
            FLOAT_OP(AddF, +)
            FLOAT_OP(SubF, -)
            FLOAT_OP(MulF, *)
            FLOAT_OP(DivF, /)
#undef FLOAT_OP
            CASE(NegF): TOP().x = -TOP().x; break;
            // b tells how far below the top the operand lies, so a left operand can still be
            // converted after the right one was pushed. RoundF and CharToStr use b the same way.
            CASE(IntToF): {
                Value& v = stack[sp - 1 - in->b];
                v.x = IntToKind(v.i, in->a);
                break;
            }
            CASE(RoundF): {
                Value& v = stack[sp - 1 - in->b];
                const long double x = v.x;
                v.x = RoundToKind(x, in->a);
                // Only a finite number that turns infinite counts as overflow, such as 1e300
                // rounded to Single; an infinity already there passes through.
                if (std::isinf(v.x) && std::isfinite(x)) THROW("EOverflow", "Floating point overflow");
                break;
            }
            CASE(EqF): { const long double r = stack[--sp].x; const long double l = TOP().x; TOP().i = l == r; break; }
            CASE(NeF): { const long double r = stack[--sp].x; const long double l = TOP().x; TOP().i = l != r; break; }
            CASE(LtF): { const long double r = stack[--sp].x; const long double l = TOP().x; TOP().i = l < r; break; }
            CASE(LeF): { const long double r = stack[--sp].x; const long double l = TOP().x; TOP().i = l <= r; break; }
            CASE(GtF): { const long double r = stack[--sp].x; const long double l = TOP().x; TOP().i = l > r; break; }
            CASE(GeF): { const long double r = stack[--sp].x; const long double l = TOP().x; TOP().i = l >= r; break; }
            CASE(NotB): TOP().i = !TOP().i; break;
            // Leaves the tested value on the stack when it jumps, so it can serve as the result of
            // a short-circuit expression.
            CASE(JumpIfFalseKeep): if (!TOP().i) JUMP(in->a); break;
            CASE(JumpIfTrueKeep): if (TOP().i) JUMP(in->a); break;
            // strings
            CASE(Concat): {
                Value r = std::move(stack[--sp]);
                stack[sp] = Value();
                Value& l = TOP();
                // An empty string has no heap object, so when either side is empty the other
                // becomes the result and nothing is allocated.
                if (!l.ref) { l = std::move(r); break; }
                if (!r.ref) break;
                if (StrOf(l).size() + StrOf(r).size() > kMaxStringLength) THROW("EOutOfMemory", "Out of memory");
                l = MakeStr(StrOf(l) + StrOf(r));
                break;
            }
            CASE(CharToStr): {
                Value& v = stack[sp - 1 - in->b];
                v = MakeStr(std::string(1, static_cast<char>(v.i)));
                break;
            }
            CASE(StrChar): {
                const std::int64_t idx = stack[--sp].i;
                const std::string& s = StrOf(TOP());
                if (idx < 1 || idx > static_cast<std::int64_t>(s.size())) THROW("ERangeError", "Range check error");
                // Copied out before TOP is overwritten, because s refers to the string held there,
                // which may be freed by that.
                const unsigned char c = static_cast<unsigned char>(s[idx - 1]);
                TOP() = Value::Int(c);
                break;
            }
            CASE(StrSetChar): {
                const std::int64_t c = stack[--sp].i;
                const std::int64_t idx = stack[--sp].i;
                Value* s = stack[--sp].slot;
                stack[sp] = Value();
                const std::int64_t len = static_cast<std::int64_t>(StrOf(*s).size());
                if (idx < 1 || idx > len) THROW("ERangeError", "Range check error");
                // The string may be shared with other variables, so it is duplicated before the
                // change. The range check has already excluded the empty string, which has no
                // object to look at.
                if (s->ref.get()->refs > 1)
                    *s = MakeStr(StrOf(*s));
                s->ref.as<StrObj>()->s[idx - 1] = static_cast<char>(c);
                break;
            }
            CASE(EqS): { Value r = std::move(stack[--sp]); stack[sp] = Value(); TOP() = Value::Int(StrOf(TOP()) == StrOf(r)); break; }
            CASE(NeS): { Value r = std::move(stack[--sp]); stack[sp] = Value(); TOP() = Value::Int(StrOf(TOP()) != StrOf(r)); break; }
            CASE(LtS): { Value r = std::move(stack[--sp]); stack[sp] = Value(); TOP() = Value::Int(StrOf(TOP()) < StrOf(r)); break; }
            CASE(LeS): { Value r = std::move(stack[--sp]); stack[sp] = Value(); TOP() = Value::Int(StrOf(TOP()) <= StrOf(r)); break; }
            CASE(GtS): { Value r = std::move(stack[--sp]); stack[sp] = Value(); TOP() = Value::Int(StrOf(TOP()) > StrOf(r)); break; }
            CASE(GeS): { Value r = std::move(stack[--sp]); stack[sp] = Value(); TOP() = Value::Int(StrOf(TOP()) >= StrOf(r)); break; }
            // sets; the empty set has no heap object
            CASE(SetNew): stack[sp++] = Value(); break;
            CASE(SetAdd): CASE(SetAddRange): {
                std::int64_t hi = stack[--sp].i;
                std::int64_t lo = in->op == Op::SetAddRange ? stack[--sp].i : hi;
                Value& s = TOP();
                if (lo < 0 || hi > 255) THROW("ERangeError", "Range check error");
                // Builds a new set instead of changing the old one, which other variables may
                // share.
                auto* n = new SetObj;
                if (s.ref) n->bits = s.ref.as<SetObj>()->bits;
                for (std::int64_t k = lo; k <= hi; ++k) n->bits.set(static_cast<std::size_t>(k));
                s.ref = Ref(n);
                break;
            }
            CASE(SetIn): {
                Value s = std::move(stack[--sp]);
                stack[sp] = Value();
                const std::int64_t e = TOP().i;
                // An element outside 0 to 255 is simply not in the set; unlike SetAdd, this raises
                // no error.
                TOP().i = s.ref && e >= 0 && e < 256 && s.ref.as<SetObj>()->bits.test(static_cast<std::size_t>(e));
                break;
            }
            CASE(SetUnion): CASE(SetDiff): CASE(SetInter): CASE(SetEq): CASE(SetNe): CASE(SetLe): CASE(SetGe): {
                Value r = std::move(stack[--sp]);
                stack[sp] = Value();
                const std::bitset<256> b = r.ref ? r.ref.as<SetObj>()->bits : std::bitset<256>();
                const std::bitset<256> a = TOP().ref ? TOP().ref.as<SetObj>()->bits : std::bitset<256>();
                std::bitset<256> out;
                switch (in->op) {
                case Op::SetUnion: out = a | b; break;
                case Op::SetDiff: out = a & ~b; break;
                case Op::SetInter: out = a & b; break;
                // The comparisons store their result at once and go on to the next instruction,
                // passing over the code below that builds a set. The subset test asks whether a
                // has anything that b lacks.
                case Op::SetEq: TOP() = Value::Int(a == b); continue;
                case Op::SetNe: TOP() = Value::Int(a != b); continue;
                case Op::SetLe: TOP() = Value::Int((a & ~b).none()); continue;
                default: TOP() = Value::Int((b & ~a).none()); continue;
                }
                Value res;
                if (out.any()) {
                    auto* n = new SetObj;
                    n->bits = out;
                    res.ref = Ref(n);
                }
                TOP() = std::move(res);
                break;
            }
            CASE(EqRef): CASE(NeRef): {
                Value r = std::move(stack[--sp]);
                stack[sp] = Value();
                Value& l = TOP();
                // Two empty references are equal only if their payloads match too, which tells
                // apart procedure values, as those are plain numbers.
                const bool eq = l.ref.get() == r.ref.get() && (l.ref ? true : l.i == r.i);
                l = Value::Int(in->op == Op::EqRef ? eq : !eq);
                break;
            }
            CASE(Jump): JUMP(in->a); break;
            CASE(JumpIfFalse): { const bool c = stack[--sp].i != 0; if (!c) JUMP(in->a); break; }
            CASE(JumpIfTrue): { const bool c = stack[--sp].i != 0; if (c) JUMP(in->a); break; }
            CASE(Call): CASE(CallInd): {
                int target = in->a;
                int link = -1;
                int argc = 0;
                if (in->op == Op::CallInd) {
                    argc = in->a;
                    Value& pv = stack[sp - argc - 1];
                    if (pv.i <= 0) THROW("EAccessViolation", "Access violation");
                    target = static_cast<int>(pv.i - 1);
                    // Moves the arguments down one slot over the procedure value, because the
                    // frame expects the first argument at bp. With two arguments, slots sp-2 and
                    // sp-1 move to sp-3 and sp-2.
                    for (int k = 0; k < argc; ++k)
                        stack[sp - argc - 1 + k] = std::move(stack[sp - argc + k]);
                    stack[--sp] = Value();
                } else {
                    argc = prog.procs[target].paramCount;
                    link = static_cast<int>(frames_.size()) - 1;
                    // b counts the steps outwards from the caller: 0 makes the caller itself the
                    // enclosing routine, 1 the routine around the caller, as for two routines
                    // nested side by side.
                    for (int k = 0; k < in->b && link >= 0; ++k)
                        link = frames_[link].staticLink;
                }
                // Stores the return position in the caller's frame and the place to report if the
                // check below fails.
                SYNC();
                if (static_cast<int>(frames_.size()) >= maxFrames_
                    || sp + prog.procs[target].localCount + 64 >= stack_.size()) {
                    Abort("Stack overflow");
                    return false;
                }
                PushFrame(target, link, argc);
                goto reenter;
            }
            // The result is moved out before PopFrame clears the locals and is then pushed where
            // the first argument stood. The host flag is read early as well, because f is no
            // longer valid once the frame is gone.
            CASE(Ret): {
                const std::size_t bp = f->bp;
                Value result;
                if (proc->resultSlot >= 0)
                    result = std::move(stack[bp + proc->resultSlot]);
                const bool host = f->hostCall;
                const bool hasResult = proc->resultSlot >= 0;
                COUNT();
                countdown_ = countdown;
                sp_ = sp;
                PopFrame();
                if (hasResult)
                    stack[sp_++] = std::move(result);
                if (host)
                    return true;
                goto reenter;
            }
            // The arguments stay on the stack during the call and args points at them. SYNC leaves
            // sp_ above them, so a native function that calls back into the script builds its
            // frame on top without touching them.
            CASE(CallNative): {
                const int argc = in->b & 0xFFFF;
                const bool hasResult = (in->b & kHasResult) != 0;
                const Resolved& r = imports_[in->a];
                NativeCall call;
                call.args = &stack[sp - argc];
                call.argc = argc;
                call.machine = this;
                SYNC();
                if (r.needsObject) {
                    const Value& self = call.args[0];
                    ObjectObj* o = self.ref && self.ref.get()->heapKind == HeapKind::Object ? self.ref.as<ObjectObj>() : nullptr;
                    if (!o) THROW("EAccessViolation", "Access violation: object is nil");
                    if (o->freed) THROW("EAccessViolation", "Access violation: object was freed");
                }
                // Exceptions from native code become script exceptions, so a try block in the
                // script can catch them. A ScriptRaise names its own class; other standard
                // exceptions become "Exception".
                try {
                    if (r.field) {
                        if (r.write) r.field->write(call.args[0]);
                        else call.result = r.field->read();
                    } else {
                        r.fn(call);
                    }
                } catch (const ScriptRaise& e) {
                    // The arguments are removed before raising, and sp_ is updated so that Raise
                    // unwinds from the right height.
                    for (int k = 0; k < argc; ++k) stack[--sp] = Value();
                    sp_ = sp;
                    if (!Raise(MakeException(e.ClassName(), e.what()))) return false;
                    goto reenter;
                } catch (const std::exception& e) {
                    for (int k = 0; k < argc; ++k) stack[--sp] = Value();
                    sp_ = sp;
                    if (!Raise(MakeException("Exception", e.what()))) return false;
                    goto reenter;
                }
                for (int k = 0; k < argc; ++k) stack[--sp] = Value();
                if (hasResult) stack[sp++] = std::move(call.result);
                sp_ = sp;
                if (aborted_) return false;
                goto reenter; // a native may have called back into the script
            }
            // exceptions
            CASE(TryExcept): CASE(TryFinally): {
                TryEntry t;
                t.kind = in->op == Op::TryExcept ? TryEntry::Except : TryEntry::Finally;
                t.addr = in->a;
                // The height and frame to return to if an exception arrives; Raise clears whatever
                // was pushed after this point.
                t.sp = sp;
                t.frame = frames_.size() - 1;
                tries_.push_back(std::move(t));
                break;
            }
            CASE(PopTry):
                if (in->a) { // the try block of a finally ended: run the finally block
                    // Nothing is pending in this case, so execution simply runs on into the
                    // finally code, and EndFinally removes the entry.
                    tries_.back().kind = TryEntry::InFinally;
                } else {
                    tries_.pop_back();
                }
                break;
            // Ends a finally block in one of three ways: it raises the pending exception again,
            // continues an interrupted leave, or falls through. The entry is popped first, so that
            // Raise and LeaveTries go on with the block outside it.
            CASE(EndFinally): {
                TryEntry t = std::move(tries_.back());
                tries_.pop_back();
                if (t.pendingRaise) {
                    SYNC();
                    if (!Raise(std::move(t.exception))) return false;
                    goto reenter;
                }
                if (t.pendingTarget >= 0)
                    JUMP(LeaveTries(t.pendingTarget, t.pendingCount)); // continue leaving
                break;
            }
            CASE(Leave): JUMP(LeaveTries(in->a, in->b)); break;
            CASE(Raise): {
                Value exc = std::move(stack[--sp]);
                stack[sp] = Value();
                if (!exc.ref || exc.ref.get()->heapKind != HeapKind::Object) THROW("EAccessViolation", "Access violation");
                SYNC();
                if (!Raise(std::move(exc))) return false;
                goto reenter;
            }
            CASE(Reraise): {
                // Taken out before the entry is popped. With the entry gone, the search for a
                // handler starts at the next block outwards.
                Value exc = std::move(tries_.back().exception);
                tries_.pop_back();
                SYNC();
                if (!Raise(std::move(exc))) return false;
                goto reenter;
            }
            CASE(ExcIs): CASE(PushExc): {
                const Value& exc = tries_.back().exception;
                if (in->op == Op::PushExc) { stack[sp++] = exc; break; }
                const ClassInfo* want = registry_.FindClass(StrOf(constants[in->a]));
                const ObjectObj* o = exc.ref.as<ObjectObj>();
                // A class name unknown to the registry matches no exception.
                stack[sp++] = Value::Int(o && o->cls && want && o->cls->DerivesFrom(want));
                break;
            }
            CASE(EndExcept): tries_.pop_back(); break;
            CASE(IsClass): CASE(AsClass): {
                Value& v = TOP();
                const ClassInfo* want = registry_.FindClass(StrOf(constants[in->a]));
                const ObjectObj* o = v.ref && v.ref.get()->heapKind == HeapKind::Object ? v.ref.as<ObjectObj>() : nullptr;
                const bool is = o && o->cls && want && o->cls->DerivesFrom(want);
                if (in->op == Op::IsClass) { v = Value::Int(is); break; }
                // Nil passes an as-cast unchanged, whereas the is-test above gives false for it.
                if (o && !is) THROW("EInvalidCast", "Invalid type cast");
                break;
            }
            }
        }
    }
#undef CASE
#undef JUMP
#undef CHECK_LIMITS
#undef THROW
#undef SYNC
#undef COUNT
#undef TOP
}

// Writes a value for display according to its type, calling itself for the elements of records and
// arrays. An enum value without a name is shown as its number, and a type with no text form as a
// question mark.
std::string Machine::ValueText(const Value& v, const Type* t) const
{
    if (!t)
        return "?";
    switch (t->kind) {
    case TypeKind::Int: return std::to_string(v.i);
    case TypeKind::Bool: return v.i ? "True" : "False";
    case TypeKind::Char: return "'" + std::string(1, static_cast<char>(v.i)) + "'";
    case TypeKind::Enum:
        return v.i >= 0 && v.i < static_cast<std::int64_t>(t->enumNames.size()) ? t->enumNames[v.i] : std::to_string(v.i);
    case TypeKind::Float: return FloatGeneral(v.x, t->floatKind == FloatKind::Single ? 10 : 15);
    case TypeKind::String: return "'" + StrOf(v) + "'";
    case TypeKind::Class: {
        const ObjectObj* o = v.ref && v.ref.get()->heapKind == HeapKind::Object ? v.ref.as<ObjectObj>() : nullptr;
        return o && o->cls ? "<" + o->cls->name + ">" : "nil";
    }
    case TypeKind::Record: case TypeKind::Array: case TypeKind::DynArray: case TypeKind::OpenArray: {
        const AggObj* agg = v.ref && v.ref.get()->heapKind == HeapKind::Aggregate ? v.ref.as<AggObj>() : nullptr;
        std::string out = "(";
        // Shows at most 32 elements, which keeps the text of a large array short.
        for (std::size_t k = 0; agg && k < agg->items.size() && k < 32; ++k) {
            if (k)
                out += ", ";
            out += ValueText(agg->items[k], t->kind == TypeKind::Record ? t->fields[k].type : t->elem);
        }
        return out + ")";
    }
    default: return "?";
    }
}

// Answers only while the machine is paused. The search goes from the innermost routine outwards
// along the static links, so a local hides an outer variable or a global of the same name.
std::string Machine::VariableText(const std::string& name) const
{
    static const std::string unknown = "Unknown Identifier";
    if (state_ != DebugState::Paused || pausedFrame_ < 0 || pausedFrame_ >= static_cast<int>(frames_.size()))
        return unknown;
    // the paused routine, then the routines around it, then the globals
    for (int fi = pausedFrame_; fi >= 0; fi = frames_[fi].staticLink) {
        const Frame& f = frames_[fi];
        for (const LocalInfo& l : program_->procs[f.proc].locals)
            if (!l.name.empty() && SameTextUtf8(l.name, name)) {
                const Value& slot = stack_[f.bp + l.slot];
                // The slot of a by-reference parameter holds an address, so the text is taken from
                // the variable it points to.
                return ValueText(l.byRef ? *slot.slot : slot, l.type);
            }
    }
    for (const GlobalInfo& g : program_->globals)
        if (!g.name.empty() && SameTextUtf8(g.name, name))
            return ValueText(globals_[g.slot], g.type);
    return unknown;
}

} // namespace kastro::script
