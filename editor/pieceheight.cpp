/*
 * Works out how high the pieces stacked in an opening can be. PieceRange measures the free height,
 * MaxVisina shares it out and PieceTakesHeight checks an object's own limits against the result.
 * The range depends on the shared bound slots, so the bounds must be picked first.
 */
#include "editor/pieceheight.h"

#include "construction/carcass/doors.h"
#include "foundation/inneropening.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/innerbox.h"

#include <algorithm>
#include <cmath>

namespace kastro {

namespace {

// The share of a bound's thickness an edge choice takes: 1 the inner face, 2 the middle.
double ChoiceShare(int choice)
{
    return choice == 1 ? 1.0 : choice == 2 ? 0.5 : 0.0;
}

} // namespace

float MaxVisina(double lower, double upper, const TPieceGaps& gaps, int count)
{
    const int pieces = std::max(count, 1);
    // A range of 720 with outer gaps 2 and 3, 4 between and three pieces gives 707 / 3, rounded
    // down to 235.
    return float(std::floor((upper - lower - gaps.Top - gaps.Bottom - (pieces - 1) * gaps.Between) / pieces));
}

void PieceRange(TElement& base, const TFrontOverlap& choices, double& lower, double& upper)
{
    TInnerOpening opening;
    GetElementInnerBox(base, true, opening);
    lower = opening.bottom;
    upper = opening.top;
    if (TKastroObject* top = MinMaxObj.Top)
        upper -= top->GetDimVector().z * ChoiceShare(choices.Top);
    // Unlike the top bound, a bottom bound counts just when it is a lying board.
    if (auto* bottom = dynamic_cast<Tdaska*>(MinMaxObj.Bottom); bottom && bottom->Smjer() == Horiz)
        lower += bottom->GetDebljina() * ChoiceShare(choices.Bottom);
}

bool PieceTakesHeight(const TKastroObject& object, float height)
{
    const auto* element = dynamic_cast<const TElement*>(&object);
    if (!element)
        return true;
    return element->MinVisina <= height && (element->MaxVisina >= height || element->MaxVisina == 0);
}

} // namespace kastro
