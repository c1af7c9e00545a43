#include "shell/ui/scriptrunner.h"

#include "foundation/folders.h"
#include "foundation/log.h"
#include "foundation/stringlist.h"
#include "foundation/textfile.h"
#include "foundation/translator.h"
#include "foundation/useralerts.h"
#include "joints/macropath.h"
#include "model/modelservices.h"
#include "model/projectservices.h"
#include "projectfiles/webfile.h"
#include "scripting/engine/compiler.h"
#include "scripting/engine/machine.h"
#include "scripting/engine/registry.h"
#include "shell/programfolders.h"

#include <filesystem>
#include <optional>

namespace kastro {

namespace {

namespace fs = std::filesystem;

// The script's text: the store (which also tries the program folder and the name as
// it stands), else the file on disk.
bool ReadScript(const std::string& path, std::string& text)
{
    if (WebFileStore) {
        StringList lines;
        if (WebFileStore->LoadToStringlist(lines, path)) {
            text = lines.Text();
            return true;
        }
    }
    return fs::is_regular_file(path) && ReadTextFile(path, text);
}

// An include is looked for beside the including file (in the program folder when
// that has no folder); the store's copy wins over the disk's.
bool ReadInclude(const std::string& including, const std::string& name, std::string& resolved, std::string& text)
{
    const fs::path folder = fs::path(including).parent_path();
    resolved = (folder / name).string();
    if (folder.empty() && !fs::exists(resolved))
        resolved = ProgramFolder + name;
    if (WebFileStore && WebFileStore->isInStack(resolved)) {
        WebFileStore->LoadToString(resolved, text);
        return true;
    }
    return fs::is_regular_file(resolved) && ReadTextFile(resolved, text);
}

void Run(const std::string& path, const std::string& text)
{
    script::Registry registry;
    script::CompileOptions options;
    options.fileName = path;
    options.needFile = ReadInclude;
    const script::CompileResult compiled = script::Compile(registry, text, options);
    if (!compiled.Ok()) {
        std::string message = "Compile error \r\n";
        for (const script::CompilerMessage& m : compiled.messages)
            if (m.kind == script::MessageKind::Error)
                message += m.Format() + "\r\n";
        ShowMessage(message);
        return;
    }
    script::Machine machine(registry, compiled.program);
    if (!machine.Load() || !machine.Run())
        ShowMessage(machine.Error().Format());
}

void RunFile(const std::string& path)
{
    std::string text;
    if (!ReadScript(path, text)) {
        ShowMessage(TranslatePartName("Nema") + " " + path);
        return;
    }
    // A script's failure is its own: the caller goes on.
    try {
        Run(path, text);
    } catch (const std::exception& e) {
        LogError("Script " + path + ": " + e.what());
    }
}

} // namespace

void TScriptRunner::RunScriptHolder(TElementHolder* ElHolder, const std::string& ascript)
{
    if (ElHolder && !ascript.empty())
        RunFile(ascript);
}

void TScriptRunner::RunScript(TElement& /*element: not visible to scripts yet*/, const std::string& scriptName)
{
    // Event lines and hardware items come with element files from anywhere.
    if (const std::optional<std::string> path = PathInsideFolder(ScriptFolder, scriptName))
        RunFile(*path);
}

void RegisterScriptRunner()
{
    ModelServices().RunScript = TScriptRunner::RunScript;
    ProjectServices().RunScript = TScriptRunner::RunScript;
}

} // namespace kastro
