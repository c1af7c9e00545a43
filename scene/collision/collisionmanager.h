#pragma once
// Which pairs of positioned objects interpenetrate. A caller registers the objects
// with a group number, installs OnCollision and runs one check; the event fires once
// for every colliding pair. Objects of the same non-zero group never collide with
// each other, group 0 collides with every group, a negative group is left out.
// Positions are in metres: the tolerances are 1 mm, 0.1 mm and 0.01 mm.

#include "foundation/vectormath.h"

#include <functional>
#include <memory>
#include <vector>

namespace kastro {

class TbaseObject;

enum TCollisionBoundingMode { cbmPoint, cbmSphere, cbmEllipsoid, cbmCube, cbmFaces };

// One registered object.
class TGLBCollision {
public:
    TGLBCollision(TbaseObject* owner, int groupIndex) : FGroupIndex(groupIndex), fOwnerBaseSceneObject(owner) {}
    // Copies the bounding mode.
    void Assign(const TGLBCollision& source) { FBoundingMode = source.FBoundingMode; }

    TCollisionBoundingMode FBoundingMode = cbmCube;
    int FGroupIndex = 0;
    TbaseObject* fOwnerBaseSceneObject = nullptr; // not owned
};

// A client with its box in world space, for one check.
struct TCollisionNode {
    TGLBCollision* Collision = nullptr;
    Aabb AABB;
};

// The box-against-box test of two objects, each by its own box in its local frame
// and its absolute matrix. Boxes turned by right angles to each other collide when
// they overlap by more than 1 mm on every axis; others by corners inside, coinciding
// corners and edges crossing a face.
bool CubeCollide(TbaseObject& a, TbaseObject& b);

class TCollisionManager {
public:
    using TObjectCollisionEvent = std::function<void(TCollisionManager& sender, TbaseObject& object1,
                                                     TbaseObject& object2)>;
    TCollisionManager() = default;
    ~TCollisionManager() = default;
    TCollisionManager(const TCollisionManager&) = delete;
    TCollisionManager& operator=(const TCollisionManager&) = delete;

    // Registers obj as a box in the group; an object already registered is not added twice.
    void NewClient(TbaseObject* obj, int agroupIndex);
    void DeRegisterAllClients() { FClients.clear(); }
    int ClientCount() const { return int(FClients.size()); }
    // Raises OnCollision for every colliding pair; nothing without an event.
    void CheckCollisions();

    TObjectCollisionEvent FOnCollision;

private:
    std::vector<std::unique_ptr<TGLBCollision>> FClients;
};

} // namespace kastro
