#pragma once
// The edge bands and edge processing of boards as the band dialogs lay them out: which
// band side and which edge each screen position (above, right, below, left of the
// board's picture) stands for by the board's orientation, the board picture of the
// orientation, and switching the band of one side on or off.

#include "model/boardorientation.h"
#include "model/potrosni.h"

#include <string>

namespace kastro {

class TDuzni;
class Tpotrosni;

enum TBandPosition { bpAbove, bpRight, bpBelow, bpLeft };
constexpr int BandPositionCount = 4;

// The band side (0 left, 1 right, 2 front, 3 back) at the position; -1 for `Gore`.
int BandSideAt(TSmjerDaske orientation, TBandPosition position);
// The edge (`TObradaRuba::Side`) at the position; -1 for `Gore`.
int EdgeAt(TSmjerDaske orientation, TBandPosition position);
// The board picture of the orientation: 1 `VertBok`, 2 `VertFront`, 0 `Horiz`, -1 `Gore`.
int BandImageIndex(TSmjerDaske orientation);

// The item's position among the catalogue's linear items; -1 when it is not one of them.
int LinearItemIndex(const TPotDataObj* item);
// A band list entry: the item's name, a blank and its thickness.
std::string BandCaption(const TPotDataObj& item);

// The band of the side takes the item and the switch; switched off, the band item and
// the side's default band go, leaving the side empty.
void SwitchBandSide(Tpotrosni& list, int side, const TPotDataRef& item, bool on);
// Whether the list has a band on the side that is switched on there.
bool BandSideOn(const Tpotrosni& list, int side);

} // namespace kastro
