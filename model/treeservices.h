#pragma once
// What the tree helpers ask of subsystems above the model: the joints (links between
// boards, joint macros, hole groups), the machining programs of boards and the element
// check-list window. Each subsystem fills its entries at start-up; an empty entry
// means it is not there: no joints are found or deleted, boards have no hole groups
// and no window asks (nothing is chosen).

#include <functional>
#include <string>
#include <vector>

namespace kastro {

class TElement;
class TKastroObject;
class Tdaska;

// One row of the element check-list window.
struct TElementCheckEntry {
    std::string Text;
    std::string SortKey;
    TElement* Element = nullptr;
    bool Checked = true;
    bool Enabled = true;
};

struct TTreeServices {
    // Deletes, in the link list of `holder` from its last link to its first, every
    // joint between a and b (either way round) and answers how many it deleted.
    std::function<int(TKastroObject& holder, TKastroObject& a, TKastroObject& b)> DeleteJointsBetween;
    // The elements among the project's top elements (and their child elements) that
    // use the joint macro.
    std::function<std::vector<TElement*>(const std::string& macro, const std::vector<TElement*>& tops)>
        ElementsUsingMacro;
    // The element's own links of the macro are read again from the macro's lines.
    std::function<void(TElement& element, const std::string& macro, const std::vector<std::string>& lines)>
        ReloadMacroLinks;
    // The board has hole groups; it has a second machining program text.
    std::function<bool(const Tdaska&)> HasHoleGroups;
    std::function<bool(const Tdaska&)> HasSecondProgram;
    // Shows the entries modally; true when the user accepts (the entries' Checked
    // then say what was chosen).
    std::function<bool(std::vector<TElementCheckEntry>& entries)> ChooseElements;
};

// The program-wide entries.
TTreeServices& TreeServices();

} // namespace kastro
