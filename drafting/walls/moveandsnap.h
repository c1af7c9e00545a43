#pragma once
// Dragging the selected elements in the room when they are not lined up along a wall:
// the first 50 mm of a drag on each axis are swallowed, the elements stay inside the
// room and above the floor, a step into another element is taken back, and the
// nearest corner of another element within the snap radius is offered as the snap
// that the end of the drag applies. Millimetres and degrees.

#include "drafting/walls/collisionmanager.h"
#include "model/projectservices.h"

#include <array>
#include <vector>

namespace kastro {

class TCollisionManager;
class Tdaska;
class TElementHolder;
class TGlCube;

// The snap state that the scene's guides read while a drag runs.
class TMoveAndSnapBasic : public IMoveAndSnap {
public:
    Vec3f GetSnapPos() const override { return FSnappos; }
    void SetAutoSnapPos(double distance) override { fAutoSnapPos = distance; }
    double AutoSnapPos() const { return fAutoSnapPos; }
    bool InCollision() const override { return FinCollision; }
    bool InMove() const override { return FinMove; }
    TKastroObject* SnappedObject() const override;
    bool SnappedX() const override { return FHaveSnap[0]; }
    bool SnappedY() const override { return FHaveSnap[1]; }
    bool SnappedZ() const override { return FHaveSnap[2]; }
    Vec3f SnapDelta() const override { return fsnapdelta; }

    bool FinCollision = false;
    bool FinMove = false;
    TElement* Fesnap = nullptr;
    Vec3f FSnappos{};
    std::array<bool, 3> FHaveSnap{};
    double fAutoSnapPos = 0;
    bool FStartIntersect = false;
    int FSnapDistance = 0;
    Vec3f fsnapdelta{};
    Vec3f Snapcoord{};
    Vec3f Snapside{};
};

// The snap radius in millimetres for a camera distance: with automatic snapping
// 3 x round(log2(|distance| x 10000) x |distance|); the "SnapDistance" setting when
// it is off, or when the distance is 0, negative or not finite, or the radius would
// not fit an integer.
int SnapRadiusFor(double cameraDistance, bool automatic, int setting);

class TMoveAndSnap : public TMoveAndSnapBasic {
public:
    explicit TMoveAndSnap(TElementHolder& aparent);
    // Empties the open collision list, whose pairs are this project's boards.
    ~TMoveAndSnap() override;

    Vec3f GetSnapPos() const override { return Snapside; }
    void StartMove() override;
    void EndMove() override;
    // All visible elements against each other (each its own group), or one against all.
    void RedoCollisionTest(TElement* AObj) override;
    // One drag step of the elements taken at the start; the first object stands for
    // the one the user drags (none: the step only counts towards the hold).
    bool Move(const std::vector<TKastroObject*>& objects, Vec3f& mouse, TShiftState shift,
              const Vec3f& delta) override;

    std::vector<TElement*> fMoveList;
    std::vector<Vec3f> OldPos;
    int minmove = 50;
    bool Snapx = true, Snapy = true, Snapz = true;
    float Accx = 0, Accy = 0, Accz = 0;
    TElementHolder& Fparent;

private:
    // The moved elements against every other element of the project.
    bool CollisionTest(const std::vector<TElement*>& moved);
    bool DoCheckCollision();
    void RunCollisions(TCollisionManager& manager);
    void RememberPositions();
    void RestorePositions();
    void ShiftAll(const Vec3f& step);
    void KeepInRoom();
    void FindSnap();

    // The boards of the elements that stay put during a drag, taken once at its start.
    std::vector<Tdaska*> standing_;
    bool standingValid_ = false;
    // The collision boxes (cubes) the last test showed, hidden before the next.
    std::vector<TGlCube*> shownBoxes_;
};

} // namespace kastro
