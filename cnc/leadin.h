#pragma once
// The zig-zag ramp by which a milling cutter enters the material: forward along the
// start of its path while descending, then back over the same points descending
// further, so that it reaches the path's start point at the working depth without
// plunging straight down.

#include "foundation/vectormath.h"

#include <vector>

namespace kastro {

using TLeadInOutArray = std::vector<Vec3f>;

class TLeadIn {
public:
    // The path is not owned; the cutter comes from aFromPoint, whose Z is the upper
    // ramp height. No ramp until a valid angle is set.
    TLeadIn(const TAffineVectorList& aList, float aAngle, Vec3f aFromPoint);

    float Angle() const { return fAngle; }
    // Only 10 to 85 degrees are taken; any other value leaves the angle as it was.
    void SetAngle(float value);

protected:
    const TAffineVectorList& flist;
    float fLength = 0;
    float fAngle = 0;
    Vec3f fFromPoint;
    TLeadInOutArray Pointlist;
};

class TLeadInZigZag : public TLeadIn {
public:
    using TLeadIn::TLeadIn;

    // Each gives an empty ramp (and changes no list) for a path of fewer than two
    // points or a ramp not longer than 0.01.
    // From the height of aFromPoint down to the height of the path's first point.
    static TLeadInOutArray BuildList(const TAffineVectorList& aList, float aAngle, Vec3f aFromPoint);
    // From Atop down to Abottom.
    static TLeadInOutArray BuildListSpecifficZ(const TAffineVectorList& aList, float aAngle, float Atop, float Abottom);
    // The ramp of BuildList put in front of the path itself.
    static void AddToList(TAffineVectorList& aList, float aAngle, Vec3f aFromPoint);
    // The ramp of BuildList appended to LeadInList; nothing for no list.
    static void GetLeadInList(const TAffineVectorList& aList, TAffineVectorList* LeadInList, float aAngle,
                              Vec3f aFromPoint);
    // The ramp of BuildList put in front of LeadInList; nothing for no list.
    static void InsertLeadInList(const TAffineVectorList& aList, TAffineVectorList* LeadInList, float aAngle,
                                 Vec3f aFromPoint);

private:
    TLeadInOutArray Build(float top, float bottom);
    // The path points the ramp runs over, ending at the ramp length.
    void WalkPath();

    float fTopZ = 0;
    float fEndZ = 0;
    std::vector<float> ZOffsetList;
};

} // namespace kastro
