#pragma once
// What the script host needs of the layers above it, filled at start-up: the local
// web file store, the scripts folder, the element-file loader and the window message
// pump the debugger keeps alive while it is paused. An empty entry means the program
// has none (no store, no pump).

#include "foundation/shiftstate.h"

#include <functional>
#include <string>

namespace kastro {

class StringList;
class TElement;

struct TScriptHostServices {
    // Whether the store holds the file, and its text.
    std::function<bool(const std::string& file)> IsInStore;
    std::function<void(const std::string& file, std::string& text)> LoadFromStore;
    // A script's lines: the store, then the program folder + name, then the name.
    std::function<bool(StringList& lines, const std::string& file)> LoadToStringlist;
    // The scripts folder ("Skripte"), ending with "/".
    std::function<std::string()> ScriptFolder;
    // Loads an element file as a child of the parent; none when it cannot.
    std::function<TElement*(TElement* parent, const std::string& fileName)> LoadParentedElement;
    // Handles one pending window message, waiting for one when none is queued.
    std::function<void()> ProcessMessage;
    // The keys and buttons held when the final window's offer button was pressed; an
    // offer script reads them as RunShift.
    TShiftState RunShift = 0;
};

TScriptHostServices& ScriptHostServices();

} // namespace kastro
