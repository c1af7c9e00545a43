/*
 * Moves objects and takes the move back if a moved element then collides. Each test builds a fresh
 * collision manager from the holder's elements, so no positions are carried over between tests.
 * Move tests only the elements it shifted, while RedoCollisionTest stores its result for
 * InCollision.
 */
#include "model/boxmoveandsnap.h"

#include "foundation/settings.h"
#include "model/element.h"
#include "model/holder.h"
#include "scene/collision/collisionmanager.h"

#include <algorithm>

namespace kastro {

bool TBoxMoveAndSnap::Collides(const std::vector<TElement*>& moved) const
{
    // The moved elements in group 1 against the others in group 2; without any, each
    // top element in a group of its own, its 1-based position.
    TCollisionManager manager;
    const auto& elements = holder_.Elements();
    int position = 0;
    for (TElement* e : elements) {
        ++position;
        if (moved.empty())
            manager.NewClient(e, position);
        else
            manager.NewClient(e, std::find(moved.begin(), moved.end(), e) != moved.end() ? 1 : 2);
    }
    bool collides = false;
    manager.FOnCollision = [&collides](TCollisionManager&, TbaseObject& a, TbaseObject& b) {
        // An ignored element still takes part but never counts.
        const auto* first = dynamic_cast<const TKastroObject*>(&a);
        const auto* second = dynamic_cast<const TKastroObject*>(&b);
        if (first && second && !first->IgnoreCollision() && !second->IgnoreCollision())
            collides = true;
    };
    manager.CheckCollisions();
    return collides;
}

void TBoxMoveAndSnap::RedoCollisionTest(TElement* element)
{
    // A null element passes an empty list, which tests all top elements against each other.
    inCollision_ = element ? Collides({element}) : Collides({});
}

bool TBoxMoveAndSnap::Move(const std::vector<TKastroObject*>& objects, Vec3f& mouse, TShiftState shift,
                           const Vec3f& delta)
{
    // The move is made first because the test looks at the elements where they now stand.
    for (TKastroObject* o : objects)
        o->MoveDelta(delta);
    const bool blocked = WConfig && WConfig->BlockCollision && !(shift & ssAlt);
    if (!blocked)
        return true;
    std::vector<TElement*> moved;
    for (TKastroObject* o : objects)
        if (auto* e = dynamic_cast<TElement*>(o))
            moved.push_back(e);
    // The empty check must precede Collides, which would otherwise test every pair and refuse the
    // move over an unrelated collision.
    if (moved.empty() || !Collides(moved))
        return true;
    for (TKastroObject* o : objects)
        o->MoveDelta(delta * -1.0f);
    return false;
}

} // namespace kastro
