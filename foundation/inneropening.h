#pragma once
// The inner opening of an element: the free space between its selected boards and
// child elements, into which doors, drawers and shelves go. Works on plain records
// of the element's parts so that the model only has to describe them; lengths in
// millimetres in the element's coordinates.

#include "foundation/boardorientation.h"

#include <cstdint>
#include <vector>

namespace kastro {

// One board (orientation, length Visina, width Sirina, thickness) or child element
// (height Visina, width Sirina) of the element, boards first, in the element's order.
struct TOpeningPart {
    bool IsBoard = true;
    std::uint8_t Smjer = kBoardVertBok;
    float XPos = 0, YPos = 0, Visina = 0, Sirina = 0, Debljina = 0;
    bool Selected = false;
};

// For each limit the index of the part that set it in an earlier search, or -1. A
// part counts for a limit when it is selected or is that limit's remembered part.
struct TOpeningMemory {
    int Left = -1, Right = -1, Bottom = -1, Top = -1;
};

struct TInnerOpening {
    float left = 0, right = 0, bottom = 0, top = 0;
};

// With `flag` false a bounding board's thickness counts on the side facing the
// opening. Each search stores the part that set its limit (or -1) in `remembered`.
float FindOpeningBottom(const std::vector<TOpeningPart>& parts, float height, bool flag, int& remembered);
float FindOpeningTop(const std::vector<TOpeningPart>& parts, float height, bool flag, float bottom, int& remembered);
float FindOpeningLeft(const std::vector<TOpeningPart>& parts, float width, bool flag, int& remembered);
float FindOpeningRight(const std::vector<TOpeningPart>& parts, bool flag, float left, int& remembered);

// Bottom, then top from it, then left, then right from it.
TInnerOpening GetElementInnerBox(const std::vector<TOpeningPart>& parts, float width, float height, bool flag,
                                 TOpeningMemory& memory);

} // namespace kastro
