// The collision test inside one cabinet: its boards' boxes, taken in the frame of
// the top element, are tested pair by pair. Legs, feet, handles and type-16 parts
// never take part; boxes that only touch do not collide.

#include "model/elementcollisions.h"

#include "model/daska.h"
#include "model/element.h"
#include "model/modelservices.h"
#include "model/recalcthread.h"
#include "model/scenedrawswitches.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace kastro {

namespace {

struct BoardBox {
    Tdaska* board;
    Vec3f min, max;
};

BoardBox BoxOf(Tdaska& board)
{
    const float inf = std::numeric_limits<float>::infinity();
    BoardBox box{&board, {inf, inf, inf}, {-inf, -inf, -inf}};
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3f p = board.Get3dPosition(corner);
        box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
        box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
    }
    return box;
}

bool Overlap(const BoardBox& a, const BoardBox& b)
{
    for (int k = 0; k < 3; ++k)
        if (a.min[k] + kCollisionTouch >= b.max[k] || b.min[k] + kCollisionTouch >= a.max[k])
            return false;
    return true;
}

} // namespace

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
    std::vector<BoardBox> boxes;
    for (Tdaska* board : boards) {
        if (!TakesPartInCollisions(*board))
            continue;
        if (TselectionBox* shown = board->FindSelectionBox())
            shown->SetVisible(false);
        // The boxes only serve to show collisions: eight turned corners a board.
        if (collisionsShown)
            boxes.push_back(BoxOf(*board));
    }
    if (collisionsShown)
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
                if (Overlap(boxes[i], boxes[j]) && !boxes[i].board->IgnoreCollision() &&
                    !boxes[j].board->IgnoreCollision()) {
                    boxes[i].board->SelectionBox().SetVisible(true);
                    boxes[j].board->SelectionBox().SetVisible(true);
                }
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
