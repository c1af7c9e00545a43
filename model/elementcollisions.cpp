// The collision test inside one cabinet: its boards go to a collision manager, each
// under its own list index so that every pair is tested. Legs, feet, handles and
// type-16 parts never take part; boards that only touch do not collide.

#include "model/elementcollisions.h"

#include "model/daska.h"
#include "model/element.h"
#include "model/modelservices.h"
#include "model/recalcthread.h"
#include "model/scenedrawswitches.h"
#include "scene/collision/collisionmanager.h"

#include <vector>

namespace kastro {

bool TakesPartInCollisions(const Tdaska& board)
{
    const std::uint8_t type = board.TipDaske();
    return type != 5 && type != 6 && type != 7 && type != 16;
}

void TElement::CollisionCheck()
{
    TElement* top = this;
    while (auto* parent = dynamic_cast<TElement*>(top->Parent()))
        top = parent;
    top->SetNeedOperations(top->NeedOperations() | noCollision);
}

void TElement::DoCollisionCheck()
{
    if (!(NeedOperations() & noCollision))
        return;
    std::vector<Tdaska*> boards;
    CollectVisibleDaske(this, &boards, 0);
    const bool collisionsShown = SceneDrawSwitches().CollisionsShown;
    TCollisionManager manager;
    for (std::size_t i = 0; i < boards.size(); ++i) {
        Tdaska* board = boards[i];
        if (!TakesPartInCollisions(*board))
            continue;
        if (TselectionBox* shown = board->FindSelectionBox())
            shown->SetVisible(false);
        // The test only serves to show collisions.
        if (collisionsShown)
            manager.NewClient(board, int(i));
    }
    manager.FOnCollision = [](TCollisionManager&, TbaseObject& a, TbaseObject& b) {
        auto* first = dynamic_cast<TKastroObject*>(&a);
        auto* second = dynamic_cast<TKastroObject*>(&b);
        if ((first && first->IgnoreCollision()) || (second && second->IgnoreCollision()))
            return;
        for (TKastroObject* object : {first, second})
            if (object)
                object->SelectionBox().SetVisible(true);
    };
    manager.CheckCollisions();
    SetNeedOperations(NeedOperations() & ~noCollision);
}

void RegisterElementCollisionCheck()
{
    ModelServices().CollisionCheck = [](TElement& element) { element.CollisionCheck(); };
    RecalcServices().CheckCollisions = [](TKastroObject& object) {
        if (auto* element = dynamic_cast<TElement*>(&object))
            element->DoCollisionCheck();
    };
}

} // namespace kastro
