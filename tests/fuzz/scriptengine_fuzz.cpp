// libFuzzer target for the script engine: any text must compile or fail with
// messages, and whatever compiles must load and run to an end or a clean error
// within a step budget, without touching memory it does not own.
// Run with tests/fuzz/run.sh 300 scriptengine (clang, AddressSanitizer).
#include "scripting/engine/compiler.h"
#include "scripting/engine/machine.h"
#include "scripting/engine/registry.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace kastro::script;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Registry* registry = [] {
        auto* r = new Registry;
        r->AddRoutine("procedure Writeln(s: string);", [](NativeCall&) {});
        return r;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    CompileOptions options;
    options.maxNesting = 200;
    // One include file that holds the input itself, so include cycles are reached too.
    options.needFile = [&text](const std::string&, const std::string& name, std::string& resolved, std::string& out) {
        if (name != "self.inc")
            return false;
        resolved = name;
        out = text;
        return true;
    };
    const CompileResult compiled = Compile(*registry, text, options);
    if (!compiled.Ok())
        return 0;
    Machine machine(*registry, compiled.program);
    machine.SetStepBudget(200000);
    machine.SetMaxFrames(200);
    if (machine.Load())
        machine.Run();
    return 0;
}
