/*
 * Compiles scripts against the shared registry, runs them on a machine and reports the outcome to
 * a memo or a message box. A full run goes through compiling, NewMachine, Load, BindVariables and
 * Run in that order, and a failure ends it at that stage. Plain runs and debugging runs keep
 * separate machines, so replacing one leaves the other alone. A debugging run stays inside
 * ExecuteDebug until the script ends; while it is paused, its idle hook pumps window messages, and
 * through these the stepping methods are called again. The output memo and the set of live
 * machines are shared by every host.
 */
#include "scripting/scriptenginecustom.h"

#include "foundation/folders.h"
#include "foundation/stringlist.h"
#include "foundation/textfile.h"
#include "foundation/useralerts.h"
#include "model/element.h"
#include "scripting/bindings/scriptobjects.h"
#include "scripting/engine/machine.h"
#include "scripting/engine/registry.h"
#include "scripting/engine/systemlib.h"
#include "scripting/scripthostservices.h"
#include "scripting/scriptregistry.h"

#include <filesystem>
#include <set>

namespace kastro {

namespace {

// Not owned. The latest constructor or SetMemo call of any host decides where Writeln goes.
IScriptMemo* OutputMemo = nullptr;
// Addresses are only compared, never followed, so asking about a machine that is already destroyed
// is allowed. NewMachine adds to the set and DropMachine removes from it.
std::set<const script::Machine*> LiveMachines;

// The folder part of a file name as written, with its separator; names stay the
// bytes they were given (UTF-8), whatever letters they hold.
std::string FolderOf(const std::string& file)
{
    // Either separator counts: "sub/part.pas" gives "sub/", while "part.pas" gives an empty
    // folder.
    const std::size_t slash = file.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

// Gives an empty value when the class is not registered or the host is null, so callers can bind
// the result without checking.
script::Value HostValue(const script::Machine& machine, const char* className, void* host)
{
    const script::ClassInfo* cls = machine.Reg().FindClass(className);
    return cls && host ? machine.MakeObject(cls, host, nullptr) : script::Value();
}

// A board or element as the one script object of it, of its most derived class.
script::Value ElementValue(const script::Machine& machine, TElement* element)
{
    return element ? ModelObjectValue(machine, element) : script::Value();
}

bool FileExists(const std::string& path)
{
    // The error_code overload answers false where the other would throw, for instance on an
    // unreadable path. A folder is not a regular file and gives false too.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

} // namespace

IScriptMemo* ScriptOutputMemo() { return OutputMemo; }

bool IsLiveScriptMachine(const script::Machine* machine) { return machine && LiveMachines.count(machine) > 0; }

void TSriptEngineCustom::NewMachine(std::unique_ptr<script::Machine>& slot, std::shared_ptr<const script::Program> program)
{
    DropMachine(slot);
    slot = std::make_unique<script::Machine>(*registry_, std::move(program));
    LiveMachines.insert(slot.get());
}

void TSriptEngineCustom::DropMachine(std::unique_ptr<script::Machine>& slot)
{
    if (!slot)
        return;
    // Handlers of the script's windows stop before its objects go.
    LiveMachines.erase(slot.get());
    slot.reset();
}

// The compiler calls this through CompileOptions::needFile, for plain and debugging runs alike.
// False means that neither the store nor the disk supplied the text.
bool ResolveScriptInclude(const std::string& including, const std::string& name, std::string& resolved,
                          std::string& text)
{
    const std::string folder = FolderOf(including);
    // The program folder is tried only for an including file without a folder. "jobs/main.pas"
    // asking for "lib.pas" gets "jobs/lib.pas" or nothing, while "main.pas" tries "lib.pas" as it
    // stands and then ProgramFolder + "lib.pas".
    std::string candidate = folder + name;
    if (!FileExists(candidate) && folder.empty())
        candidate = ProgramFolder + name;
    // Set before the outcome is known, so the caller has the last name tried even when the result
    // is false.
    resolved = candidate;
    const TScriptHostServices& services = ScriptHostServices();
    const bool inStore = services.IsInStore && services.IsInStore(candidate);
    // The store wins over a file of the same name on disk.
    if (inStore && services.LoadFromStore) {
        services.LoadFromStore(candidate, text);
        return true;
    }
    return FileExists(candidate) && ReadTextFile(candidate, text);
}

// Takes a share of the registry as it is now; this keeps it alive for the host's machines even
// after the cached one is discarded.
TSriptEngineCustom::TSriptEngineCustom() : registry_(ProgramScriptRegistry()) { OutputMemo = nullptr; }

// The unique_ptr members would free the machines anyway, but only DropMachine takes their
// addresses out of LiveMachines. A leftover address would make IsLiveScriptMachine answer true for
// a dead machine.
TSriptEngineCustom::~TSriptEngineCustom()
{
    // The script's objects (forms among them) go before the registry they were made of.
    DropMachine(debugMachine_);
    DropMachine(machine_);
}

void TSriptEngineCustom::SetMemo(IScriptMemo* memo)
{
    FMemo = memo;
    OutputMemo = memo;
}

void TSriptEngineCustom::Add(const std::string& line) const
{
    if (FMemo)
        FMemo->Add(line);
}

void TSriptEngineCustom::ListMessages()
{
    // There is one set of position fields, so only the first error fills them: with errors in rows
    // 5 and 9, erry stays 5. They are filled before OnEvent, whose handler reads them from the
    // sender. Without a memo the lines are dropped, yet the position is still recorded.
    bool recorded = false;
    for (const script::CompilerMessage& m : messages_) {
        Add("Compiler: " + m.Format());
        if (!recorded && m.kind == script::MessageKind::Error) {
            recorded = true;
            FerrorAt = m.offset;
            Errx = m.col;
            erry = m.row;
            ErrFile = m.module;
            if (OnEvent)
                OnEvent(*this);
        }
    }
}

void TSriptEngineCustom::RecordRuntimeError(const script::Machine& machine)
{
    const script::RuntimeError& error = machine.Error();
    FerrorAt = error.offset;
    Errx = error.col;
    erry = error.row;
    ErrFile = error.file;
    if (OnEvent)
        OnEvent(*this);
}

void TSriptEngineCustom::BindVariables(script::Machine& machine) const
{
    machine.SetVariable("E", ElementValue(machine, CuElement));
    machine.SetVariable("ElmHolder", HostValue(machine, "TElementHolder", FelmObject));
    // A null list binds an empty value, whereas a list without elements binds a real list of
    // length zero. Null entries become empty values and keep their place, so script indexes match
    // the host's.
    if (FElmList) {
        std::vector<script::Value> elements;
        for (TElement* element : *FElmList)
            elements.push_back(ElementValue(machine, element));
        machine.SetVariable("ElmList", script::NewListValue(machine, std::move(elements)));
    } else {
        machine.SetVariable("ElmList", {});
    }
    BindProgramScriptVariables(machine);
}

bool TSriptEngineCustom::RunScript(const StringList* Lines, TRunType RunType, const std::string& Filename)
{
    if (!Lines)
        return false;
    if (FMemo) {
        FMemo->Clear();
        FMemo->Add("Compiling");
    }
    // Dropped before compiling, so after a failed compile no routine of the previous script can be
    // fetched and LastError is empty.
    DropMachine(machine_);
    script::CompileOptions options;
    options.fileName = Filename;
    options.needFile = ResolveScriptInclude;
    options.verifyProc = OnVerifyProc;
    script::CompileResult compiled = script::Compile(*registry_, Lines->Text(), options);
    messages_ = std::move(compiled.messages);
    if (!compiled.Ok()) {
        if (FMemo) {
            ListMessages();
            FMemo->Add("Compiling failed");
        } else {
            std::string text = "Compile error \r\n";
            for (const script::CompilerMessage& m : messages_)
                if (m.kind == script::MessageKind::Error)
                    text += m.Format() + "\r\n";
            ShowMessage(text);
        }
        return false;
    }
    if (FMemo) {
        ListMessages();
        FMemo->Add("Compiled succesfully");
    }
    NewMachine(machine_, compiled.program);
    // A script using something the run side does not bind is refused here, before any
    // of it runs; the refusal reads like a run-time error.
    bool ok = machine_->Load();
    // Even a compile-only call has loaded the program by now, so unbound names are reported and
    // GetProcMethod can hand out its routines. The host variables are not bound on this path.
    if (ok && RunType == TRunType::Compile)
        return true;
    if (ok) {
        BindVariables(*machine_);
        ok = machine_->Run();
    }
    if (ok) {
        Add("Succesfully executed");
        return true;
    }
    // Reached by a refused Load as well as a failed Run. The machine stays in its slot, which is
    // where LastError reads the error from.
    RecordRuntimeError(*machine_);
    if (FMemo)
        FMemo->Add(machine_->Error().Format());
    else
        ShowMessage(machine_->Error().Format());
    return false;
}

std::string TSriptEngineCustom::LastError() const
{
    return machine_ && !machine_->Error().text.empty() ? machine_->Error().Format() : std::string();
}

// A finished machine stays in its slot but does not count as running, so the next start compiles
// the script afresh.
bool TSriptEngineCustom::DebugRunning() const
{
    return debugMachine_ &&
           (debugMachine_->State() == script::DebugState::Running || debugMachine_->State() == script::DebugState::Paused);
}

bool TSriptEngineCustom::CompileForDebugging()
{
    if (DebugRunning())
        return true;
    if (!FLines)
        return false;
    if (FMemo) {
        FMemo->Clear();
        FMemo->Add("Compiling");
    }
    // The check at the top ensures that a machine in the middle of a run is not dropped here.
    DropMachine(debugMachine_);
    script::CompileOptions options;
    options.fileName = FFilename;
    options.needFile = ResolveScriptInclude;
    options.verifyProc = OnVerifyProc;
    script::CompileResult compiled = script::Compile(*registry_, FLines->Text(), options);
    messages_ = std::move(compiled.messages);
    ListMessages();
    Add(compiled.Ok() ? "Compiled succesfully" : "Compiling failed");
    if (compiled.Ok())
        NewMachine(debugMachine_, compiled.program);
    return compiled.Ok();
}

// Needs a machine in debugMachine_, so callers come here only after CompileForDebugging returned
// true. The hooks capture this host, which must therefore outlive the run. startMode holds a
// script::StepMode value.
void TSriptEngineCustom::ExecuteDebug(int startMode)
{
    script::Machine& machine = *debugMachine_;
    script::Machine::DebugHooks hooks;
    hooks.onPaused = [this](script::Machine& m) {
        const script::SourcePos at = m.PausedAt();
        FerrorAt = at.offset;
        Errx = at.col;
        erry = at.row;
        ErrFile = m.PausedFile();
        if (OnDebug)
            OnDebug(*this);
    };
    hooks.onIdle = [this](script::Machine& m) {
        // Pumping lets the user's next command arrive: RunScriptDebug sets FResume, which is
        // tested right after the pump. The flag is cleared before resuming, so that the next pause
        // waits again.
        const auto& pump = ScriptHostServices().ProcessMessage;
        if (pump)
            pump();
        // Without a message loop nothing could ever ask to go on.
        if (FResume || !pump) {
            FResume = false;
            m.Resume();
        }
    };
    hooks.onAfterExecute = [this](script::Machine&) {
        if (OnAfterExecute)
            OnAfterExecute(*this);
    };
    machine.SetDebugHooks(std::move(hooks));
    machine.EnableDebugging(static_cast<script::StepMode>(startMode));
    bool ok = machine.Load();
    if (ok) {
        BindVariables(machine);
        ok = machine.Run();
    }
    if (ok) {
        Add("Succesfully Execute");
        return;
    }
    const script::RuntimeError& error = machine.Error();
    // Gives the routine number and the position within it: text "Out of range", proc 2 and
    // position 17 read "Out of range at 2.17".
    Add(error.text + " at " + std::to_string(error.proc) + "." + std::to_string(error.position));
    if (OnEvent)
        OnEvent(*this);
}

void TSriptEngineCustom::RunScriptDebug(TRunType ARunType)
{
    // Only raises the flag and returns; the ExecuteDebug call still on the stack does the
    // resuming.
    if (DebugRunning()) {
        FResume = true;
        return;
    }
    if (!CompileForDebugging())
        return;
    FRunType = ARunType;
    if (ARunType == TRunType::CompileAndRun)
        ExecuteDebug(int(script::StepMode::Run));
}

void TSriptEngineCustom::StepInto()
{
    if (DebugRunning())
        debugMachine_->StepInto();
    else if (CompileForDebugging())
        ExecuteDebug(int(script::StepMode::StepInto));
}

// Differs from StepInto only once a run is under way; a fresh run starts in StepInto mode either
// way.
void TSriptEngineCustom::StepOver()
{
    if (DebugRunning())
        debugMachine_->StepOver();
    else if (CompileForDebugging())
        ExecuteDebug(int(script::StepMode::StepInto));
}

std::string TSriptEngineCustom::GetScriptVarValue(const std::string& name) const
{
    if (!debugMachine_ || debugMachine_->State() != script::DebugState::Paused)
        return "Unknown Identifier";
    return debugMachine_->VariableText(name);
}

TSriptEngineCustom::TScriptMethod TSriptEngineCustom::GetProcMethod(const std::string& name)
{
    if (!machine_ || !machine_->Loaded() || !machine_->HasProc(name))
        return {};
    script::Machine* machine = machine_.get();
    // The returned function holds a plain pointer to the machine. It is valid only until the next
    // RunScript with lines, or the end of this host, and must then be fetched again.
    return [machine, name](std::vector<script::Value>& args, script::Value* result) {
        return machine->Call(name, args, result);
    };
}

script::Value TSriptEngineCustom::ObjectValue(TKastroObject* object) const
{
    // The plain run's machine is preferred; the debugging one serves only when there is no other.
    const script::Machine* machine = machine_ ? machine_.get() : debugMachine_.get();
    return machine && object ? ModelObjectValue(*machine, object) : script::Value();
}

script::Value TSriptEngineCustom::HostObjectValue(const std::string& className, void* host) const
{
    const script::ClassInfo* cls = registry_->FindClass(className);
    const script::Machine* machine = machine_ ? machine_.get() : debugMachine_.get();
    return machine && cls && host ? machine->MakeObject(cls, host, nullptr) : script::Value();
}

script::Value TSriptEngineCustom::StringListValue(std::vector<std::string> lines) const
{
    return machine_ ? script::NewStringListValue(*machine_, std::move(lines)) : script::Value();
}

std::vector<std::string>* TSriptEngineCustom::StringListLines(const script::Value& list)
{
    return script::StringListLines(list);
}

// Needs no machine, so it works before anything is compiled. The values 4 and 7 become two Int
// items in that order, and an empty vector gives an array without items, not nil.
script::Value TSriptEngineCustom::IntArrayValue(const std::vector<int>& values)
{
    auto* array = new script::AggObj;
    array->copiedOnAssign = false;
    for (int v : values)
        array->items.push_back(script::Value::Int(v));
    script::Value result;
    result.ref = script::Ref(array);
    return result;
}

} // namespace kastro
