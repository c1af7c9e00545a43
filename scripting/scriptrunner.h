#pragma once
// Running a script file on an element or on the project: the entry point of element
// events, hardware item scripts, script menu entries and the project's offer and order
// scripts. Each operation makes one runner with a fresh host, runs and frees both.
// The script's text comes from the local file store when it holds it, else from disk;
// a missing script is shown as "Nema" with its path. Compile and run-time errors are
// shown by the host, and whatever escapes it is swallowed: the caller goes on.

#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TElement;
class TElementHolder;
class TSriptEngineCustom;

class TScriptRunner {
public:
    // The script of the scripts folder named `ascript` (relative to it, never leaving
    // it) with E = ae.
    static void RunScript(TElement* ae, const std::string& ascript);
    // The same with `ascript` as the full path.
    static void RunScript1(TElement* ae, const std::string& ascript);
    // The script at the full path with E none, ElmList the project's top elements and
    // ElmHolder the project.
    static void RunScriptHolder(TElementHolder* ElHolder, const std::string& ascript);
    // An element list or no context: these do nothing.
    static void RunScript2(const std::vector<TElement*>* EleList, const std::string& ascript);
    static void RunCleanScript(const std::string& ascript);
    // Test routine: compiles the scripts folder's "TestFunction.kps" and shows what
    // its function TestFunction(E, date and time text): Integer answers; raises
    // "Unable to call TestFunction" when the script has none.
    static void RunFunction(TElement* ae, const std::string& ascript);

    TElement* E = nullptr;
    const std::vector<TElement*>* ElmList = nullptr;
    TElementHolder* ElmObject = nullptr;
    std::string fScriptFile;
    std::unique_ptr<TSriptEngineCustom> fSriptEngine;

    TScriptRunner();
    ~TScriptRunner();

private:
    void Run();
};

// Element events and hardware item scripts run their scripts through the runner.
void RegisterScriptRunner();

} // namespace kastro
