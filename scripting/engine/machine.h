#pragma once
// Runs a compiled Program. Loading binds every import against the registry's run
// side and refuses the script when one is missing; run-time errors stop the run
// with a positioned error and leave the machine usable for further calls. A stop
// request (from any thread) and a step budget end any script.
#include "scripting/engine/bytecode.h"
#include "scripting/engine/classinfo.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kastro::script {

class Registry;
struct HostFieldBinding;

// Value slots that never move, since references point into them. The memory comes
// zeroed from the system and all-zero bytes are an empty Value, so a large stack
// costs nothing until it is used; popped slots are always left empty.
class SlotStack {
public:
    explicit SlotStack(std::size_t slots);
    ~SlotStack();
    SlotStack(const SlotStack&) = delete;
    SlotStack& operator=(const SlotStack&) = delete;
    Value& operator[](std::size_t k) { return data_[k]; }
    const Value& operator[](std::size_t k) const { return data_[k]; }
    Value* data() { return data_; }
    std::size_t size() const { return size_; }
    void ClearBelow(std::size_t top);
private:
    Value* data_;
    std::size_t size_;
};

// Activation records in one block that grows only through reserve, so a call never
// reallocates: the machine checks its frame limit before every push.
template <class T>
class FrameStack {
public:
    void reserve(std::size_t n)
    {
        if (n <= capacity_)
            return;
        auto grown = std::make_unique<T[]>(n);
        std::copy(data_.get(), data_.get() + size_, grown.get());
        data_ = std::move(grown);
        capacity_ = n;
    }
    void push_back(const T& v) { data_[size_++] = v; }
    void pop_back() { --size_; }
    T& back() { return data_[size_ - 1]; }
    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    T& operator[](std::size_t k) { return data_[k]; }
    const T& operator[](std::size_t k) const { return data_[k]; }
private:
    std::unique_ptr<T[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// A copy of an aggregate in which the records and static arrays it holds, at any
// depth, are copies too, as assigning a record or a static array makes; dynamic
// arrays inside stay shared.
Ref CopyAggregate(const AggObj& source);

struct RuntimeError {
    std::string text;      // the error's message ("Division by zero")
    std::string className; // exception class, empty for refusals and limits
    int proc = 0;          // procedure number
    int position = 0;      // byte-code position in that procedure
    std::uint32_t offset = 0;
    int row = 0, col = 0;
    std::string file;
    // "<text> at <proc>.<position>\r\n<file>(<row>:<col>)"
    std::string Format() const;
};

enum class DebugState { NotLoaded, Loaded, Running, Paused };
enum class StepMode { Run, StepInto, StepOver };

class Machine {
public:
    Machine(const Registry& registry, std::shared_ptr<const Program> program);
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // Binds the imports; false (with Error() set) when the script uses something the
    // run side does not bind. Nothing has run then.
    bool Load();
    bool Loaded() const { return loaded_; }

    // Host variables ("E", "WConfig", ...); false when the script does not use the name.
    bool SetVariable(const std::string& name, Value value);
    Value GetVariable(const std::string& name) const;

    // Runs the main block. False on a run-time error (see Error()).
    bool Run();
    // Calls a routine of the script by name; var arguments are written back into `args`.
    bool Call(const std::string& name, std::vector<Value>& args, Value* result = nullptr);
    bool CallProc(int proc, std::vector<Value>& args, Value* result = nullptr);
    // Calls a procedure value the script handed to the host (an event handler).
    bool CallValue(const Value& procedure, std::vector<Value>& args, Value* result = nullptr);
    bool HasProc(const std::string& name) const { return program_->FindProc(name) > 0; }

    const RuntimeError& Error() const { return error_; }
    const Program& Code() const { return *program_; }
    const Registry& Reg() const { return registry_; }

    // Limits.
    void Stop() { stopRequested_.store(true, std::memory_order_relaxed); }
    void SetStepBudget(std::uint64_t steps) { budget_ = steps; }
    void SetMaxFrames(int frames);

    // Debugger.
    struct DebugHooks {
        std::function<void(Machine&)> onPaused;  // paused on a new line
        std::function<void(Machine&)> onIdle;    // called repeatedly while paused
        std::function<void(Machine&)> onAfterExecute;
    };
    void SetDebugHooks(DebugHooks hooks) { hooks_ = std::move(hooks); }
    void EnableDebugging(StepMode startMode);
    DebugState State() const { return state_; }
    void StepInto();
    void StepOver();
    void Resume();
    // Where the debugger paused.
    SourcePos PausedAt() const { return pausedAt_; }
    std::string PausedFile() const;
    // The value of a variable visible where the debugger paused, or "Unknown Identifier".
    std::string VariableText(const std::string& name) const;

    // Makes an exception object of a registered class.
    Value MakeException(const std::string& className, const std::string& message) const;
    // A new object of a class owning `host` (freed with `destroy`).
    Value MakeObject(const ClassInfo* cls, void* host, void (*destroy)(void*)) const;
    // Builds the default value of a record or static array type.
    Value DefaultValue(const Type* t) const;
    const std::vector<const Type*>& InitTypes() const { return program_->initTypes; }

private:
    struct Frame;
    struct TryEntry;
    struct Resolved;
    bool Execute(std::size_t baseFrame);
    bool Raise(Value exc);
    bool RaiseNew(const char* className, const std::string& message);
    void Abort(const std::string& text);
    void RecordPosition(RuntimeError& e) const;
    bool Slow();
    bool Pause();
    int LeaveTries(int target, int count);
    void PushFrame(int proc, int staticLink, int argc);
    void PopFrame();
    bool Invoke(int proc, std::vector<Value>& args, Value* result);
    std::string ValueText(const Value& v, const Type* t) const;

    const Registry& registry_;
    std::shared_ptr<const Program> program_;
    std::vector<Resolved> imports_;
    std::vector<Value> globals_;
    SlotStack stack_;
    std::size_t sp_ = 0;
    FrameStack<Frame> frames_;
    std::vector<TryEntry> tries_;
    RuntimeError error_;
    bool loaded_ = false;
    bool aborted_ = false;
    int maxFrames_ = 4000;
    // limits and debugging
    std::atomic<bool> stopRequested_{false};
    std::uint64_t budget_ = 0; // 0: no budget
    std::uint64_t used_ = 0;
    std::int64_t countdown_ = 0; // instructions until the next stop, budget and debugger check
    std::int64_t chunk_ = 0;     // what countdown_ started from
    DebugHooks hooks_;
    bool debugging_ = false;
    StepMode stepMode_ = StepMode::Run;
    std::size_t stepDepth_ = 0;
    DebugState state_ = DebugState::NotLoaded;
    bool paused_ = false;
    SourcePos pausedAt_;
    std::vector<SourcePos> lineAtDepth_;
    int pausedFrame_ = -1;
    // current instruction, for errors
    int curProc_ = 0;
    int curPc_ = 0;
};

} // namespace kastro::script
