#pragma once
// Placing a new element in free placement next to the element placed last: on the
// side the wall behind that element runs to, turned for corner cabinets; the other
// side when the first is blocked or outside the room, the middle of the room as the
// last resort; the start of the active wall when nothing was placed before.
// Millimetres and degrees.

namespace kastro {

class TElement;
class TElementHolder;
class TEnaZidu;

class TSmartPlace {
public:
    explicit TSmartPlace(TElementHolder& Aparent) : Fparent(Aparent) {}

    void Place(TElement& e);
    // The lower row whose wall the reference's back faces.
    TEnaZidu& FindWall(const TElement& R) const;
    // The side (0 to 3) to place N on beside R for the current direction; may turn N.
    int GetPlaceSide(const TElement& R, TElement& N) const;
    // The footprint at N's position and angle leaves the room.
    bool IsOut(const TElement& N) const;
    // At the start corner of the active wall, backing onto it; the middle of the
    // default room for the free list.
    void PlaceOnSellWall(TElement& N) const;

    int Asmjer = 1;
    TElementHolder& Fparent;

private:
    void PlaceOnSide(const TElement& R, TElement& N, int side) const;
    bool Blocked(TElement& N) const;
};

} // namespace kastro
