#pragma once
// Standing a newly made element against the wall row picked last (ActiveWall) and
// lining it up after the selected elements on that wall; elements it would overlap
// are pushed further along the wall, and what they then overlap in turn.
// Millimetres and degrees in the room: walls along X stand at Z = 0 (10000, 10001)
// and Z = room width (10004, 10005), walls along Z at X = 0 (10002, 10003) and
// X = room length (10006, 10007).

#include <set>
#include <vector>

namespace kastro {

class TElement;
class TElementHolder;
class TKastroObject;
struct TPlanBox;

// The plan extents of an element: its boards' boxes turned by the element's angle
// and moved to its position (Y is the first board's range); its own footprint when
// it has no boards.
TPlanBox GetElementExtents(const TElement& element);

class TNewElementPlacement {
public:
    // The project and the room's length (along X) and width (along Z).
    TNewElementPlacement(TElementHolder& holder, double roomLength, double roomWidth);

    // Hangs the element at the upper rows' top height on an upper row, stands it
    // against the wall of ActiveWall and lines it up after the selection; nothing but
    // the height on the floor or the ceiling.
    void GetNewKorpPos(TElement& newel);

    // After the reference along a wall along X, or along a wall along Z.
    void SetNewPosToFront(TElement& newel, const TElement& ref) const;
    void SetNewPosToRight(TElement& newel, const TElement& ref) const;
    // The rightmost listed element (largest min + max X; Z for the second) that
    // overlaps the new element in height and across the wall; none when no sum is
    // positive.
    TElement* GetFrontRight(const TElement& newel, const std::vector<TKastroObject*>& list) const;
    TElement* GetRightRight(const TElement& newel, const std::vector<TKastroObject*>& list) const;

    // Moves every element the given one overlaps to start where it ends, along the
    // wall, and so on down the chain. Each element moves at most once and the given
    // one never, so a chain always ends.
    void PushElement(TElement& el);

private:
    void Push(TElement& el, std::set<const TElement*>& moved);
    TElement* Rightmost(const TElement& newel, const std::vector<TKastroObject*>& list, bool alongX) const;
    // The distance from the wall: the width for corner elements, else the depth.
    static double WallOffset(const TElement& element);

    TElementHolder& holder_;
    double length_, width_;
};

} // namespace kastro
