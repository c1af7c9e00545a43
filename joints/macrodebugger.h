#pragma once
// The joint-macro debugger: evaluates every value line of a macro against one
// connection (touch) of the macro's joint and keeps, per editor line, the value text
// or a mark for a line that cannot be computed. The editor's lines come through a
// callback, so the evaluation runs without any window.

#include "joints/macrotokenizer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TMakro;
class Tspoj;

enum TDebugerStatus { dsActive = 1, dsRunning = 2, dsError = 4 };
using TDebugerStatusInfo = int;
enum TDebuggerLineInfo { dlCurrentLine = 1, dlBreakpointLine = 2, dlExecutableLine = 4 };
using TDebuggerLineInfos = int;

class TMacroDebugger {
public:
    using TLinesSource = std::function<std::vector<std::string>()>;
    using TBreakpointChange = std::function<void(int line)>;
    using TExceptionEvent = std::function<void(const std::string& message, int line, int row)>;

    // lines gives the editor's text, one string per line (lines counted from 1).
    explicit TMacroDebugger(TLinesSource lines);
    ~TMacroDebugger();
    TMacroDebugger(const TMacroDebugger&) = delete;
    TMacroDebugger& operator=(const TMacroDebugger&) = delete;

    void SetMakro(TMakro* makro) { FMakro = makro; }
    TMakro* Makro() const { return FMakro; }

    bool Active() const { return FDebugerStatusInfo & dsActive; }
    void SetActive(bool on);
    TDebugerStatusInfo DebugerStatus() const { return FDebugerStatusInfo; }

    // The value text of the line; empty when the run gave none.
    std::string GetLIneValue(int line) const;

    void ClearAllBreakpoints();
    bool HasBreakpoints() const { return !fBreakpoints.empty(); }
    bool IsBreakpointLine(int line) const;
    void ToggleBreakpoint(int line);
    // The line's first token is an object, X or Y word.
    bool IsExecutableLine(int line);
    TDebuggerLineInfos GetLineInfos(int line);

    int CurrentLine() const { return fCurrentLine; }
    void SetCurrentLine(int line);

    // 0-based indexes of the section header lines of the text.
    void SetSegmentList();
    const std::vector<int>& Segments() const { return fSegments; }

    const std::string& Obj1Name() const { return fFirstName; }
    const std::string& Obj2Name() const { return FsecondName; }
    int ConnectionCount() const { return fConnectCount; }
    int ConnectionIndex() const { return fCurrentConnectIndex; }
    void SetConnectionIndex(int index) { fCurrentConnectIndex = index; }

    void SetOnBreakpointChange(TBreakpointChange e) { fOnBreakpointChange = std::move(e); }
    void SetOnExceptionEvent(TExceptionEvent e) { FOnExceptionEvent = std::move(e); }
    void SetOnCurrentLineChange(std::function<void()> e) { fOnCurrentLineChange = std::move(e); }

    // Evaluates the macro when active and not already running.
    void Run();

    TSynKMacroSyn& Highlighter() { return highlighter_; }

private:
    struct Result {
        int line; // 0 separates sections
        std::string text;
    };
    void RunSections(const std::vector<std::string>& text);
    void Message(const std::string& message, int line);

    TLinesSource Edit;
    std::vector<int> fBreakpoints;
    std::vector<int> fSegments;
    int fCurrentLine = -1;
    TBreakpointChange fOnBreakpointChange;
    TExceptionEvent FOnExceptionEvent;
    std::function<void()> fOnCurrentLineChange;
    TDebugerStatusInfo FDebugerStatusInfo = 0;
    std::string fFirstName;
    std::string FsecondName;
    int fConnectCount = 0;
    int fCurrentConnectIndex = 0;
    TMakro* FMakro = nullptr;
    std::vector<Result> Fresults;
    TSynKMacroSyn highlighter_;
};

} // namespace kastro
