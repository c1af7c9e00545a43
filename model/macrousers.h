#pragma once
// The elements of the open project that use a joint macro, as the user confirms them
// after the macro was edited, and reloading their links from the edited macro.

#include <optional>
#include <string>
#include <vector>

namespace kastro {

class TElement;

// Nothing for an empty name; otherwise the elements using the macro that the user
// keeps checked in the element check-list window (empty when cancelled or none).
std::optional<std::vector<TElement*>> ChooseElementsUsingMacro(const std::string& macro);

// Each chosen element and its child elements read the macro's links again from the
// lines; each chosen element is then recalculated.
void ReloadElementLinks(const std::string& macro, const std::vector<std::string>& lines);

} // namespace kastro
