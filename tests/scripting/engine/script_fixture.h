#pragma once
// Compiles and runs script text against a registry whose Writeln collects lines.
#include "scripting/engine/compiler.h"
#include "scripting/engine/machine.h"
#include "scripting/engine/registry.h"

#include <memory>
#include <string>
#include <vector>

namespace kastro::script::testing {

struct Outcome {
    bool compiled = false;
    bool ran = false;
    std::string output; // Writeln lines, each ending in "\n"
    std::vector<CompilerMessage> messages;
    RuntimeError error;
    std::string FirstError() const;
};

// A registry with Writeln bound to `output`.
std::unique_ptr<Registry> MakeRegistry(std::string& output);

Outcome RunScript(const std::string& text, const CompileOptions& options = {});
// Runs on a registry the caller prepared (Writeln must be declared by the caller if used).
Outcome RunScriptOn(Registry& registry, std::string& output, const std::string& text,
                    const CompileOptions& options = {});

std::string ReadTextFile(const std::string& path);

} // namespace kastro::script::testing
