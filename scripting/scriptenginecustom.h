#pragma once
// The script host as program code uses it: compiles a script (running its main block
// only when asked) with a header check on every routine, and calls a routine of the
// compiled script by name. Scripts see the current element and the boards handed to
// them as host objects of the classes the host registers.

#include "scripting/engine/compiler.h"
#include "scripting/engine/value.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TElement;
class TKastroObject;

namespace script {
class Machine;
class Registry;
} // namespace script

// What RunScript does with the script: compile it only, or also run its main block.
enum class TScriptRunMode { Compile, Run };

class TSriptEngineCustom {
public:
    TSriptEngineCustom();
    ~TSriptEngineCustom();
    TSriptEngineCustom(const TSriptEngineCustom&) = delete;
    TSriptEngineCustom& operator=(const TSriptEngineCustom&) = delete;

    // The compiler's procedure check: sees each routine's header; false with the
    // error text set fails the compile with that text.
    script::VerifyProc OnVerifyProc;
    // The element the script works on, and the list and object of the caller.
    TElement* CuElement = nullptr;
    std::vector<TKastroObject*>* FElmList = nullptr;
    TKastroObject* FelmObject = nullptr;

    // Compiles the text under the file's name (positions in messages name it); with
    // Run also binds and runs the main block. False when any step fails; the
    // messages tell why. A new call drops the previous script.
    bool RunScript(const std::string& text, TScriptRunMode mode, const std::string& fileName);
    const std::vector<script::CompilerMessage>& Messages() const { return messages_; }
    // The run-time error of the last call or run, formatted; empty when none.
    std::string LastError() const;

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
    // Where program code registers further classes for the scripts it compiles.
    script::Registry& HostRegistry() { return *registry_; }

private:
    std::unique_ptr<script::Registry> registry_;
    std::unique_ptr<script::Machine> machine_;
    std::vector<script::CompilerMessage> messages_;
};

} // namespace kastro
