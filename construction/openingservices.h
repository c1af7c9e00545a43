#pragma once
// What the shelf layouts and the drawer wizard ask of subsystems above them: the
// clear-opening finder of the reports, the links of a board held by the joints and
// the edge position dialog of the shell's dialogs. Each fills its entry at start-up;
// an empty entry means the subsystem is not there and the call does nothing.

#include <functional>

namespace kastro {

class TElement;
class Tdaska;

struct TOpeningServices {
    // Finds the clear opening of the element and sets all six fields of MinMaxObj.
    std::function<void(TElement&)> GetSvjetliOtvor;
    // Deletes every link (joint) that holds the board.
    std::function<void(Tdaska&)> KillBoardLinks;
    // Shows the edge position dialog on the four overlap kinds and the depth offset
    // and writes the user's choice back; a side without a choice keeps its value.
    std::function<void(int& left, int& right, int& top, int& bottom, int& depth)> GetPolozajRuba;
};

// The program-wide entries.
TOpeningServices& OpeningServices();

} // namespace kastro
