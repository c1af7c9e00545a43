#pragma once
// What the room drag gives the scene's collision manager: the boards of an element
// that take part in collision tests, and the list of colliding pairs a window shows.

#include <functional>
#include <vector>

namespace kastro {

class Tdaska;
class TElement;
class TKastroObject;

// The boards of the element that take part: visible boards of the element and its
// visible child elements other than appliances and sinks, without legs, feet, handles
// and type-16 parts. Their shown collision boxes and the element's are hidden.
void CollectCollisionBoards(TElement& element, std::vector<Tdaska*>& boards);

// The list of colliding pairs a window shows, while it is open: each collision test of
// the project clears it, adds every reported pair and has it refreshed at the end; it
// is emptied when the project goes.
struct TCollisionListHooks {
    std::function<void()> Clear;
    std::function<void(TKastroObject* object1, TKastroObject* object2)> Add;
    std::function<void()> Refresh;
};
TCollisionListHooks& CollisionListHooks();

} // namespace kastro
