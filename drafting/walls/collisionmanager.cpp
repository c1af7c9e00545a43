#include "drafting/walls/collisionmanager.h"

#include "model/daska.h"
#include "model/element.h"
#include "model/elementcollisions.h"
#include "render/boxobjects.h"

namespace kastro {

void CollectCollisionBoards(TElement& element, std::vector<Tdaska*>& boards)
{
    if (TGlCube* shown = element.FindBox())
        shown->SetVisible(false);
    std::vector<Tdaska*> visible;
    CollectVisibleDaske(&element, &visible, (1 << CAparat) | (1 << Esudoper));
    for (Tdaska* board : visible) {
        if (!TakesPartInCollisions(*board))
            continue;
        if (TGlCube* shown = board->FindBox())
            shown->SetVisible(false);
        boards.push_back(board);
    }
}

TCollisionListHooks& CollisionListHooks()
{
    static TCollisionListHooks hooks;
    return hooks;
}

} // namespace kastro
