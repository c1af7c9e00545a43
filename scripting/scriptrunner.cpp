/*
 * Loads a script's lines, hands them to a fresh engine and runs them with an element or a holder
 * as context. The static entry points fill a local runner and call Run, which owns the engine for
 * the length of one run. RunScript first turns a name into a path inside the scripts folder and
 * then goes on as RunScript1. RunFunction goes its own way: it compiles one fixed script, looks up
 * a function and calls it. RegisterScriptRunner puts RunScript behind the model and project
 * service hooks.
 */
#include "scripting/scriptrunner.h"

#include "foundation/log.h"
#include "foundation/stringlist.h"
#include "foundation/translator.h"
#include "foundation/useralerts.h"
#include "joints/macropath.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/modelservices.h"
#include "model/projectservices.h"
#include "scripting/engine/datetime.h"
#include "scripting/engine/machine.h"
#include "scripting/scriptenginecustom.h"
#include "scripting/scripthostservices.h"

#include <filesystem>
#include <optional>
#include <stdexcept>

namespace kastro {

namespace {

// Gives an empty text while the host has set no hook. RunFunction appends its file name directly,
// so the folder has to end with a separator.
std::string ScriptsFolder()
{
    const auto& folder = ScriptHostServices().ScriptFolder;
    return folder ? folder() : std::string();
}

// The store (which also tries the program folder and the name as it stands), else
// the file on disk.
bool LoadScriptLines(const std::string& path, StringList& lines)
{
    const auto& load = ScriptHostServices().LoadToStringlist;
    // A store that answers with no lines counts as a miss, and the disk is tried next.
    if (load && load(lines, path) && lines.Count() > 0)
        return true;
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) && lines.LoadFromFile(path) && lines.Count() > 0;
}

} // namespace

// Defined here because the header only forward-declares the engine, and unique_ptr needs the whole
// type to delete it.
TScriptRunner::TScriptRunner() = default;
TScriptRunner::~TScriptRunner() = default;

void TScriptRunner::Run()
{
    StringList lines;
    if (!LoadScriptLines(fScriptFile, lines)) {
        // An empty script ends here too, since loading succeeds only with at least one line.
        ShowMessage(TranslatePartName("Nema") + " " + fScriptFile);
        return;
    }
    // A script's failure is its own: the caller goes on.
    try {
        fSriptEngine = std::make_unique<TSriptEngineCustom>();
        fSriptEngine->CuElement = E;
        fSriptEngine->FElmList = ElmList;
        fSriptEngine->FelmObject = ElmObject;
        fSriptEngine->RunScript(&lines, TRunType::CompileAndRun, fScriptFile);
    } catch (const std::exception& e) {
        LogError("Script " + fScriptFile + ": " + e.what());
    }
    // Reached after a normal run and after a caught exception, so the engine goes before the lines
    // it was given.
    fSriptEngine.reset();
}

void TScriptRunner::RunScript(TElement* ae, const std::string& ascript)
{
    if (!ae || ascript.empty())
        return;
    // Event lines, hardware items and menu entries come with element files from anywhere.
    if (const std::optional<std::string> path = PathInsideFolder(ScriptsFolder(), ascript))
        RunScript1(ae, *path);
}

void TScriptRunner::RunScript1(TElement* ae, const std::string& ascript)
{
    if (!ae || ascript.empty())
        return;
    TScriptRunner runner;
    runner.E = ae;
    runner.fScriptFile = ascript;
    runner.Run();
}

void TScriptRunner::RunScriptHolder(TElementHolder* ElHolder, const std::string& ascript)
{
    if (!ElHolder || ascript.empty())
        return;
    TScriptRunner runner;
    // The runner keeps only the address of the holder's list, so the holder must outlive the run.
    runner.ElmList = &ElHolder->Elements();
    runner.ElmObject = ElHolder;
    runner.fScriptFile = ascript;
    runner.Run();
}

void TScriptRunner::RunScript2(const std::vector<TElement*>*, const std::string&) {}

void TScriptRunner::RunCleanScript(const std::string&) {}

void TScriptRunner::RunFunction(TElement* ae, const std::string&)
{
    if (!ae)
        return;
    const std::string path = ScriptsFolder() + "TestFunction.kps";
    StringList lines;
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec))
        lines.LoadFromFile(path);
    TSriptEngineCustom engine;
    engine.OnVerifyProc = [](const std::string&, const script::Signature&, std::string&) { return true; };
    try {
        engine.RunScript(&lines, TRunType::Compile, path);
    } catch (const std::exception& e) {
        // A failed compile is only logged here; the lookup below then decides whether there is a
        // function to call.
        LogError("Script " + path + ": " + e.what());
    }
    const TSriptEngineCustom::TScriptMethod function = engine.GetProcMethod("TESTFUNCTION");
    if (!function)
        throw std::runtime_error("Unable to call TestFunction");
    std::vector<script::Value> args{engine.ObjectValue(ae),
                                    script::MakeStr(script::FormatDateTime("", script::NowDateTime()))};
    script::Value result;
    if (function(args, &result))
        ShowMessage("Result: " + std::to_string(std::int32_t(result.i)));
}

void RegisterScriptRunner()
{
    ModelServices().RunScript = [](TElement& element, const std::string& script) { TScriptRunner::RunScript(&element, script); };
    ProjectServices().RunScript = [](TElement& element, const std::string& script) {
        TScriptRunner::RunScript(&element, script);
    };
}

} // namespace kastro
