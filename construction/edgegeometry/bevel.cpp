/*
 * Gives each side of a side list its stack of offset outlines, one per point of the side's edge
 * profile. DoOffset sets the order: a side is oriented, its old levels are cleared and new ones
 * offset, and the levels are finished once the whole list is through. OffsetLevel is left to the
 * subclasses, open polylines in TKantBevel and closed polygons in TCurveBevel. fSideLines lends
 * the list to the finishing steps.
 */
#include "construction/edgegeometry/bevel.h"

#include "construction/edgegeometry/polygonoffset.h"
#include "construction/edgegeometry/polylineoffset.h"
#include "construction/edgegeometry/sidelines.h"
#include "construction/edgegeometry/tedge.h"

#include <algorithm>

namespace kastro {

namespace {

TAffineVectorList AtDepth(TAffineVectorList points, float depth)
{
    for (Vec3f& p : points)
        p.z += depth;
    return points;
}

float DistanceSquared(Vec3f a, Vec3f b)
{
    const Vec3f d = a - b;
    return Dot(d, d);
}

template <class Visit>
void ForEachSide(TSideLines& sides, Visit visit)
{
    for (std::size_t i = 0; i < sides.Count(); ++i)
        if (Tedge* side = sides.getside(i))
            visit(*side);
}

} // namespace

void TbevelOperation::DoOffset(TSideLines* aSideLines, int strength, float Maxdepth)
{
    if (!aSideLines)
        return;
    fSideLines = aSideLines;
    ForEachSide(*aSideLines, [&](Tedge& side) {
        OrientSide(side);
        side.ClearOffset();
        OffsetSide(side, strength, Maxdepth);
    });
    FinishLevels();
    fSideLines = nullptr;
}

void TbevelOperation::OrientSide(Tedge& side)
{
    side.SetCW();
}

void TbevelOperation::FinishLevels()
{
    // Alignment compares a level's first two points as the offset left them, so it runs before the
    // corners are doubled.
    AlignOffsetStarts();
    DoubleCorners();
}

void TbevelOperation::OffsetSide(Tedge& side, int strength, float Maxdepth)
{
    TEdgeOperation* op = side.EdgeOperation();
    if (!op) {
        side.Offset().resize(1);
        OffsetLevel(side, 0, 0, strength * side.Delta());
        return;
    }
    // Set before the levels are made, since TCurveBevel::OffsetLevel reads the join type from the
    // member.
    fJoinType = op->JoinType();
    const TAffineVectorList profile = op->getList(Maxdepth);
    side.Offset().resize(profile.size());
    // x is the inset and y the depth: with strength -1 and a Dirrection of 1, the profile point
    // (3, 5) gives a distance of -3 at depth 5.
    for (std::size_t k = 0; k < profile.size(); ++k)
        OffsetLevel(side, k, profile[k].y, strength * profile[k].x * side.Dirrection());
}

void TbevelOperation::AlignOffsetStarts()
{
    ForEachSide(*fSideLines, [](Tedge& side) {
        std::vector<TAffineVectorList>& levels = side.Offset();
        if (levels.size() < 2 || levels.back().empty())
            return;
        const Vec3f target = levels.back().front();
        // Only the first two points of a level compete, so it turns by one point at most. With
        // three levels, r visits 1 and then 0.
        for (std::size_t r = levels.size() - 1; r-- > 0;) {
            TAffineVectorList& level = levels[r];
            if (level.size() >= 2 && DistanceSquared(level[1], target) < DistanceSquared(level[0], target))
                std::rotate(level.begin(), level.begin() + 1, level.end());
        }
    });
}

void TbevelOperation::DoubleCorners()
{
    ForEachSide(*fSideLines, [](Tedge& side) {
        for (TAffineVectorList& level : side.Offset())
            DoubleCornerPoints(level);
    });
}

void TKantBevel::OrientSide(Tedge& side)
{
    side.Reverse();
}

void TKantBevel::OffsetLevel(Tedge& side, std::size_t index, float depth, float distance)
{
    side.Offset()[index] = AtDepth(OffsetPolyline(side.Vecl(), distance), depth);
}

void TCurveBevel::OffsetLevel(Tedge& side, std::size_t index, float depth, float distance)
{
    side.Offset()[index] = AtDepth(OffsetPolygon(side.Vecl(), fJoinType, distance), depth);
}

} // namespace kastro
