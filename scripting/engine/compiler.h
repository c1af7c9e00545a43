#pragma once
// Compiles script text to a Program: resolves every name against the program's
// own declarations and the registry before anything runs.
#include "scripting/engine/bytecode.h"
#include "scripting/engine/lexer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kastro::script {

class Registry;

// Sees each routine's header (name, result, parameter kinds and types) as it is
// declared; returning false with `error` set fails the compile with that text.
using VerifyProc = std::function<bool(const std::string& name, const Signature& sig, std::string& error)>;

struct CompileOptions {
    std::string fileName = "main";
    NeedFile needFile;
    VerifyProc verifyProc;
    int maxNesting = 1000; // deepest expression or statement nesting accepted
};

struct CompileResult {
    std::shared_ptr<Program> program; // null when compiling failed
    std::vector<CompilerMessage> messages;
    bool Ok() const { return program != nullptr; }
};

CompileResult Compile(Registry& registry, const std::string& text, const CompileOptions& options);

// Declaration texts of the registry: a routine or method header, and a type.
// Both return false (nullptr) when the text names an unknown type or does not parse.
bool ParseHeaderText(Registry& registry, const std::string& text, std::string& name,
                     std::shared_ptr<Signature>& sig);
const Type* ParseTypeText(Registry& registry, const std::string& name, const std::string& text);

} // namespace kastro::script
