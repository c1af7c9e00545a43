/*
 * Builds the zig-zag ramp in two stages: WalkPath gathers the points the cutter passes until the
 * ramp length is used up, then Build gives them heights for the way out and the way back. The
 * static methods make a short-lived TLeadInZigZag and return its ramp or put it into a list. The
 * object only refers to the path, so the path must outlive it and stay unchanged while the ramp is
 * built.
 */
#include "cnc/leadin.h"

#include "foundation/pointhelpers.h"

#include <cmath>

namespace kastro {

TLeadIn::TLeadIn(const TAffineVectorList& aList, float aAngle, Vec3f aFromPoint) : flist(aList), fFromPoint(aFromPoint)
{
    // A rejected angle leaves fAngle at 0 here, from which Build makes an empty ramp.
    SetAngle(aAngle);
}

void TLeadIn::SetAngle(float value)
{
    if (value >= 10 && value <= 85)
        fAngle = value;
}

void TLeadInZigZag::WalkPath()
{
    Pointlist.assign(1, flist.front());
    float covered = 0, remaining = fLength, s = 0;
    std::size_t i = 0;
    auto addLast = [&](Vec3f towards) {
        // A zero-length segment leaves the point where it is.
        const float t = s > 0 ? remaining / s : 0;
        // Whole path points were pushed one by one before, so Pointlist[i] equals flist[i].
        const Vec3f from = Pointlist[i];
        const Vec3f p = from + (towards - from) * t;
        Pointlist.push_back(p);
        covered += PointDistance(from, p);
    };
    while (fLength - covered > 0.1f) {
        // When the path is shorter than the ramp, its last point is added once more and the walk
        // ends there.
        if (i + 1 >= flist.size()) {
            addLast(flist.back());
            return;
        }
        s = PointDistance(Pointlist[i], flist[i + 1]);
        // The ramp ends inside this segment. With length 15 and segments of 10 and 10, the first
        // is taken whole; then remaining is 5, s is 10 and the last point lies halfway along the
        // second.
        if (remaining - s <= -0.1f) {
            addLast(flist[i + 1]);
            return;
        }
        Pointlist.push_back(flist[i + 1]);
        covered += s;
        remaining = fLength - covered;
        ++i;
    }
}

TLeadInOutArray TLeadInZigZag::Build(float top, float bottom)
{
    if (flist.size() < 2)
        return {};
    fTopZ = top;
    fEndZ = bottom;
    // Each direction takes half the height. At 45 degrees from 30 down to 0, h is 15 and the
    // length 15; a flatter angle makes it longer.
    const float h = std::fabs(top - bottom) / 2;
    fLength = fAngle > 0 ? std::tan(DegToRad(90 - fAngle)) * h : 0;
    if (!(fLength > 0.01f))
        return {};
    WalkPath();
    const std::size_t n = Pointlist.size();
    ZOffsetList.assign(n, 0);
    ZOffsetList[n - 1] = h;
    if (n > 2) {
        float along = 0;
        for (std::size_t k = 1; k < n; ++k) {
            along += PointDistance(Pointlist[k - 1], Pointlist[k]);
            ZOffsetList[k] = h * along / fLength;
        }
    }
    // A cutter that climbs rises by the same amounts.
    const float sign = top < bottom ? -1.0f : 1.0f;
    TLeadInOutArray ramp;
    ramp.reserve(2 * n - 1);
    // With path distances 0, 10 and 15 in that example, the way out has Z 30, 20, 15 and the way
    // back 10, 0. The second loop starts at n - 2, so the turning point is not repeated.
    for (std::size_t k = 0; k < n; ++k)
        ramp.push_back({Pointlist[k].x, Pointlist[k].y, top - sign * ZOffsetList[k]});
    for (std::size_t k = n - 1; k-- > 0;)
        ramp.push_back({Pointlist[k].x, Pointlist[k].y, bottom + sign * ZOffsetList[k]});
    return ramp;
}

TLeadInOutArray TLeadInZigZag::BuildList(const TAffineVectorList& aList, float aAngle, Vec3f aFromPoint)
{
    if (aList.empty())
        return {};
    TLeadInZigZag leadIn(aList, aAngle, aFromPoint);
    // Only the Z of aFromPoint shapes the ramp.
    return leadIn.Build(aFromPoint.z, aList.front().z);
}

TLeadInOutArray TLeadInZigZag::BuildListSpecifficZ(const TAffineVectorList& aList, float aAngle, float Atop,
                                                   float Abottom)
{
    TLeadInZigZag leadIn(aList, aAngle, Vec3f{0, 0, Atop});
    return leadIn.Build(Atop, Abottom);
}

void TLeadInZigZag::AddToList(TAffineVectorList& aList, float aAngle, Vec3f aFromPoint)
{
    // The ramp must be complete before the insertion, because the builder reads aList by
    // reference.
    const TLeadInOutArray ramp = BuildList(aList, aAngle, aFromPoint);
    aList.insert(aList.begin(), ramp.begin(), ramp.end());
}

void TLeadInZigZag::GetLeadInList(const TAffineVectorList& aList, TAffineVectorList* LeadInList, float aAngle,
                                  Vec3f aFromPoint)
{
    if (!LeadInList)
        return;
    const TLeadInOutArray ramp = BuildList(aList, aAngle, aFromPoint);
    LeadInList->insert(LeadInList->end(), ramp.begin(), ramp.end());
}

void TLeadInZigZag::InsertLeadInList(const TAffineVectorList& aList, TAffineVectorList* LeadInList, float aAngle,
                                     Vec3f aFromPoint)
{
    if (!LeadInList)
        return;
    const TLeadInOutArray ramp = BuildList(aList, aAngle, aFromPoint);
    LeadInList->insert(LeadInList->begin(), ramp.begin(), ramp.end());
}

} // namespace kastro
