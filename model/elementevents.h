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

    // The lines, in the order of the event numbers in a new manager.
    std::vector<std::string> Lines;
    TElement* Parent;
    bool running = false;

private:
    // The line of the event's name, else of its second name; -1 when neither.
    int LineOf(int number) const;
    int IndexOfName(const std::string& name) const;
};

// Whether a script name stays inside the scripts folder: relative, without a drive
// and never climbing out of it with "..".
bool IsScriptNameInsideScripts(const std::string& name);

} // namespace kastro
