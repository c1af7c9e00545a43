#pragma once
// The height of each piece when one object is stacked several times into an opening
// of a base element: the opening's free vertical range less the outer gaps and the
// gaps between the pieces, shared out and rounded down.

namespace kastro {

class TElement;
class TKastroObject;
struct TFrontOverlap;

struct TPieceGaps {
    double Top = 0, Bottom = 0, Between = 0;
};

// floor((upper - lower - top - bottom - (count - 1) * between) / count); a count
// below 1 counts as one piece.
float MaxVisina(double lower, double upper, const TPieceGaps& gaps, int count);

// The free vertical range of the base element's opening: its inner box between the
// bound slots, the top limit lowered and the bottom limit raised by the whole
// (choice 1) or half (choice 2) bound thickness as the edge choices say.
void PieceRange(TElement& base, const TFrontOverlap& choices, double& lower, double& upper);

// Whether the object can take the height: an element's minimum height is at most it
// and its maximum height at least it or 0; a board takes any height.
bool PieceTakesHeight(const TKastroObject& object, float height);

} // namespace kastro
