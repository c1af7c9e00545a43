#pragma once
// Picking the bounds of an opening one click at a time: the left, right, bottom and
// top bound go to the bound slots (`MinMaxObj`) in that order, for a corner door
// (insert kind 0) all four, for the insert-element dialog (kinds 100 to 104) only
// those its kind needs.

#include <string>

namespace kastro {

class TKastroObject;

// 0 while the picks serve the corner door, 100 to 104 while they serve the insert
// dialog (100 all four bounds, 101 left, 102 bottom, 103 left and right, 104 bottom
// and top).
extern int InsertPickKind;

// The hint that asks for the bound of a pick state (25 left ... 28 top): "Odaberi",
// a line break and the bound, for the corner door with " svjetlog otvora".
std::string BoundPrompt(int state, int insertKind);

// The state the picks of an insert kind start in: 27 (bottom) for 102 and 104, else
// 25 (left).
int FirstPickState(int insertKind);

struct TBoundPick {
    int state = 0;     // the next pick state, 0 when the bounds are complete
    bool finished = false;
};

// Stores the picked object as the bound of the state and tells what comes next.
TBoundPick PickOpeningBound(int state, int insertKind, TKastroObject* object);

} // namespace kastro
