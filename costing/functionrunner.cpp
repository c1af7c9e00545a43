/*
 * Compiles a script file once, looks up one function in it and calls that function with arguments
 * turned into script values. RunFunctionEngine has to run before RunFunction: it creates the
 * engine, whose compile-time callback leads to VerifyProc, and there the routine of the wanted
 * name is compared with the subclass's Header. getFunction then stores the method in aFunc, and
 * its answer becomes fRunnable. Whatever a script writes into a list or a var string is read back
 * from the argument array after the call.
 */
#include "costing/functionrunner.h"

#include "foundation/log.h"
#include "foundation/stringlist.h"
#include "foundation/textcase.h"
#include "foundation/useralerts.h"
#include "model/daska.h"

#include <filesystem>

namespace kastro {

namespace {

using script::TypeKind;

// "in" takes value and const parameters alike; "in and out" only var.
bool ParamMatches(const script::Param& p, const TScriptParamRule& rule)
{
    // An untyped parameter matches no rule.
    if (!p.type || p.type->kind != rule.kind)
        return false;
    // An out parameter counts as by reference just as var does, so a byRef rule accepts both.
    const bool byRef = p.mode == script::ParamMode::Var || p.mode == script::ParamMode::Out;
    if (byRef != rule.byRef)
        return false;
    if (rule.kind == TypeKind::String && p.type->ansi != rule.ansi)
        return false;
    // The kind alone is too wide for integers: only a signed four-byte one passes, so a Byte or an
    // unsigned type is refused.
    if (rule.kind == TypeKind::Int && (p.type->size != 4 || !p.type->isSigned))
        return false;
    return true;
}

// A failed call is logged and answered with true, the same answer a runner that is not runnable
// gives, so callers can't tell the two apart.
bool CallResult(const TSriptEngineCustom::TScriptMethod& f, std::vector<script::Value>& args, const std::string& name,
                const TSriptEngineCustom* engine)
{
    script::Value result;
    if (!f(args, &result)) {
        LogError("Script function " + name + ": " + (engine ? engine->LastError() : std::string()));
        return true;
    }
    return result.i != 0;
}

} // namespace

TfunctionRunner::TfunctionRunner(std::string fFuncName, std::string aScript)
    : fScriptFile(std::move(aScript)), fFuncName(std::move(fFuncName))
{
}

TfunctionRunner::~TfunctionRunner() = default;

void TfunctionRunner::RunFunctionEngine(TElement* fE, std::vector<TKastroObject*>*, TKastroObject*)
{
    // An existing engine means the compile was already tried, successfully or not. A missing file
    // returns before the engine is created, which is why only that case is tried again.
    if (fEngine)
        return;
    StringList lines;
    std::error_code ec;
    // With the error_code overload a failed file query gives false instead of throwing, and so
    // ends in the same message.
    if (!std::filesystem::is_regular_file(fScriptFile, ec) || !lines.LoadFromFile(fScriptFile)) {
        ShowMessage("Missing\r\n" + fScriptFile);
        return;
    }
    fEngine = std::make_unique<TSriptEngineCustom>();
    // Must be set before RunScript, which triggers the check. Capturing this is sound because the
    // runner owns the engine and can't be copied.
    fEngine->OnVerifyProc = [this](const std::string& name, const script::Signature& sig, std::string& error) {
        return VerifyProc(name, sig, error);
    };
    fEngine->CuElement = fE;
    fEngine->FElmList = nullptr;
    fEngine->FelmObject = nullptr;
    // The engine stays whatever happens, so a broken script is not compiled again.
    try {
        if (fEngine->RunScript(&lines, TRunType::Compile, fScriptFile))
            fRunnable = getFunction();
        else
            for (const script::CompilerMessage& m : fEngine->Messages())
                if (m.kind == script::MessageKind::Error)
                    LogError(m.Format());
    } catch (const std::exception& e) {
        LogError("Script " + fScriptFile + ": " + e.what());
        fRunnable = false;
    }
}

bool TfunctionRunner::VerifyProc(const std::string& name, const script::Signature& sig, std::string& error)
{
    // Other routines pass unchecked, so a script may hold helpers with any header.
    if (UpperUtf8(name) != UpperUtf8(fFuncName))
        return true;
    const std::vector<TScriptParamRule> rules = Header();
    // The size comparison comes first, so the loop can index sig.params by the rule count. A
    // procedure has no result and fails here.
    bool same = sig.result && sig.result->kind == TypeKind::Bool && sig.params.size() == rules.size();
    for (std::size_t k = 0; same && k < rules.size(); ++k)
        same = ParamMatches(sig.params[k], rules[k]);
    if (!same)
        error = "Function header for " + fFuncName + " does not match.";
    return same;
}

bool TfunctionRunner::getFunction()
{
    aFunc = fEngine ? fEngine->GetProcMethod(UpperUtf8(fFuncName)) : nullptr;
    if (!aFunc) {
        ShowMessage("Function " + fFuncName + " not found !!!");
        return false;
    }
    return true;
}

std::vector<TScriptParamRule> TUseDaskaFunction::Header() const
{
    return {{TypeKind::Class}};
}

bool TUseDaskaFunction::RunFunction(Tdaska& Fd)
{
    // This test also protects the next step: the engine pointer is null until a script file has
    // been loaded.
    if (!isRunnable())
        return true;
    std::vector<script::Value> args{SriptEngine()->ObjectValue(&Fd)};
    return CallResult(aFunc, args, FuncName(), SriptEngine());
}

std::vector<TScriptParamRule> TUtrosenoExportFunction::Header() const
{
    return {{TypeKind::Class}, {TypeKind::OpenArray}, {TypeKind::Class}, {TypeKind::String, false, true}, {TypeKind::Int}};
}

bool TUtrosenoExportFunction::RunFunction(StringList& Slist, const std::vector<int>& ViewOrder, int Param2,
                                          const std::string& Filename, const StringList& Delimiters)
{
    if (!isRunnable())
        return true;
    TSriptEngineCustom& engine = *SriptEngine();
    // The order is that of Header, not of this method's parameters: Delimiters come third and
    // Param2 last. Change both together.
    std::vector<script::Value> args{engine.StringListValue(Slist.Lines()), TSriptEngineCustom::IntArrayValue(ViewOrder),
                                    engine.StringListValue(Delimiters.Lines()), script::MakeStr(Filename),
                                    script::Value::Int(Param2)};
    const bool result = CallResult(aFunc, args, FuncName(), &engine);
    // Runs after a failed call too, so lines changed before the error still reach Slist.
    if (const std::vector<std::string>* lines = TSriptEngineCustom::StringListLines(args[0]))
        Slist.SetLines(*lines);
    return result;
}

std::vector<TScriptParamRule> TExtractDaskaDataFunction::Header() const
{
    return {{TypeKind::Class}, {TypeKind::String, true, false}};
}

bool TExtractDaskaDataFunction::RunFunction(TKastroObject* Fd, std::string& aData)
{
    if (!isRunnable())
        return true;
    std::vector<script::Value> args{SriptEngine()->ObjectValue(Fd), script::MakeStr(aData)};
    const bool result = CallResult(aFunc, args, FuncName(), SriptEngine());
    // The var argument lives in args, so aData gets its new text only through this copy.
    aData = script::StrOf(args[1]);
    return result;
}

} // namespace kastro
