#pragma once
// The two ways into the part-list export: the pieces of given elements, or an empty
// export window to load a saved order into. The export window registers itself here.

#include <functional>
#include <vector>

namespace kastro {

class TElement;
class TElementHolder;
class Texport1;

// Shows the export window modally: with a list (not owned, alive until it returns)
// and the script flag, or empty with no list.
using TExportFormOpener = std::function<void(Texport1* list, int scriptFlag)>;
void SetExportFormOpener(TExportFormOpener opener);
bool HaveExportForm();

// Takes off the elements' boards (merged, element multiplier 1) and shows their rows
// in the export window; without any material list "Nema elemenata za export !!!" and
// no window. False when nothing was shown.
bool MakeExportFromUsage(const std::vector<TElement*>& elements, const TElementHolder* holder);
void OpenEmptyExport();

} // namespace kastro
