// The collision test inside one cabinet: its boards go to a collision manager, each
// under its own list index so that every pair is tested. Legs, feet, handles and
// type-16 parts never take part; boards that only touch do not collide. What collides
// goes to the view that shows it, never onto the boards.

#include "model/elementcollisions.h"

#include "model/daska.h"
#include "model/element.h"
#include "model/modelservices.h"
#include "model/recalcthread.h"
#include "scene/collision/collisionmanager.h"

#include <algorithm>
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
    SetNeedOperations(NeedOperations() & ~noCollision);
    const TElementCollisionView& view = ElementCollisionView();
    if (!view)
        return;
    std::vector<Tdaska*> boards;
    CollectVisibleDaske(this, &boards, 0);
    TCollisionManager manager;
    for (std::size_t i = 0; i < boards.size(); ++i)
        if (TakesPartInCollisions(*boards[i]))
            manager.NewClient(boards[i], int(i));
    std::vector<Tdaska*> colliding;
    manager.FOnCollision = [&colliding](TCollisionManager&, TbaseObject& a, TbaseObject& b) {
        auto* first = dynamic_cast<Tdaska*>(&a);
        auto* second = dynamic_cast<Tdaska*>(&b);
        if ((first && first->IgnoreCollision()) || (second && second->IgnoreCollision()))
            return;
        for (Tdaska* board : {first, second})
            if (board && std::find(colliding.begin(), colliding.end(), board) == colliding.end())
                colliding.push_back(board);
    };
    manager.CheckCollisions();
    view(*this, colliding);
}

TElementCollisionView& ElementCollisionView()
{
    static TElementCollisionView view;
    return view;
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
