/*
 * Translates screen positions around a board's picture into band sides and edges, and switches the
 * band of one side. The lookups go through two tables indexed by orientation and then position, so
 * the rows must keep the order of the orientation values. The side found by BandSideAt is what
 * SwitchBandSide and BandSideOn take.
 */
#include "editor/edgebands.h"

#include "catalogues/potrosnidata.h"
#include "construction/carcass/carcasswords.h"
#include "joints/boardedgeprocessing.h"

#include <array>

namespace kastro {

namespace {

// Per orientation (VertBok, VertFront, Horiz), the band side above, right, below, left.
constexpr std::array<std::array<int, BandPositionCount>, 3> BandSides{{{1, 3, 0, 2}, {1, 3, 0, 2}, {3, 1, 2, 0}}};
// The same for the edges: standing boards top, right, bottom, left; a lying board
// turned a quarter.
constexpr std::array<std::array<int, BandPositionCount>, 3> Edges{
    {{TObradaRuba::Top, TObradaRuba::Right, TObradaRuba::Bottom, TObradaRuba::Left},
     {TObradaRuba::Top, TObradaRuba::Right, TObradaRuba::Bottom, TObradaRuba::Left},
     {TObradaRuba::Right, TObradaRuba::Top, TObradaRuba::Left, TObradaRuba::Bottom}}};

} // namespace

// For a Horiz board bpAbove gives 3, the back, while for a standing board it gives 1.
int BandSideAt(TSmjerDaske orientation, TBandPosition position)
{
    return orientation < Gore ? BandSides[orientation][position] : -1;
}

int EdgeAt(TSmjerDaske orientation, TBandPosition position)
{
    return orientation < Gore ? Edges[orientation][position] : -1;
}

int BandImageIndex(TSmjerDaske orientation)
{
    switch (orientation) {
    case VertBok: return 1;
    case VertFront: return 2;
    case Horiz: return 0;
    default: return -1;
    }
}

int LinearItemIndex(const TPotDataObj* item)
{
    if (!item)
        return -1;
    const TPotrosniData& catalogue = PotrosniData();
    // Compares addresses, so a copy with equal contents is not found.
    for (int i = 0; i < catalogue.GetCount(Duzni); ++i)
        if (catalogue.GetData(Duzni, i) == item)
            return i;
    return -1;
}

std::string BandCaption(const TPotDataObj& item)
{
    return item.GetNaziv() + " " + ValueText(item.data->debljina);
}

void SwitchBandSide(Tpotrosni& list, int side, const TPotDataRef& item, bool on)
{
    // Also turns away the -1 that BandSideAt returns for Gore.
    if (side < 0 || side > 3)
        return;
    // The item is set even when switching off, so that there is a band whose switch can be cleared
    // before it is removed.
    list.SetTraka(side, item);
    TDuzni* band = list.GetTraka(side);
    if (!band)
        return;
    band->SetStranica(side, on);
    if (on)
        return;
    list.RemoveAItem(band);
    list.PutTraka(side, nullptr);
}

bool BandSideOn(const Tpotrosni& list, int side)
{
    const TDuzni* band = list.GetTraka(side);
    return band && band->Fstranice[std::size_t(side)];
}

} // namespace kastro
