#pragma once
// The script events of an element: five name=value lines whose values name script
// files in the scripts folder. Raising an event runs its script on the element.

#include "model/modelservices.h"

#include <string>
#include <vector>

namespace kastro {

class TElement;

using TEventTypes = TElementEvent;

// The lines of a new manager: each event's name with an empty value.
std::vector<std::string> InitialEventLines();

class TEventManager {
public:
    explicit TEventManager(TElement* parent);

    // Runs the event's script once: nothing while one of the element's events runs
    // or while the element is loading. Numbers outside the five events do nothing.
    void RunEvent(int number);
    void RunEvent(const std::string& name);
    bool isEventAssigned(int number) const;
    // The line of that name when it names a script, else -1.
    int isEventAssigned(const std::string& name) const;

    // One line per event, in the order of the event numbers, then any lines of
    // other names as they were given.
    const std::vector<std::string>& Lines() const { return fLines; }
    // Takes the lines of a stored or copied list. Where the list holds more than one
    // line of an event (under either of its names, or a name given twice), the first
    // that names a script is kept, else the first; each dropped line is logged. An
    // event without a line gets its empty one.
    void SetLines(const std::vector<std::string>& lines);
    // Sets the script of an event on its one line; numbers outside the five do nothing.
    void SetEvent(int number, const std::string& script);

    TElement* Parent;
    bool running = false;

private:
    std::vector<std::string> fLines;

    // The line of the event's name, else of its second name; -1 when neither.
    int LineOf(int number) const;
    int IndexOfName(const std::string& name) const;
};

// Whether a script name stays inside the scripts folder: relative, without a drive
// and never climbing out of it with "..".
bool IsScriptNameInsideScripts(const std::string& name);

} // namespace kastro
