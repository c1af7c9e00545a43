#include "model/elementevents.h"

#include "foundation/log.h"
#include "foundation/stringlist.h"
#include "foundation/textcase.h"
#include "model/element.h"

#include <array>

namespace kastro {

namespace {

struct EventNames {
    const char* name;
    const char* second;  // tried when a list has no line of the first name
};
constexpr std::array<EventNames, 5> Names = {{
    {"OnChange", "Izmjena"}, {"OnInsert", "OnInsert"}, {"OnLoad", "OnLoad"}, {"OnSelect", "OnSelect"},
    {"OnGetPrice", "OnGetPrice"},
}};

} // namespace

bool IsScriptNameInsideScripts(const std::string& name)
{
    if (name.empty() || name[0] == '/' || name[0] == '\\' || name.find(':') != std::string::npos)
        return false;
    int depth = 0;
    std::size_t from = 0;
    while (from <= name.size()) {
        const std::size_t end = name.find_first_of("/\\", from);
        const std::string part = name.substr(from, end == std::string::npos ? std::string::npos : end - from);
        if (part == "..")
            --depth;
        else if (!part.empty() && part != ".")
            ++depth;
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

TEventManager::TEventManager(TElement* parent) : Lines(InitialEventLines()), Parent(parent) {}

int TEventManager::IndexOfName(const std::string& name) const
{
    for (std::size_t i = 0; i < Lines.size(); ++i)
        if (SameTextUtf8(NameOfLine(Lines[i]), name))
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
    if (running || (Parent && Parent->Loading))
        return;
    const int line = LineOf(number);
    if (line < 0 || !Parent)
        return;
    const std::string script = ValueOfLine(Lines[std::size_t(line)]);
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
        running = false;
        throw;
    }
    running = false;
}

void TEventManager::RunEvent(const std::string& name)
{
    const int index = IndexOfName(name);
    if (index >= 0)
        RunEvent(index);
}

bool TEventManager::isEventAssigned(int number) const
{
    const int line = LineOf(number);
    return line >= 0 && !ValueOfLine(Lines[std::size_t(line)]).empty();
}

int TEventManager::isEventAssigned(const std::string& name) const
{
    const int index = IndexOfName(name);
    return index >= 0 && !ValueOfLine(Lines[std::size_t(index)]).empty() ? index : -1;
}

void RunEventOfElement(TElement& element, TElementEvent event)
{
    element.Events().RunEvent(event);
}

void CopyEventsOfElement(const TElement& source, TElement& copy)
{
    // A source whose events were never asked for holds the initial lines.
    const TEventManager* events = source.FindEvents();
    copy.Events().Lines = events ? events->Lines : InitialEventLines();
}

TEventManager& TElement::Events()
{
    if (!fEvents)
        fEvents = std::make_shared<TEventManager>(this);
    return *fEvents;
}

} // namespace kastro
