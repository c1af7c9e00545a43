/*
 * Carries points between a level's frame and its parent's, and searches beside an object for the
 * nearest neighbour or board box. Nothing is kept between calls: the caller walks the tree one
 * level per call and gathers candidates in one common frame. The free-space searches narrow a
 * limit that the caller owns and can pass on to the next call.
 */
#include "foundation/treegeometry.h"

#include "foundation/pointhelpers.h"

#include <cmath>

namespace kastro {

void PlaceInParent(Vec3f& point, const TTreeLevel& level)
{
    if (level.XKut != 0)
        RotateVectorAboutAxis(point, 0, point, level.XKut);
    if (level.YKut != 0)
        RotateVectorAboutAxis(point, 1, point, level.YKut);
    if (level.ZKut != 0)
        RotateVectorAboutAxis(point, 2, point, level.ZKut);
    point = point + level.Pos;
}

void TakeFromParent(Vec3f& point, const TTreeLevel& level)
{
    point = point - level.Pos;
    if (level.XKut != 0)
        RotateVectorAboutAxis(point, 0, point, -level.XKut);
    if (level.YKut != 0)
        RotateVectorAboutAxis(point, 1, point, -level.YKut);
    if (level.ZKut != 0)
        RotateVectorAboutAxis(point, 2, point, -level.ZKut);
}

namespace {

// The neighbour's face toward an object on that side, or NaN when it is no candidate.
float FacingEdge(const TNeighbour& n, int side)
{
    // Left and right of an object only side boards count, below and above it only horizontal ones;
    // a child element counts on all four sides.
    const bool vertical = side == kSideLeft || side == kSideRight;
    if (n.IsBoard) {
        if (n.TipDaske >= 5 && n.TipDaske <= 7)
            return NAN;
        if (n.Smjer != (vertical ? kBoardVertBok : kBoardHoriz))
            return NAN;
    }
    const float extent = n.IsBoard ? n.Debljina : (vertical ? n.Sirina : n.Visina);
    // The face turned to the object is wanted: a side board at XPos 100 with Debljina 18 gives 118
    // for the left search and 100 for the right.
    switch (side) {
    case kSideLeft:
        return n.XPos + extent;
    case kSideRight:
        return n.XPos;
    case kSideBottom:
        return n.YPos + extent;
    case kSideTop:
        return n.YPos;
    default:
        return NAN;
    }
}

bool HoldsProbe(const TNeighbourBox& box, const Vec3f& probe)
{
    return box.Min.y <= probe.y && probe.y <= box.Max.y && box.Min.z <= probe.z && probe.z <= box.Max.z;
}

} // namespace

int FindNearestNeighbour(const std::vector<TNeighbour>& candidates, int side, float reference)
{
    // Boards come before child elements, each group in the container's order.
    int best = -1;
    float bestDistance = 9999999;
    for (bool boards : {true, false})
        for (int i = 0; i < static_cast<int>(candidates.size()); ++i) {
            if (candidates[i].IsBoard != boards)
                continue;
            const float edge = FacingEdge(candidates[i], side);
            if (std::isnan(edge))
                continue;
            // The distance is absolute, so faces on both sides of the reference compete.
            const float distance = std::fabs(reference - edge);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = i;
            }
        }
    return best;
}

bool FindFreeSpaceLeft(const std::vector<TNeighbourBox>& boxes, const Vec3f& probe, float& best)
{
    bool taken = false;
    // `best` must hold a lower limit on entry: from 0, with the probe at 500, boxes ending at 18
    // and 300 raise it to 300.
    for (const TNeighbourBox& box : boxes)
        if (probe.x >= box.Max.x && box.Max.x > best && HoldsProbe(box, probe)) {
            best = box.Max.x;
            taken = true;
        }
    return taken;
}

bool FindFreeSpaceRight(const std::vector<TNeighbourBox>& boxes, const Vec3f& probe, float& best)
{
    bool taken = false;
    // Here `best` enters as the upper limit, and a box must begin below it to count.
    for (const TNeighbourBox& box : boxes)
        if (probe.x <= box.Min.x && box.Min.x < best && HoldsProbe(box, probe)) {
            best = box.Min.x;
            taken = true;
        }
    return taken;
}

} // namespace kastro
