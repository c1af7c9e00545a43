#pragma once
// Doors added to an element's opening: one board or a framed door of four strips
// and an infill, with copies side by side, laid out across the opening by formulas;
// and a handle on a new front when the defaults ask for one.

#include "construction/carcass/elementraspored.h"

#include <vector>

namespace kastro {

class TElement;
class TfrontaElement;
class TRuckicaElement;

// How fronts meet the boards around an opening (overlap kinds 1 whole thickness, 2
// half, 3 none), and the door's Z offset. The door dialog resets them when it opens;
// the edge position dialog sets them.
struct TFrontOverlap : TodmakTip {
    TFrontOverlap() : TodmakTip{3, 3, 3, 3} {}
    double Dubina = 0;
};
extern TFrontOverlap FrontOverlap;

// Door kinds: 0 one board, 1 framed with a wooden infill, 2 framed with glass. The
// kind of the doors being built, which the frame builder reads.
extern int DoorKind;

// The door dialog's entry: `count` doors of the kind across the element's opening
// (opening choice 0 left, 1 right, else none). None for a kind outside 0 to 2.
TfrontaElement* AddElementVrata(TElement* element, int doorKind, int openingChoice, int count, double stileWidth,
                                double railHeight);
TfrontaElement* AddVrataByOpening(TElement* element, int openingChoice, bool framed, int count, double stileWidth,
                                  double railHeight, double width, double height, double y, double x);
// Opening 0 none, 1 left, 2 right.
TfrontaElement* CreateDoors(TElement* parent, int opening, bool framed, bool select, int count, double stileWidth,
                            double railHeight, double width, double height, double y, double x);
// The front and count - 1 copies (opening right, left, right ...) laid out in a row;
// the doors in that order.
std::vector<TfrontaElement*> ArrangeDoors(TElement* parent, TfrontaElement* front, int count, bool select);
// The four strips and the infill of a framed door (front type on the strips: 1
// opening left, 2 right, 0 otherwise).
void CreateFrontaLetvice(TfrontaElement* front, int material, int frontType, double height, double width,
                         double railHeight, double stileWidth, int doorKind);
// A handle at position 2 when the defaults ask for handles on new doors and the
// element is a front; none otherwise.
TRuckicaElement* AddHandleToFront(TElement* element);

} // namespace kastro
