/*
 * Calls a function for the hole groups of a board that lie on allowed faces, and makes no call
 * when the board has no group list.
 */
#include "cnc/groupwalk.h"

#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "joints/raspored.h"

namespace kastro {

void ForEachAllowedGroup(Tdaska& board, const std::bitset<256>& allowed,
                         const std::function<void(TgrupaRupa& group, int kind)>& f)
{
    TGrupaList* groups = FindListaRupa(board);
    for (int g = 0; groups && g < groups->GetCount(); ++g) {
        TgrupaRupa& group = *groups->GetGrupa(g);
        // std::bitset::test throws for an index above 255.
        if (allowed.test(std::size_t(group.Plane())))
            f(group, group.Raspored() ? group.Raspored()->Tip : int(rtFree));
    }
}

} // namespace kastro
