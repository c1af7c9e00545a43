#pragma once
// The sinks and appliances inside an element that the replacement menus offer.

#include <string>
#include <vector>

namespace kastro {

class TElement;

struct TReplacementCandidate {
    std::string Text;  // "name, code", or the name alone without a code
    TElement* Element = nullptr;
};

// The child elements of that kind (13 appliance, 17 sink) whose model number the
// replacement filter allows, depth-first; a candidate is not searched further, and
// imported elements, appliances, handles and legs of another kind are not searched.
std::vector<TReplacementCandidate> GetReplacementCandidates(const TElement& element, int kind,
                                                            const std::string& filterText);

} // namespace kastro
