#pragma once
// Which boards take part in collision tests, and the hooks of the in-cabinet test: a
// change of a board or an element marks its top element, and the recalculation
// queue runs the marked test as its last step. The project level installs them when
// it starts.

namespace kastro {

class Tdaska;

// Overlaps up to this many millimetres count as touching, not as a collision.
constexpr float kCollisionTouch = 0.01f;

// Legs, feet, handles and type-16 parts never collide.
bool TakesPartInCollisions(const Tdaska& board);

void RegisterElementCollisionCheck();

} // namespace kastro
