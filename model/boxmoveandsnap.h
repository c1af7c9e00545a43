#pragma once
// The plain move-and-snap tool a project has until the walls subsystem gives it its
// own: moves without snapping, and tests collisions between the boxes of the top
// elements through a collision manager, refusing a move into one unless Alt is held
// or collisions are not blocked.

#include "model/projectservices.h"

#include <vector>

namespace kastro {

class TBoxMoveAndSnap : public IMoveAndSnap {
public:
    explicit TBoxMoveAndSnap(TElementHolder& holder) : holder_(holder) {}
    void StartMove() override {}
    void EndMove() override {}
    bool Move(const std::vector<TKastroObject*>& objects, Vec3f& mouse, TShiftState shift,
              const Vec3f& delta) override;
    void SetAutoSnapPos(double distance) override { autoSnapPos_ = distance; }
    double AutoSnapPos() const { return autoSnapPos_; }
    void RedoCollisionTest(TElement* element) override;
    bool InCollision() const override { return inCollision_; }

private:
    // Whether a moved element's box meets another top element's (any two when none
    // is moved).
    bool Collides(const std::vector<TElement*>& moved) const;

    TElementHolder& holder_;
    double autoSnapPos_ = 0;
    bool inCollision_ = false;
};

} // namespace kastro
