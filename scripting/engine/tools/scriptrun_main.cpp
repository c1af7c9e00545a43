// scriptrun: compiles and runs one script file from the command line, for tests and
// for checking scripts by hand. Writeln goes to standard output, compiler and
// run-time messages to standard error.
//   scriptrun [--budget STEPS] [--compile-only] FILE
// Exit codes: 0 success, 1 compile errors, 2 refused at load or run-time error,
// 3 usage or unreadable file.
#include "scripting/engine/compiler.h"
#include "scripting/engine/machine.h"
#include "scripting/engine/registry.h"

#include "foundation/textfile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

using namespace kastro::script;

namespace {

bool ReadFile(const std::string& path, std::string& text)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, n);
    std::fclose(f);
    return true;
}

int Usage()
{
    std::cerr << "usage: scriptrun [--budget STEPS] [--compile-only] FILE\n";
    return 3;
}

} // namespace

int main(int argc, char** argv)
{
    std::uint64_t budget = 0;
    bool compileOnly = false;
    std::string file;
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        if (arg == "--budget" && k + 1 < argc)
            budget = std::strtoull(argv[++k], nullptr, 10);
        else if (arg == "--compile-only")
            compileOnly = true;
        else if (!arg.empty() && arg[0] == '-')
            return Usage();
        else
            file = arg;
    }
    if (file.empty())
        return Usage();
    std::string text;
    if (!ReadFile(file, text)) {
        std::cerr << "Cannot read " << file << "\n";
        return 3;
    }
    Registry registry;
    registry.AddRoutine("procedure Writeln(s: string);", [](NativeCall& c) {
        std::fwrite(c.Str(0).data(), 1, c.Str(0).size(), stdout);
        std::fputc('\n', stdout);
    });
    CompileOptions options;
    options.fileName = file;
    options.needFile = [](const std::string& including, const std::string& name, std::string& resolved, std::string& out) {
        const std::filesystem::path base = std::filesystem::path(including).parent_path();
        resolved = (base / name).string();
        return ReadFile(resolved, out);
    };
    const CompileResult compiled = Compile(registry, text, options);
    for (const CompilerMessage& m : compiled.messages)
        std::cerr << m.Format() << "\n";
    if (!compiled.Ok())
        return 1;
    if (compileOnly)
        return 0;
    Machine machine(registry, compiled.program);
    machine.SetStepBudget(budget);
    if (!machine.Load() || !machine.Run()) {
        std::fflush(stdout);
        std::cerr << "Runtime error: " << machine.Error().Format() << "\n";
        return 2;
    }
    return 0;
}
