/*
 * Keeps an element's event scripts as "name=script" lines and runs them on request. SetLines
 * reduces a list to one line per event in the order of Names, followed by lines of other names.
 * RunEvent finds the line by event number, checks the script's name and hands it to
 * ModelServices().RunScript. An element gets its manager at the first call of Events(), so the
 * free functions ask FindEvents first and treat a missing manager as one with the initial lines.
 */
#include "model/elementevents.h"

#include "foundation/log.h"
#include "foundation/stringlist.h"
#include "foundation/textcase.h"
#include "model/element.h"

#include <algorithm>
#include <array>

namespace kastro {

namespace {

struct EventNames {
    const char* name;
    const char* second;  // tried when a list has no line of the first name
};
// The place in this table is the event number that RunEvent and SetEvent take, so a new order
// would renumber the events. Where both names are equal, the event has no second name.
constexpr std::array<EventNames, 5> Names = {{
    {"OnChange", "Izmjena"}, {"OnInsert", "OnInsert"}, {"OnLoad", "OnLoad"}, {"OnSelect", "OnSelect"},
    {"OnGetPrice", "OnGetPrice"},
}};

// The event a line name belongs to under either of its names; -1 for a name of none.
int EventOfName(const std::string& name)
{
    for (std::size_t n = 0; n < Names.size(); ++n)
        if (SameTextUtf8(name, Names[n].name) || SameTextUtf8(name, Names[n].second))
            return int(n);
    return -1;
}

} // namespace

// Judges the text alone, without looking at the disk. Empty names, names starting with a separator
// and names with a colon, such as drive letters, are refused before the parts are walked.
bool IsScriptNameInsideScripts(const std::string& name)
{
    if (name.empty() || name[0] == '/' || name[0] == '\\' || name.find(':') != std::string::npos)
        return false;
    int depth = 0;
    std::size_t from = 0;
    // Equality is allowed, so a name ending in a separator gives one last empty part, which leaves
    // the depth as it is.
    while (from <= name.size()) {
        const std::size_t end = name.find_first_of("/\\", from);
        const std::string part = name.substr(from, end == std::string::npos ? std::string::npos : end - from);
        if (part == "..")
            --depth;
        else if (!part.empty() && part != ".")
            ++depth;
        // Tested after every part, so going back down later does not help: "a/../b" runs 1, 0, 1
        // and passes, while "a/../../b" reaches -1 and fails.
        if (depth < 0)
            return false;
        if (end == std::string::npos)
            break;
        from = end + 1;
    }
    return true;
}

std::vector<std::string> InitialEventLines()
{
    std::vector<std::string> lines;
    for (const EventNames& names : Names)
        lines.push_back(std::string(names.name) + "=");
    return lines;
}

TEventManager::TEventManager(TElement* parent) : Parent(parent), fLines(InitialEventLines()) {}

void TEventManager::SetLines(const std::vector<std::string>& lines)
{
    // The lines of each event, then of each other name in the order first met.
    std::vector<std::vector<std::string>> groups(Names.size());
    std::vector<std::string> otherNames;
    for (const std::string& line : lines) {
        const std::string name = NameOfLine(line);
        int group = EventOfName(name);
        if (group < 0) {
            const auto same = std::find_if(otherNames.begin(), otherNames.end(),
                                           [&](const std::string& other) { return SameTextUtf8(other, name); });
            // Groups of other names follow those of the events, so the second other name gets 5 +
            // 1 = 6. A new name gets the index just past the last group, which the lines below
            // then create; otherNames and groups have to grow together.
            group = int(Names.size() + std::size_t(same - otherNames.begin()));
            if (same == otherNames.end()) {
                otherNames.push_back(name);
                groups.emplace_back();
            }
        }
        groups[std::size_t(group)].push_back(line);
    }
    fLines.clear();
    for (std::size_t g = 0; g < groups.size(); ++g) {
        std::vector<std::string>& group = groups[g];
        // Only an event's group can be empty, because a group for another name is created together
        // with its first line. Names[g] is therefore within the table.
        if (group.empty()) {
            fLines.push_back(std::string(Names[g].name) + "=");
            continue;
        }
        // An event is looked up by its first name before its second.
        if (g < Names.size())
            std::stable_partition(group.begin(), group.end(),
                                  [&](const std::string& line) { return SameTextUtf8(NameOfLine(line), Names[g].name); });
        // The first line with a script wins, and without one simply the first. From "Izmjena=a",
        // "OnChange=" and "OnChange=b" the sorting puts the OnChange lines in front, "OnChange=b"
        // is kept and the other two are logged as dropped.
        auto kept = std::find_if(group.begin(), group.end(), [](const std::string& line) { return !ValueOfLine(line).empty(); });
        if (kept == group.end())
            kept = group.begin();
        fLines.push_back(*kept);
        for (auto line = group.begin(); line != group.end(); ++line)
            if (line != kept)
                LogNotice("Event line \"" + *line + "\" dropped, \"" + *kept + "\" kept" +
                          (Parent && !Parent->Naziv().empty() ? " (" + Parent->Naziv() + ")" : std::string()));
    }
}

void TEventManager::SetEvent(int number, const std::string& script)
{
    const int line = LineOf(number);
    // The line keeps the name it has, so a script stored under "Izmjena" stays there and LineOf
    // still finds it by the second name.
    if (line >= 0)
        fLines[std::size_t(line)] = NameOfLine(fLines[std::size_t(line)]) + "=" + script;
}

int TEventManager::IndexOfName(const std::string& name) const
{
    for (std::size_t i = 0; i < fLines.size(); ++i)
        if (SameTextUtf8(NameOfLine(fLines[i]), name))
            return int(i);
    return -1;
}

int TEventManager::LineOf(int number) const
{
    if (number < 0 || number >= int(Names.size()))
        return -1;
    const int index = IndexOfName(Names[std::size_t(number)].name);
    return index >= 0 ? index : IndexOfName(Names[std::size_t(number)].second);
}

void TEventManager::RunEvent(int number)
{
    // One flag covers all events of the element: a script whose work sets off another event of the
    // same element does not start a second script inside the first.
    if (running || (Parent && Parent->Loading))
        return;
    const int line = LineOf(number);
    if (line < 0 || !Parent)
        return;
    // A copy of the text, so it stays valid if the script changes the event lines while it runs.
    const std::string script = ValueOfLine(fLines[std::size_t(line)]);
    if (script.empty())
        return;
    // Element files arrive from libraries and links: a name must stay in the scripts folder.
    if (!IsScriptNameInsideScripts(script)) {
        LogWarning("Event script outside the scripts folder not run: " + script + " (" + Parent->getNamePath("/", 0) + ")");
        return;
    }
    const auto& run = ModelServices().RunScript;
    if (!run)
        return;
    running = true;
    try {
        run(*Parent, script);
    } catch (...) {
        // Without this reset, one failing script would leave the flag set and block every later
        // event of the element. The exception still goes on to the caller.
        running = false;
        throw;
    }
    running = false;
}

void TEventManager::RunEvent(const std::string& name)
{
    const int index = IndexOfName(name);
    // The line index serves as the event number, which works because SetLines puts the events
    // first, in the order of Names. A line of another name stands at 5 or higher, which LineOf
    // refuses, so nothing runs.
    if (index >= 0)
        RunEvent(index);
}

bool TEventManager::isEventAssigned(int number) const
{
    const int line = LineOf(number);
    return line >= 0 && !ValueOfLine(fLines[std::size_t(line)]).empty();
}

int TEventManager::isEventAssigned(const std::string& name) const
{
    const int index = IndexOfName(name);
    // Gives the line index, not a yes or no: 0 is a valid find, so callers must compare with -1.
    return index >= 0 && !ValueOfLine(fLines[std::size_t(index)]).empty() ? index : -1;
}

void RunEventOfElement(TElement& element, TElementEvent event)
{
    // Events never asked for hold the initial lines, which run nothing.
    if (element.FindEvents())
        element.Events().RunEvent(event);
}

void CopyEventsOfElement(const TElement& source, TElement& copy)
{
    // A source whose events were never asked for holds the initial lines.
    const TEventManager* events = source.FindEvents();
    // The initial lines are set even when the source has no manager, so scripts the target held
    // before do not survive a replacement.
    copy.Events().SetLines(events ? events->Lines() : InitialEventLines());
}

TEventManager& TElement::Events()
{
    // The manager gets this element as its parent, which it needs for running scripts and for the
    // names in its log lines.
    if (!fEvents)
        fEvents = std::make_shared<TEventManager>(this);
    return *fEvents;
}

} // namespace kastro
