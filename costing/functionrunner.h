#pragma once
// Resident script functions: one named function of a script file, compiled once and
// then called from program code like a callback the user wrote. Each subclass knows
// its function's header, checks it while the script compiles and calls the function
// with its arguments. A runner whose script is missing or broken is not runnable and
// answers true, so it never blocks its caller.

#include "scripting/scriptenginecustom.h"

#include <memory>
#include <string>
#include <vector>

namespace kastro {

class StringList;
class TElement;
class TKastroObject;
class Tdaska;

// One parameter of a checked header: its kind, whether it is passed by reference
// (var) and, for strings, whether it is an ANSI string.
struct TScriptParamRule {
    script::TypeKind kind;
    bool byRef = false;
    bool ansi = false;
};

class TfunctionRunner {
public:
    TfunctionRunner(std::string fFuncName, std::string aScript);
    virtual ~TfunctionRunner();
    TfunctionRunner(const TfunctionRunner&) = delete;
    TfunctionRunner& operator=(const TfunctionRunner&) = delete;

    // Compiles the script on the first call that finds its file; later calls do
    // nothing. A missing file shows "Missing" with the path, and the next call tries
    // again.
    void RunFunctionEngine(TElement* fE, std::vector<TKastroObject*>* fElmList = nullptr,
                           TKastroObject* fElmObject = nullptr);

    const std::string& ScriptFile() const { return fScriptFile; }
    const std::string& FuncName() const { return fFuncName; }
    TSriptEngineCustom* SriptEngine() const { return fEngine.get(); }
    bool isRunnable() const { return fRunnable; }

protected:
    // The compiler's check of each routine: only the function of this runner's name
    // (letter case ignored) is checked, and its header must match exactly.
    virtual bool VerifyProc(const std::string& name, const script::Signature& sig, std::string& error);
    // Looks the function up in the compiled script; shows "not found" without one.
    virtual bool getFunction();
    // The header the function must have: a Boolean result and these parameters.
    virtual std::vector<TScriptParamRule> Header() const = 0;

    TSriptEngineCustom::TScriptMethod aFunc;

private:
    std::string fScriptFile;
    std::string fFuncName;
    std::unique_ptr<TSriptEngineCustom> fEngine;
    bool fRunnable = false;
};

// The board filter of the take-off: function (Param1: Tdaska): Boolean.
class TUseDaskaFunction : public TfunctionRunner {
public:
    using TfunctionRunner::TfunctionRunner;
    // The function's answer for the board; true when not runnable or when the call
    // fails.
    bool RunFunction(Tdaska& Fd);

protected:
    std::vector<TScriptParamRule> Header() const override;
};

// The part-list export: function (Param1: TStringList; ViewOrder: array of Integer;
// Delimiters: TStringList; Filename: AnsiString; Param2: Integer): Boolean.
class TUtrosenoExportFunction : public TfunctionRunner {
public:
    using TfunctionRunner::TfunctionRunner;
    // Lines the script changes in Slist come back into it.
    bool RunFunction(StringList& Slist, const std::vector<int>& ViewOrder, int Param2, const std::string& Filename,
                     const StringList& Delimiters);

protected:
    std::vector<TScriptParamRule> Header() const override;
};

// The part-list extractor: function (Param1: TObject; var aData: string): Boolean.
class TExtractDaskaDataFunction : public TfunctionRunner {
public:
    using TfunctionRunner::TfunctionRunner;
    bool RunFunction(TKastroObject* Fd, std::string& aData);

protected:
    std::vector<TScriptParamRule> Header() const override;
};

} // namespace kastro
