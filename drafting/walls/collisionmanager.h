#pragma once
// The collision test between boards of different groups: each board is registered with
// its box in room coordinates (millimetres) and a group number; every pair of boxes
// that overlap by more than touching is reported, except pairs whose groups are equal
// and not 0 and boards of a negative group. The box test sweeps the boxes along X, so
// a large project costs little more than the pairs that really lie near each other.

#include "foundation/vectormath.h"

#include <functional>
#include <memory>
#include <vector>

namespace kastro {

class Tdaska;
class TElement;
class TKastroObject;

struct TCollisionClient {
    Tdaska* Board = nullptr;
    TElement* Top = nullptr;
    int Group = 0;
    Vec3f Min, Max;
};

// The board's box in room coordinates: its eight corners through its top element's
// placement in the room (wall angle plus its own turn).
TCollisionClient CollisionClientOf(Tdaska& board, TElement& top, int group);

// The boards of the element that take part, with their boxes: visible boards of the
// element and its visible child elements other than appliances and sinks, without
// legs, feet, handles and type-16 parts. Their shown collision boxes are hidden.
void CollectCollisionClients(TElement& element, int group, std::vector<TCollisionClient>& clients);

// What the move-and-snap tool asks of a collision manager: boards with their group
// and box in, every colliding pair out through OnCollision.
class ICollisionManager {
public:
    using TOnCollision = std::function<void(const TCollisionClient&, const TCollisionClient&)>;
    virtual ~ICollisionManager() = default;
    virtual void NewClient(const TCollisionClient& client) = 0;
    virtual void CheckCollisions() = 0;

    TOnCollision OnCollision;
};

// The box test: the clients' boxes swept along X.
class TBoxCollisionManager : public ICollisionManager {
public:
    void NewClient(const TCollisionClient& client) override { clients_.push_back(client); }
    void CheckCollisions() override;

private:
    std::vector<TCollisionClient> clients_;
};

// The list of colliding pairs a window shows, while it is open: the project-wide test
// clears it, adds every reported pair and has it refreshed at the end.
struct TCollisionListHooks {
    std::function<void()> Clear;
    std::function<void(TKastroObject* object1, TKastroObject* object2)> Add;
    std::function<void()> Refresh;
};
TCollisionListHooks& CollisionListHooks();

// The collision managers the walls make; the box test unless a subsystem with its
// own manager sets another maker at start-up.
std::function<std::unique_ptr<ICollisionManager>()>& CollisionManagerMaker();
std::unique_ptr<ICollisionManager> NewCollisionManager();

} // namespace kastro
