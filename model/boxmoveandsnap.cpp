#include "model/boxmoveandsnap.h"

#include "foundation/settings.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/placing.h"

namespace kastro {

bool TBoxMoveAndSnap::Collides(const TElement* element) const
{
    const auto& elements = holder_.Elements();
    for (TElement* a : elements) {
        if (element && a != element)
            continue;
        if (a->IgnoreCollision())
            continue;
        for (TElement* b : elements)
            if (b != a && !b->IgnoreCollision() && PlacedBoxesCollide(*a, *b))
                return true;
    }
    return false;
}

void TBoxMoveAndSnap::RedoCollisionTest(TElement* element)
{
    inCollision_ = Collides(element);
}

bool TBoxMoveAndSnap::Move(const std::vector<TKastroObject*>& objects, Vec3f& mouse, TShiftState shift,
                           const Vec3f& delta)
{
    for (TKastroObject* o : objects)
        o->MoveDelta(delta);
    const bool blocked = WConfig && WConfig->BlockCollision && !(shift & ssAlt);
    if (!blocked)
        return true;
    bool collides = false;
    for (TKastroObject* o : objects)
        if (auto* e = dynamic_cast<TElement*>(o); e && Collides(e))
            collides = true;
    if (!collides)
        return true;
    for (TKastroObject* o : objects)
        o->MoveDelta(delta * -1.0f);
    return false;
}

} // namespace kastro
