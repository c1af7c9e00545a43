#pragma once
// The order of an edited element's boards and child elements, which is the order in
// which they are drawn, listed and written: the six buttons above the editor's tree
// move the selected objects to the first place, one up, one down or to the last place
// (tags 0, 1, 4, 5), or copy or delete them (tags 2, 3).

#include <vector>

namespace kastro {

class TElement;
class TKastroObject;

enum TTreeOrderTag { tbMoveToTop = 0, tbUpOne = 1, tbMakeCopy = 2, tbDelete = 3, tbDownOne = 4, tbMoveToBottom = 5 };

// Moves each object, in the given order, inside the element's own board list or
// child-element list as the tag says; an object in neither list (one deeper in the
// tree) is skipped. Whether any object changed its place.
bool ReorderChildren(TElement& element, const std::vector<TKastroObject*>& objects, int tag);

} // namespace kastro
