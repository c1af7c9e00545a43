/*
 * Builds the rounded outline of a group's pocket layout, places it on the board and hands it to
 * the NC collector.
 */
#include "cnc/writers/pocketfeed.h"

#include "cnc/pocketpaths.h"
#include "foundation/vectormath.h"
#include "joints/holegroup.h"
#include "joints/holes.h"
#include "joints/rasporedkinds.h"

#include <cmath>

namespace kastro {

void FeedShapePocket(TNcCollector& nc, TgrupaRupa& group, Vec3f offset, double depth)
{
    // The cast gives null both for a missing layout and for one of another kind.
    auto* pocket = dynamic_cast<TrasporedPocket*>(group.Raspored());
    const int face = group.Plane();
    if (!pocket || group.GetCount() == 0 || face > 1)
        return;
    // Has to run before PocketRect is read, since the size and angle below come from it.
    pocket->CalcPocketRect();
    const TPocketRect& rect = pocket->PocketRect();
    TAffineVectorList outline = MakeRoundedRectangle(10, float(rect.Width), float(rect.Length),
                                                     float(pocket->GetNum(TrasporedPocket::fCornerrad)));
    const float angle = DegToRad(float(-rect.Angle));
    const float c = std::cos(angle), s = std::sin(angle);
    const TBrupa& first = *group.GetRupa(0);
    // Turns about the outline's own origin first, then shifts. With a layout angle of 90 the turn
    // is -90, so (10, 0) becomes (0, -10) before the offset and the first hole are added.
    for (Vec3f& p : outline)
        p = {p.x * c - p.y * s + offset.x + first.Fx, p.x * s + p.y * c + offset.y + first.Fy, p.z};
    const double overlap = pocket->GetNum(TrasporedPocket::fXyOverlap);
    const int steps = int(std::nearbyint(pocket->GetNum(TrasporedPocket::fStepDepth)));
    if (!pocket->TmpNestingTool.empty())
        nc.AddShapePocket(std::move(outline), depth, face, overlap, steps, pocket->TmpNestingTool, pocket->fCutThrough);
    else
        nc.AddShapePocket(std::move(outline), depth, face, overlap, steps, pocket->fMilingTool, pocket->fCutThrough);
}

} // namespace kastro
