/*
 * Evaluates the lines of a macro being edited and keeps a value or an error mark for each, for an
 * editor to show beside the text. Run prepares the macro's joint for one connection, then
 * RunSections evaluates the parsed variables and matches each to its line in the current text.
 * Values go to the results that GetLIneValue reads, and failures become breakpoints and messages.
 * The debugger must be active and have a macro with sections, or Run evaluates nothing. Line
 * numbers start at 1 throughout; 0 stands for no line.
 */
#include "joints/macrodebugger.h"

#include "joints/jointrun.h"
#include "joints/macroeditortext.h"
#include "joints/makro.h"
#include "joints/section.h"
#include "joints/sectionholder.h"
#include "joints/spoj.h"

#include "model/element.h"

#include "foundation/expressionparser.h"
#include "foundation/stringlist.h"
#include "foundation/textcase.h"

#include <algorithm>
#include <exception>

namespace kastro {
namespace {

// Lines that get no value: the group name, a nested macro's name, hardware codes and
// comments.
bool SkippedLine(const std::string& line)
{
    // The PS and slash tests match prefixes, so "ps1" and "//note" are both skipped.
    const std::string name = UpperUtf8(NameOfLine(line));
    return name == "GN" || name == "NAME" || name.rfind("PS", 0) == 0 || name.rfind('/', 0) == 0;
}

// Both parser switches on for one evaluation and back to what they were after it, so
// the program's own choice survives the debugger.
class DebugParserSwitches {
public:
    // The old values are taken in the initializer list, before the body overwrites the switches.
    DebugParserSwitches() : unknown_(UnknownNameIsError), collect_(CollectParseErrors)
    {
        UnknownNameIsError = true;
        CollectParseErrors = true;
    }
    ~DebugParserSwitches()
    {
        UnknownNameIsError = unknown_;
        CollectParseErrors = collect_;
    }

private:
    bool unknown_, collect_;
};

// The joint's objects and touch list for one run, as the joint run sets them (a
// one-sided joint gets its partner), put back whatever happens.
class JointRunScope {
public:
    explicit JointRunScope(Tspoj* joint) : joint_(joint)
    {
        if (!joint_)
            return;
        auto* cabinet = dynamic_cast<TElement*>(joint_->Parent());
        // A partner is sought only when the joint's parent is an element; RunPlaneWork is called
        // either way and may get none.
        if (cabinet)
            ResolveOneSidedJoint(*joint_, *cabinet);
        joint_->RunPlaneWork(cabinet);
    }
    ~JointRunScope()
    {
        if (!joint_)
            return;
        // Undone in reverse order: the touch list goes while the run's objects are still in their
        // slots.
        joint_->KillPlaneWork();
        joint_->RestoreObjects();
    }

private:
    Tspoj* joint_;
};

} // namespace

TMacroDebugger::TMacroDebugger(TLinesSource lines) : Edit(std::move(lines))
{
    ConfigureForMacroEditor(highlighter_);
}

TMacroDebugger::~TMacroDebugger() = default;

void TMacroDebugger::SetActive(bool on)
{
    FDebugerStatusInfo = on ? (FDebugerStatusInfo | dsActive) : (FDebugerStatusInfo & ~dsActive);
}

std::string TMacroDebugger::GetLIneValue(int line) const
{
    std::string value;
    for (const Result& r : Fresults) {
        if (r.line > line)
            break;
        if (r.line == line)
            value = r.text;
    }
    return value;
}

void TMacroDebugger::ClearAllBreakpoints()
{
    if (fBreakpoints.empty())
        return;
    fBreakpoints.clear();
    // Here -1 tells the listener that no single line is meant.
    if (fOnBreakpointChange)
        fOnBreakpointChange(-1);
}

bool TMacroDebugger::IsBreakpointLine(int line) const
{
    // The binary search relies on ToggleBreakpoint inserting at the sorted place.
    return line >= 1 && std::binary_search(fBreakpoints.begin(), fBreakpoints.end(), line);
}

void TMacroDebugger::ToggleBreakpoint(int line)
{
    if (line < 1)
        return;
    const auto at = std::lower_bound(fBreakpoints.begin(), fBreakpoints.end(), line);
    if (at != fBreakpoints.end() && *at == line)
        fBreakpoints.erase(at);
    else
        fBreakpoints.insert(at, line);
    if (fOnBreakpointChange)
        fOnBreakpointChange(line);
}

bool TMacroDebugger::IsExecutableLine(int line)
{
    if (line < 1)
        return false;
    const std::vector<std::string> text = Edit();
    if (line > int(text.size()))
        return false;
    // The line is judged alone, without a range carried over from lines before it, and only by the
    // token current right after SetLine.
    highlighter_.ResetRange();
    highlighter_.SetLine(text[line - 1]);
    const TtkTokenKind kind = highlighter_.GetTokenID();
    return kind == TkObj || kind == TkX || kind == Tky;
}

TDebuggerLineInfos TMacroDebugger::GetLineInfos(int line)
{
    if (line < 1)
        return 0;
    TDebuggerLineInfos infos = 0;
    if (line == fCurrentLine)
        infos |= dlCurrentLine;
    if (IsBreakpointLine(line))
        infos |= dlBreakpointLine;
    if (IsExecutableLine(line))
        infos |= dlExecutableLine;
    return infos;
}

void TMacroDebugger::SetCurrentLine(int line)
{
    if (line == fCurrentLine)
        return;
    fCurrentLine = line;
    if (fOnCurrentLineChange)
        fOnCurrentLineChange();
}

void TMacroDebugger::SetSegmentList()
{
    fSegments.clear();
    for (const MacroSectionHeader& header : SectionHeaders(Edit()))
        fSegments.push_back(header.line);
}

void TMacroDebugger::Message(const std::string& message, int line)
{
    if (FOnExceptionEvent)
        FOnExceptionEvent(message, line, 0);
}

void TMacroDebugger::Run()
{
    // The running flag also stops a second Run started from one of the events raised during the
    // first.
    if (!Active() || (FDebugerStatusInfo & dsRunning))
        return;
    FDebugerStatusInfo &= ~dsError;
    fConnectCount = 0;
    Fresults.clear();
    // Emptied without the change event. After the run the set holds the lines whose evaluation
    // failed.
    fBreakpoints.clear();
    if (!FMakro || !FMakro->Sections())
        return;
    FDebugerStatusInfo |= dsRunning;
    try {
        Tspoj* joint = FMakro->Spoj();
        // Lives inside the try block, so after an exception in the run the joint is put back
        // before the handler below reports it.
        JointRunScope scope(joint);
        if (joint) {
            fConnectCount = joint->ConnectionCount();
            // The chosen connection may be gone since the last run: index 3 with two connections
            // falls back to 0.
            if (fCurrentConnectIndex >= fConnectCount)
                fCurrentConnectIndex = 0;
            joint->SetConnectionIndex(fCurrentConnectIndex);
            fFirstName = joint->getFirstName();
            FsecondName = joint->getSecondName();
        } else {
            fCurrentConnectIndex = 0;
            fFirstName = FsecondName = "NoName";
        }
        RunSections(Edit());
    } catch (const std::exception& e) {
        FDebugerStatusInfo |= dsError;
        Message(e.what(), 0);
    }
    FDebugerStatusInfo &= ~dsRunning;
}

void TMacroDebugger::RunSections(const std::vector<std::string>& text)
{
    // Compared as the parse keeps them, so that "A = 1" in the text is the line A=1.
    std::vector<std::string> upperText;
    // One entry per text line, blank ones included, so that an index plus 1 is the line number.
    upperText.reserve(text.size());
    for (const std::string& line : text)
        upperText.push_back(UpperUtf8(MacroIniLine(line)));

    TsectionHolder& holder = *FMakro->Sections();
    int counter = 0;
    for (int s = 0; s < holder.Count(); ++s) {
        Tvarijable& vars = holder.Section(s)->Varijable();
        ++counter;
        Fresults.push_back({0, {}});
        for (const std::string& varLine : vars.Lines) {
            if (SkippedLine(varLine))
                continue;
            const std::string wanted = UpperUtf8(MacroIniLine(varLine));
            const auto found = std::find(upperText.begin() + std::min<size_t>(counter, upperText.size()),
                                         upperText.end(), wanted);
            // A line the text no longer holds (edited since the parse) gets nothing.
            if (found == upperText.end())
                continue;
            const int line = int(found - upperText.begin()) + 1;
            std::string value;
            try {
                // The switches live only for this one evaluation and are back before a handler or
                // listener runs.
                DebugParserSwitches switches;
                value = vars.ParseVarAsString(ValueOfLine(varLine));
            } catch (const std::exception& e) {
                Message(e.what(), line);
                value = "err";
            }
            // A collected error need not make the value "err", so a line can have both a message
            // and a result. The text is cleared so that it is not reported again for a later line.
            if (!vars.flastError.empty()) {
                Message(vars.flastError, line);
                vars.flastError.clear();
            }
            // Run emptied the set and each line is matched at most once, so this toggle sets the
            // mark.
            if (value == "err")
                ToggleBreakpoint(line);
            else
                Fresults.push_back({line, value});
            // Moves on after a failure too, so the next variable is searched for below this line.
            counter = line;
        }
    }
}

} // namespace kastro
