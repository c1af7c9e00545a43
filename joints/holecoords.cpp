// Where a group lies when it follows a partner group through a link.
#include "joints/holegroup.h"

#include "joints/link.h"
#include "model/daska.h"
#include "model/element.h"

#include <array>
#include <optional>

namespace kastro {
namespace {

using AxisVector = std::array<double, 3>;

// Which component of a position vector (0 x, 1 y, 2 z) the group's X and Y run
// along, by board orientation and plane pair. A "Gore" board has no row.
struct TAxes {
    int x, y;
};
std::optional<TAxes> AxesFor(int orientation, int plane)
{
    static constexpr TAxes table[3][3] = {
        {{2, 1}, {2, 0}, {0, 1}},  // VertBok
        {{0, 1}, {0, 2}, {2, 1}},  // VertFront
        {{2, 0}, {2, 1}, {1, 0}},  // Horiz
    };
    if (orientation < 0 || orientation > 2 || plane < 0 || plane > 5)
        return std::nullopt;
    return table[orientation][plane / 2];
}

// The positions from the group's board upwards: boards and elements add X and Y;
// elements add Z and boards subtract it; the walk stops at anything else.
AxisVector ChainPosition(const TgrupaRupa& group)
{
    AxisVector v{};
    for (TPositonObject* object = group.Board(); object; object = object->Parent()) {
        const auto* kastro = dynamic_cast<const TKastroObject*>(object);
        const bool board = dynamic_cast<const Tdaska*>(object), element = dynamic_cast<const TElement*>(object);
        if (!kastro || (!board && !element))
            break;
        v[0] += kastro->XPos();
        v[1] += kastro->YPos();
        v[2] += element ? kastro->ZPos() : -kastro->ZPos();
    }
    return v;
}

int Orientation(const TgrupaRupa& group)
{
    const Tdaska* board = group.Board();
    return board ? int(board->Smjer()) : -1;
}

} // namespace

void GetLinkedCoord(const TgrupaRupa& a, const TgrupaRupa& g, float& x, float& y)
{
    TLinkFlags flags;
    if (const Tlink* link = g.Link()) {
        flags = {link->Xm(), link->Ym(), link->XP, link->YP};
    } else if (const auto cell = LinkFlagsFor(Orientation(a), a.Fplane, Orientation(g), g.Fplane)) {
        flags = *cell;
    } else {
        return;
    }
    const auto axesA = AxesFor(Orientation(a), a.Fplane);
    const auto axesGOnA = AxesFor(Orientation(g), a.Fplane);
    const auto axesG = AxesFor(Orientation(g), g.Fplane);
    if (!axesA || !axesGOnA || !axesG)
        return;
    const auto forward = [&flags](const TAxes& axes, AxisVector v, double X, double Y) {
        v[size_t(axes.x)] = flags.XP * v[size_t(axes.x)] + X;
        v[size_t(axes.y)] = flags.YP * v[size_t(axes.y)] + Y;
        return v;
    };
    const AxisVector va = forward(*axesA, ChainPosition(a), a.GetByIndex(0), a.GetByIndex(1));
    const AxisVector vg = forward(*axesGOnA, ChainPosition(g), 0, 0);
    const AxisVector d{va[0] - vg[0], va[1] - vg[1], va[2] - vg[2]};
    if (flags.Xm == 1)
        x = float(d[size_t(axesG->x)]);
    if (flags.Ym == 1)
        y = float(d[size_t(axesG->y)]);
}

} // namespace kastro
