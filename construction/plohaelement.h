#pragma once
// Panels laid over one selected element or over the span of the first and last of
// two: a worktop (kind 0), a ceiling panel (1) or floor panel (2) of wall cabinets, a
// plinth (3), a back mask (4) or a top of columns (5); on a corner carcass the
// diagonal corner plinth and the corner panels.

#include <vector>

namespace kastro {

class TElement;

// The new separate panel element (the caller adds it to the project), or none: a
// message for a floor panel on a standing carcass or more than two elements, nothing
// for a zero depth or a panel made inside the element. `select` makes the new panel
// (or a corner carcass's new boards) selected; `inside` puts the panel of a single
// element inside it.
TElement* CreatePlohaElement(const std::vector<TElement*>& selected, int kind, bool select, bool inside);

// The plinth across a diagonal corner carcass: a board of the carcass (`inside`) or
// a separate plinth element, which is returned.
TElement* CreateDiagonalCornerPlinth(TElement& carcass, bool select, bool inside);

} // namespace kastro
