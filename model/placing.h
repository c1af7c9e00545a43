#pragma once
// Placing a new element along a picked placement direction: it is turned to face the
// direction's face side, set at its start and slid along it until it collides with no
// element of the project; a wall panel is also stretched to the direction's end.

#include "foundation/vectormath.h"

#include <vector>

namespace kastro {

class IPlacementDirrection;
class TElement;
class TKastroObject;

enum TAllignSide { afront, aBack };
enum TplaceSide { aPlus, aminus };

class TStavljanjeElementa {
public:
    // False, doing nothing, without a direction; otherwise the object is placed and
    // the result is true whether or not a free position was reached.
    bool Place(TKastroObject* aObjectToPlace, IPlacementDirrection* aPlacementDirrection, TplaceSide aplaceSide,
               bool asetMaxWidth);

    // The elements to keep clear of.
    std::vector<TElement*> ElementList;

private:
    void ComputeFrame();
    void PlaceAndResolve();
    void CheckCollisions();
    // Records the push that clears the obstacle.
    void OnCollision(TKastroObject& obstacle);
    void MoveTo(const Vec3f& position);

    IPlacementDirrection* fPlacementDirrection = nullptr;
    TAllignSide fAllignSide = afront;
    TplaceSide fplaceSide = aPlus;
    TKastroObject* fObjectToPlace = nullptr;
    Vec3f PlaceOffset{}, FaceDirrection{}, PlaceDirrection{}, PlacePosition{}, fendPos{};
    bool fsetMaxWidth = false;
    bool fcollision = false;
    std::vector<Vec3f> CollisionClearPositions;
    Vec3f lastCollisionpos{};
    Vec3f lastPosition{};
};

} // namespace kastro
