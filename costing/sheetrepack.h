#pragma once
// The closing step of a group's layout: the parts of the sheet that holds least are laid
// out in the free cells of the other sheets, so that sheet is saved.

#include <memory>
#include <vector>

namespace kastro {

class TCoCut;
class TListaDasaka;

// Tries to empty the sheet with the least placed area (the later of equals) into the free
// cells of the others, largest cell first, laying each cell out as the optimiser does
// from `list` (empty, and the list the sheets' cells place from) in the order sortKey.
// On success the sheet is removed, the changed sheets get their strips laid out and
// their cut lines rebuilt, and true is returned; otherwise every sheet is left as it was.
bool EmptyLightestSheet(std::vector<std::unique_ptr<TCoCut>>& sheets, TListaDasaka& list, int sortKey);

} // namespace kastro
