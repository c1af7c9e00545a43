#pragma once
// What every builder of this folder does to a new board: create it under its
// element with a name, kind, orientation, material and default hardware, set its
// formulas, and hand it to the automatic joint makers.

#include "model/boardorientation.h"
#include "model/hardwareroles.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

namespace kastro {

class TElement;
class TKastroObject;
class Tdaska;

// Board kind (TipDaske), orientation, material slot of the program defaults (-1:
// no material) and hardware role (TNazPotTip, -1: none).
struct TBoardKind {
    std::uint8_t Type = 0;
    TSmjerDaske Smjer = VertBok;
    int Slot = -1;
    int Hardware = -1;
};

// The kinds of the carcass boards every carcass shape has.
inline constexpr TBoardKind kSideLeft{0, VertBok, 1, PoBokLijevi};
inline constexpr TBoardKind kSideRight{0, VertBok, 1, PoBokDesni};
inline constexpr TBoardKind kBottom{0, Horiz, 1, PoPod};
inline constexpr TBoardKind kTop{0, Horiz, 1, PoStrop};
inline constexpr TBoardKind kBack{8, VertFront, 8, PoLedja};
inline constexpr TBoardKind kPlinth{3, VertFront, 7, PoCokla};

// A board created under the element at (x, y, z) with height v, width s and
// thickness de, named and set up by kind. A material also becomes the decor of the
// board's edge bands.
Tdaska* AddBoard(TElement& element, const std::string& name, const TBoardKind& kind, double x, double y, double z,
                 double v, double s, double de);
// The material index and the same decor on the board's edge bands.
void SetBoardMaterial(Tdaska& board, int material);
// Formula texts by index (TFormulaIndex), through the board's setter.
void SetFormulas(TKastroObject& object, std::initializer_list<std::pair<int, std::string>> formulas);

// The registered automatic joint makers and default hardware (TModelServices);
// nothing happens while they are not registered.
bool AutomaticJointsExist();
void JoinBoard(int role, TKastroObject* board, TKastroObject* partner, TElement* owner, int side);
// The three joints of a board between two sides: to the left one (side 0), to the
// right one (side 1) and alone (side 4).
void JoinBetweenSides(int role, TKastroObject* board, TKastroObject* left, TKastroObject* right, TElement* owner);
void GiveDefaultHardware(TElement* owner, TKastroObject* object, int role);

} // namespace kastro
