#pragma once
// The touch list of one joint: for chosen faces of one board, the faces of other
// boards of the same cabinet tree that lie against them, each pair with its common
// rectangle. In divider mode the list becomes the free spans of the board between the
// boards that touch it. The joint run walks the list; macro operations are placed
// relative to the current touch through TranslateToCurrent.
//
// Geometry is in world millimetres. A face frame has x along the face's Right vector,
// y along its Up vector and z along its outward normal; the touch records store
// their points in the frame of the base face with the origin at its corner 0.

#include "foundation/vectormath.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kastro {

class TElement;
class TKastroObject;

struct TMinMaxPoints {
    Vec3f MinPos{};
    Vec3f MaxPos{};
};

// The four corners of a face.
using Tplainsquare = std::array<Vec3f, 4>;

// One face of a board as a touch sees it.
struct TTouchPlaneInfo {
    TKastroObject* obj = nullptr;  // not owned
    std::int32_t Plane = 0;        // face index 0..5
    Vec3f Dir{}, Up{}, Right{};    // outward normal and the in-face axes
    Tplainsquare XyPoints{};       // corners in the base face frame
    TMinMaxPoints MinMax{};        // bounding rectangle of XyPoints (x and y; z is 0)
    Mat4f Matrix{};                // rows (Right, 1), (Up, 1), (Dir, 1), (0, 0, 0, 1)
    float angle = 0;               // degrees
};

// Two facing faces: the queried board's (Base) and the touching board's (Touch).
struct TPlaneTouch {
    TTouchPlaneInfo Base;
    TTouchPlaneInfo Touch;
    // The common rectangle. After a complete calculation it runs from (0, 0) to its
    // width and height, and PreklopOffset tells where it lies on the base face.
    TMinMaxPoints Intersect{};
    Vec3f Offset{};         // base corner 0 minus touch corner 0, base face frame
    Vec3f PreklopOffset{};  // the common rectangle's lower corner on the base face
    float distance = 0;     // signed gap from the touching face's plane
    float temp = 0;
};

using PPlaneTouch = const TPlaneTouch*;
using TTouchArray = std::vector<TPlaneTouch>;

class TDaskaPlanesWork {
public:
    // With a cabinet, collects the usable boards of its root cabinet's tree.
    explicit TDaskaPlanesWork(TElement* aElement = nullptr);
    ~TDaskaPlanesWork();
    TDaskaPlanesWork(const TDaskaPlanesWork&) = delete;
    TDaskaPlanesWork& operator=(const TDaskaPlanesWork&) = delete;

    TElement* Element() const { return felement; }
    // Resets the iterator, clears candidates and touches, and collects the candidates
    // of the new cabinet's tree.
    void SetElement(TElement* aElement);

    // Appends the touches of face SideIndex of aObj; several calls accumulate. With
    // TouchDaska the candidates become that one object from then on. In divider mode
    // only faces 0 and 1 count, only divider boards are candidates, and the whole
    // array is turned into spans afterwards.
    void BuildTouchList(TKastroObject* aObj, int SideIndex, TKastroObject* TouchDaska = nullptr);
    // The divider conversion of the whole array (BuildTouchList runs it in divider mode).
    void ConvertToSplit();

    // Walking the touches.
    void ResetIterator() { fiterator = 0; }
    bool HaxNext() const { return fiterator < int(fTouchArray.size()); }
    void Next() { ++fiterator; }
    // The entry at the iterator, none past the end.
    PPlaneTouch CurrentTouch() const;
    int CurrentIterator() const { return fiterator; }
    // Taken only when it names an entry; ignored otherwise.
    void SetCurrentIterator(int value);

    // A point (x and y) given relative to the current touch, in the coordinates of face
    // aPlane of the base board (aMain) or of the touching board; callers use x and y.
    // Without a current touch the point itself.
    Vec3f TranslateToCurrent(const Vec3f& aVector, int aPlane, bool aMain) const;

    const TTouchArray& TouchArray() const { return fTouchArray; }
    const std::vector<TKastroObject*>& Candidates() const { return flist; }

    float MinAllowedDistance() const { return FminDistance; }
    void SetMinAllowedDistance(float value) { FminDistance = value; }
    float MaxAllowedDistance() const { return fMaxDistance; }
    void SetMaxAllowedDistance(float value) { fMaxDistance = value; }
    float MinDevideH() const { return fMinDevideH; }
    void SetMinDevideH(float value) { fMinDevideH = value; }
    bool Devider() const { return fDevider; }
    void SetDevider(bool value) { fDevider = value; }
    bool CompleteCalculation() const { return FcompleteCalculation; }
    void SetCompleteCalculation(bool value) { FcompleteCalculation = value; }

private:
    void CollectCandidates(TElement& element);
    // The facing test of one candidate against face SideIndex of aObj; fills the record.
    bool FacingTouch(TKastroObject& aObj, int SideIndex, TKastroObject& candidate, TPlaneTouch& touch) const;

    int fiterator = 0;
    TElement* felement = nullptr;
    std::vector<TKastroObject*> flist;
    TTouchArray fTouchArray;
    float FminDistance = -1.0f;
    float fMaxDistance = 1.0f;
    float fMinDevideH = 0;
    bool fDevider = false;
    bool FcompleteCalculation = true;
};

} // namespace kastro
