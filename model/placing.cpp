/*
 * Turns an object to a picked direction, sets it at the start and pushes it along until nothing
 * collides. Place stores the request, ComputeFrame derives the facing, the offset and the
 * millimetre positions, and PlaceAndResolve moves the object from them, so that order is fixed.
 * Each collision pass comes back through the manager's callback into OnCollision, which leaves
 * candidate pushes and the fcollision flag for the loop to read.
 */
#include "model/placing.h"

#include "foundation/baseinterfaces.h"
#include "foundation/planeoutlines.h"
#include "foundation/plangeometry.h"
#include "model/element.h"
#include "model/objectboxes.h"
#include "model/recalcqueue.h"
#include "scene/collision/collisionmanager.h"

#include <algorithm>
#include <cmath>

namespace kastro {

namespace {

bool Near(const Vec3f& a, const Vec3f& b)
{
    return std::fabs(a.x - b.x) < 0.0001f && std::fabs(a.y - b.y) < 0.0001f && std::fabs(a.z - b.z) < 0.0001f;
}

// Rounds a millimetre coordinate to three decimals, nudged half a step along the
// place direction.
float RoundAlong(float c, float dirComponent)
{
    // With dirComponent 1, 12.3452 becomes 12345.7 and rounds to 12.346, so the result does not
    // fall short along the direction; with 0 it rounds plainly to 12.345.
    return float(std::round(double(c) * 1000 + 0.5 * dirComponent) / 1000);
}

Vec3f RoundAlong(const Vec3f& v, const Vec3f& dir)
{
    return {RoundAlong(v.x, dir.x), RoundAlong(v.y, dir.y), RoundAlong(v.z, dir.z)};
}

} // namespace

bool TStavljanjeElementa::Place(TKastroObject* aObjectToPlace, IPlacementDirrection* aPlacementDirrection,
                                TplaceSide aplaceSide, bool asetMaxWidth)
{
    fPlacementDirrection = aPlacementDirrection;
    fsetMaxWidth = asetMaxWidth;
    fplaceSide = aplaceSide;
    if (!fPlacementDirrection || !aObjectToPlace)
        return false;
    fAllignSide = fPlacementDirrection->GetSnapTo() == 1 ? aBack : afront;
    fObjectToPlace = aObjectToPlace;
    ComputeFrame();
    PlaceAndResolve();
    return true;
}

void TStavljanjeElementa::ComputeFrame()
{
    FaceDirrection = fPlacementDirrection->GetFaceDirrection();
    PlaceDirrection = fPlacementDirrection->GetPlaceDirrection();
    fObjectToPlace->Direction().SetAsVector({FaceDirrection.x, FaceDirrection.y, FaceDirrection.z, 0});
    // Rounded to a thousandth, then brought out of the negative range: -90.0004 becomes -90 and
    // then 270.
    double angle = std::round(double(AngleToAxis(FaceDirrection)) * 1000) / 1000;
    if (angle < 0)
        angle += 360;
    const Vec3f angles = fObjectToPlace->getAngleVector();
    fObjectToPlace->SetAngleVector({angles.x, float(angle), angles.z});
    PlacePosition = fPlacementDirrection->getPlacePosition();
    fendPos = fPlacementDirrection->getEndPosition();

    // Read after the turn above, because the offset depends on where the object's right side now
    // points.
    const Vec3f right = Normalized(fObjectToPlace->RightVector().xyz());
    const float width = float(fObjectToPlace->Sirina()) / 1000;
    const float depth = float(fObjectToPlace->Dubina()) / 1000;
    const bool alongRight = Near(PlaceDirrection, right);
    // Along the object's right, aPlus shifts by the full width: 600 mm is 0.6 here and 600 again
    // after the scaling below. Otherwise aPlus adds nothing and the other side steps back by one
    // width.
    if (fplaceSide == aPlus)
        PlaceOffset = alongRight ? PlaceDirrection * width : Vec3f{};
    else
        PlaceOffset = alongRight ? Vec3f{} : PlaceDirrection * -width;
    Vec3f alignment = FaceDirrection * -1.0f;
    if (fAllignSide == aBack) {
        PlaceOffset = PlaceOffset + FaceDirrection * depth;
        alignment = FaceDirrection;
    }
    // Metres to millimetres, plus a push of 0.002 mm off the segment.
    PlaceOffset = PlaceOffset * 1000.0f + alignment * (1.0f / 500);
    PlacePosition = PlacePosition * 1000.0f;
    fendPos = fendPos * 1000.0f;
}

void TStavljanjeElementa::MoveTo(const Vec3f& position)
{
    lastPosition = position;
    fObjectToPlace->Move(position);
}

void TStavljanjeElementa::PlaceAndResolve()
{
    MoveTo(PlacePosition + PlaceOffset);
    lastCollisionpos = {};
    int passes = 0;
    do {
        fcollision = false;
        CollisionClearPositions.clear();
        CheckCollisions();
        if (fcollision) {
            Vec3f v{};
            // Candidates are all measured from the start point, not from the current position, so
            // the longest is taken instead of their sum.
            for (const Vec3f& candidate : CollisionClearPositions)
                if (Length(candidate) > Length(v))
                    v = candidate;
            if (v.x == lastCollisionpos.x && v.y == lastCollisionpos.y && v.z == lastCollisionpos.z) {
                CollisionClearPositions.clear();
                return;  // the same push again: no further movement, no stretching
            }
            lastCollisionpos = v;
            MoveTo(RoundAlong(PlaceOffset + PlacePosition + v, PlaceDirrection));
        }
        // Bounds pushes that keep changing without clearing: with three elements the loop ends in
        // its ninth pass at the latest, and the stretching below still follows.
        if (++passes > int(ElementList.size()) + 5)
            break;
    } while (fcollision);
    CollisionClearPositions.clear();
    if (fsetMaxWidth) {
        const TRecalcSwitch on(true);
        fObjectToPlace->SetSirina(Length(fendPos - lastPosition));
    }
}

void TStavljanjeElementa::CheckCollisions()
{
    // The placed object in group 1 against the project's elements in group 2.
    TCollisionManager manager;
    manager.NewClient(fObjectToPlace, 1);
    for (TElement* obstacle : ElementList)
        if (obstacle != fObjectToPlace)
            manager.NewClient(obstacle, 2);
    // The pair is accepted in either order: whichever is not the placed object is the obstacle.
    manager.FOnCollision = [this](TCollisionManager&, TbaseObject& a, TbaseObject& b) {
        if (auto* obstacle = dynamic_cast<TKastroObject*>(&a == fObjectToPlace ? &b : &a))
            OnCollision(*obstacle);
    };
    manager.CheckCollisions();
}

void TStavljanjeElementa::OnCollision(TKastroObject& obstacle)
{
    // The obstacle's corners measured along the place direction from the start point.
    TPlanBox box;
    rotateBox(obstacle, box);
    const Vec3f start = fPlacementDirrection->getPlacePosition() * 1000.0f;
    // Starting from 0 ignores corners behind the start. With the start at x 0, direction +x and an
    // obstacle from 600 to 1200, the farthest corner gives 1200, rounded on to 1200.001 mm.
    float distance = 0;
    for (float x : {box.MinX, box.MaxX})
        for (float y : {box.MinY, box.MaxY})
            for (float z : {box.MinZ, box.MaxZ})
                distance = std::max(distance, Dot(Vec3f{x, y, z} - start, PlaceDirrection));
    CollisionClearPositions.push_back(RoundAlong(PlaceDirrection * distance, PlaceDirrection));
    fcollision = true;
}

} // namespace kastro
