#pragma once
// What the script-driven G-code generator needs of the script host: compile a
// script under its file name, and call one of its procedures with the generator.
// The script host registers the factory at start-up; without it no script runs.

#include <functional>
#include <memory>
#include <string>

namespace kastro {

class TGeneral_Generator;

class INcScriptHost {
public:
    virtual ~INcScriptHost() = default;
    // Compiles without running the main block; false when it does not compile (the
    // host reports the errors itself).
    virtual bool Compile(const std::string& text, const std::string& fileName) = 0;
    // The compiled script has a procedure of that name (any letter case).
    virtual bool HasProc(const std::string& name) const = 0;
    // Calls the procedure with the generator as its one argument; a run-time error of
    // the script throws std::runtime_error with its text.
    virtual void Call(const std::string& name, TGeneral_Generator& generator) = 0;
};

using TNcScriptHostFactory = std::function<std::unique_ptr<INcScriptHost>()>;
void SetNcScriptHostFactory(TNcScriptHostFactory factory);
// None before the script host registered its factory.
std::unique_ptr<INcScriptHost> CreateNcScriptHost();

} // namespace kastro
