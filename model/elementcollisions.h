#pragma once
// Which boards take part in collision tests, and the hooks of the in-cabinet test: a
// change of a board or an element marks its top element, and the recalculation
// queue runs the marked test as its last step. The project level installs them when
// it starts.

#include <functional>
#include <vector>

namespace kastro {

class Tdaska;
class TElement;

// Overlaps up to this many millimetres count as touching, not as a collision.
constexpr float kCollisionTouch = 0.01f;

// Legs, feet, handles and type-16 parts never collide.
bool TakesPartInCollisions(const Tdaska& board);

void RegisterElementCollisionCheck();

// The view that shows the collisions inside a cabinet (the element editor's, while its
// collision display is on) takes the colliding boards of every tested top element; the
// boards themselves keep no mark, so other views of them are unchanged. Without a view
// the test is not run: it only serves to show them.
using TElementCollisionView = std::function<void(TElement& tested, const std::vector<Tdaska*>& colliding)>;
TElementCollisionView& ElementCollisionView();

} // namespace kastro
