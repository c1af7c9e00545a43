/*
 * Gathers one element's boards for collision tests and holds the single set of list callbacks for
 * the whole program.
 */
#include "drafting/walls/collisionmanager.h"

#include "model/daska.h"
#include "model/element.h"
#include "model/elementcollisions.h"

namespace kastro {

void CollectCollisionBoards(TElement& element, std::vector<Tdaska*>& boards)
{
    HideCollisionBoxes(element);
    std::vector<Tdaska*> visible;
    CollectVisibleDaske(&element, &visible, (1 << CAparat) | (1 << Esudoper));
    // Appends without clearing, so a caller can gather several elements in one vector.
    for (Tdaska* board : visible)
        if (TakesPartInCollisions(*board))
            boards.push_back(board);
}

TCollisionListHooks& CollisionListHooks()
{
    static TCollisionListHooks hooks;
    return hooks;
}

} // namespace kastro
