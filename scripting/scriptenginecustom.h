#pragma once
// The script host: the one place where program code compiles and runs scripts. A host
// is made for one job (a resident hook keeps its host for later calls): it compiles a
// script against the program-wide registry, binds the script's variables (E, ElmList,
// ElmHolder, ...) to live objects before every run, resolves include files and turns
// compile and run-time errors into messages, in its memo when it has one, else in
// message boxes. A second, debugging run steps through a script line by line.

#include "scripting/engine/compiler.h"
#include "scripting/engine/value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class StringList;
class TElement;
class TElementHolder;
class TKastroObject;

namespace script {
class Machine;
class Registry;
} // namespace script

// What RunScript does with the script: compile it only, or also run it when compiling
// succeeded.
enum class TRunType { Compile = 0, CompileAndRun = 1 };

// Where a host's messages go, one line at a time (the memo of a script window).
class IScriptMemo {
public:
    virtual ~IScriptMemo() = default;
    virtual void Clear() = 0;
    virtual void Add(const std::string& line) = 0;
};

// Whether a machine belongs to a host that still lives: windows a script made call
// their event handlers only then.
bool IsLiveScriptMachine(const script::Machine* machine);

// The output memo of the script routine Writeln, shared by every host: making a host
// clears it, setting a host's memo sets it.
IScriptMemo* ScriptOutputMemo();

class TSriptEngineCustom {
public:
    using TNotifyEvent = std::function<void(TSriptEngineCustom& sender)>;

    TSriptEngineCustom();
    ~TSriptEngineCustom();
    TSriptEngineCustom(const TSriptEngineCustom&) = delete;
    TSriptEngineCustom& operator=(const TSriptEngineCustom&) = delete;

    IScriptMemo* Memo() const { return FMemo; }
    void SetMemo(IScriptMemo* memo);

    // The objects scripts see as E, ElmList and ElmHolder; none is owned.
    TElement* CuElement = nullptr;
    const std::vector<TElement*>* FElmList = nullptr;
    TElementHolder* FelmObject = nullptr;

    // Called when an error position was recorded, after a debugging run, and when
    // the debugger paused on a line.
    TNotifyEvent OnEvent, OnAfterExecute, OnDebug;
    // The compiler's check of every routine header.
    script::VerifyProc OnVerifyProc;

    // The recorded position: character offset, column, row and file.
    std::uint32_t FerrorAt = 0;
    int Errx = 0, erry = 0;
    std::string ErrFile;

    // Compiles the lines as the main script named Filename (include files are looked
    // for beside it) and, for CompileAndRun, runs it. Nothing at all without lines.
    // True when every step asked for succeeded.
    bool RunScript(const StringList* Lines, TRunType RunType, const std::string& Filename);
    const std::vector<script::CompilerMessage>& Messages() const { return messages_; }
    // The run-time error of the last run or call, formatted; empty when none.
    std::string LastError() const;

    // The debugger. FLines and FFilename are the script it runs, set by the window that
    // drives it. RunScriptDebug while a debugging run is paused asks it to go on.
    const StringList* FLines = nullptr;
    std::string FFilename;
    TRunType FRunType = TRunType::Compile;
    bool FResume = false;
    void RunScriptDebug(TRunType ARunType);
    void StepInto();
    void StepOver();
    bool DebugRunning() const;
    // The value of a variable where the debugger paused; "Unknown Identifier" when
    // there is none of that name or nothing is paused.
    std::string GetScriptVarValue(const std::string& name) const;

    // A routine of the compiled script by name (any letter case): called with the
    // arguments (var arguments are written back), true when it ran without error.
    // Empty when nothing is compiled or the script has no such routine.
    using TScriptMethod = std::function<bool(std::vector<script::Value>& args, script::Value* result)>;
    TScriptMethod GetProcMethod(const std::string& name);

    // Host values handed to a routine: a board or element (of its class, nil for
    // none; the script does not own it), a new string list holding the lines, and
    // the lines a string list value holds (null for nil).
    script::Value ObjectValue(TKastroObject* object) const;
    script::Value StringListValue(std::vector<std::string> lines) const;
    static std::vector<std::string>* StringListLines(const script::Value& list);
    // A new integer array holding the values.
    static script::Value IntArrayValue(const std::vector<int>& values);
    // A host object of a registered class (nil when nothing is compiled or the class
    // is unknown); the script does not own it.
    script::Value HostObjectValue(const std::string& className, void* host) const;

private:
    // Lists the compiler's messages in the memo; the first error records its position.
    void ListMessages();
    void RecordRuntimeError(const script::Machine& machine);
    void BindVariables(script::Machine& machine) const;
    bool CompileForDebugging();
    void ExecuteDebug(int startMode);
    void Add(const std::string& line) const;
    void NewMachine(std::unique_ptr<script::Machine>& slot, std::shared_ptr<const script::Program> program);
    static void DropMachine(std::unique_ptr<script::Machine>& slot);

    IScriptMemo* FMemo = nullptr;
    std::shared_ptr<script::Registry> registry_;
    std::unique_ptr<script::Machine> machine_;
    std::unique_ptr<script::Machine> debugMachine_;
    std::vector<script::CompilerMessage> messages_;
};

// Resolves an include named in `including`: beside it (in the program folder when it
// has no folder), from the local file store when it holds the file, else from disk.
bool ResolveScriptInclude(const std::string& including, const std::string& name, std::string& resolved,
                          std::string& text);

} // namespace kastro
