#include "cnc/writers/collectorfeed.h"

#include "cnc/pocketpaths.h"
#include "cnc/predlozak.h"
#include "foundation/vectormath.h"
#include "joints/holegroup.h"
#include "joints/holes.h"
#include "joints/rasporedkinds.h"
#include "model/daska.h"
#include "model/tockesystem.h"

#include <cmath>

namespace kastro {

void FeedShapePocket(TNcCollector& nc, TgrupaRupa& group, Vec3f offset, double depth)
{
    auto* pocket = dynamic_cast<TrasporedPocket*>(group.Raspored());
    const int face = group.Plane();
    if (!pocket || group.GetCount() == 0 || face > 1)
        return;
    pocket->CalcPocketRect();
    const TPocketRect& rect = pocket->PocketRect();
    TAffineVectorList outline = MakeRoundedRectangle(10, float(rect.Width), float(rect.Length),
                                                     float(pocket->GetNum(TrasporedPocket::fCornerrad)));
    const float angle = DegToRad(float(-rect.Angle));
    const float c = std::cos(angle), s = std::sin(angle);
    const TBrupa& first = *group.GetRupa(0);
    for (Vec3f& p : outline)
        p = {p.x * c - p.y * s + offset.x + first.Fx, p.x * s + p.y * c + offset.y + first.Fy, p.z};
    const double overlap = pocket->GetNum(TrasporedPocket::fXyOverlap);
    const int steps = int(std::nearbyint(pocket->GetNum(TrasporedPocket::fStepDepth)));
    if (!pocket->TmpNestingTool.empty())
        nc.AddShapePocket(std::move(outline), depth, face, overlap, steps, pocket->TmpNestingTool, pocket->fCutThrough);
    else
        nc.AddShapePocket(std::move(outline), depth, face, overlap, steps, pocket->fMilingTool, pocket->fCutThrough);
}

void FeedEdgeHeightDrill(const TCcnPredlozak& writer, TNcCollector& nc, const TBrupa& hole)
{
    const TgrupaRupa& group = *hole.Grupa();
    const int face = group.Plane();
    const float x = hole.Fx, y = hole.Fy;
    const float thickness = float(writer.Debljina());
    const Vec3f offset = writer.Offset;
    float X = offset.x + x, Y = offset.y + y, c = 0;
    switch (face) {
    case 2:
    case 3:
        Y = offset.y + (face == 2 ? writer.SizeY : 0);
        c = writer.MainPlane == 1 ? thickness - y : y;
        break;
    case 4:
    case 5:
        X = offset.x + (face == 5 ? writer.SizeX : 0);
        c = writer.MainPlane == 1 ? thickness - x : x;
        break;
    default: break;
    }
    const int passType = group.Raspored() ? group.Raspored()->TipProlaza : 0;
    nc.AddDrill(X, Y, hole.GetZ(), -c, hole.GetFI(), passType, face);
}

void DrawFlatOutline(TCcnPredlozak& writer)
{
    TtockeSystem& curves = writer.Daska().TockeIRupe();
    if (curves.CurveCount() == 0)
        return;
    TAffineVectorList outline = writer.GetVectorList(*curves.GetRubne());
    for (Vec3f& p : outline)
        p.z = 0;
    writer.DrawVlist(outline);
}

} // namespace kastro
