#pragma once
// Replacing matching parts inside elements by a loaded part (a front, handle, leg,
// drawer, sink, plinth or worktop), each replaced part keeping its place. The reports
// subsystem does the work and registers it here; until then nothing is replaced.
// With FullFrontReplace on, fronts are replaced as full fronts of their cabinets.

#include <functional>
#include <memory>
#include <vector>

namespace kastro {

class TElement;
class TKastroObject;

class IPartReplacement {
public:
    virtual ~IPartReplacement() = default;
    // Replaces the parts of the element type inside the targets by the new part,
    // which it takes; redraw shows the scene while the user chooses among parts.
    virtual void Zamjeni(const std::vector<TKastroObject*>& targets, std::unique_ptr<TElement> newPart, int type,
                         std::function<void()> redraw) = 0;
    bool FullFrontReplace = false;
};

// nullptr until the replacement registers itself.
IPartReplacement* PartReplacement();
void SetPartReplacement(IPartReplacement* replacement);

} // namespace kastro
