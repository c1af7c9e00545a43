#pragma once
// The inner opening of an element: the free space between its selected boards and
// child elements into which doors, drawers and shelves go, in millimetres in the
// element's coordinates.

namespace kastro {

class TElement;
class TKastroObject;
struct TInnerOpening;

// The objects that bound the opening being worked on; the same object may bound
// several sides. front and back are filled by other finders.
struct TMinMaxObj {
    TKastroObject* Left = nullptr;
    TKastroObject* Right = nullptr;
    TKastroObject* Top = nullptr;
    TKastroObject* Bottom = nullptr;
    TKastroObject* front = nullptr;
    TKastroObject* back = nullptr;
};
// Program-wide; it refers to boards and elements of the project, so code that
// deletes them clears it (GetElementInnerSize does) before the next search.
extern TMinMaxObj MinMaxObj;

// The element's opening between the parts that count for each side (selected, or the
// side's object in MinMaxObj), bottom first, then top, left and right; each side's
// bounding object goes to MinMaxObj. With `flag` false a bounding board's thickness
// counts on the side facing the opening.
void GetElementInnerBox(TElement& element, bool flag, TInnerOpening& opening);
// The same after clearing Left, Right, Top and Bottom of MinMaxObj.
void GetElementInnerSize(TElement& element, bool flag, TInnerOpening& opening);

} // namespace kastro
