/*
 * Compiles script text, loads it into a new Machine and runs it, gathering messages, Writeln lines
 * and the last error into one Outcome for the tests to check.
 */
#include "script_fixture.h"

#include <fstream>
#include <sstream>

namespace kastro::script::testing {

std::string Outcome::FirstError() const
{
    for (const CompilerMessage& m : messages)
        if (m.kind == MessageKind::Error)
            return m.text;
    return {};
}

std::unique_ptr<Registry> MakeRegistry(std::string& output)
{
    auto registry = std::make_unique<Registry>();
    // The lambda keeps a reference to output, so the string must outlive the registry.
    registry->AddRoutine("procedure Writeln(s: string);", [&output](NativeCall& c) { output += c.Str(0) + "\n"; });
    return registry;
}

Outcome RunScriptOn(Registry& registry, std::string& output, const std::string& text, const CompileOptions& options)
{
    Outcome out;
    CompileResult compiled = Compile(registry, text, options);
    out.messages = compiled.messages;
    out.compiled = compiled.Ok();
    if (out.compiled) {
        Machine machine(registry, compiled.program);
        // Run is skipped when Load fails, and error then holds the reason from Load.
        out.ran = machine.Load() && machine.Run();
        out.error = machine.Error();
    }
    // Copies the whole string, so text already in it from an earlier run is included.
    out.output = output;
    return out;
}

Outcome RunScript(const std::string& text, const CompileOptions& options)
{
    std::string output;
    auto registry = MakeRegistry(output);
    return RunScriptOn(*registry, output, text, options);
}

std::string ReadTextFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace kastro::script::testing
