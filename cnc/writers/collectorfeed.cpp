/*
 * Helpers that pass a board's holes and pockets to the NC collector, or draw its holes and
 * outline, in coordinates shifted by the writer's Offset. They keep no state and rely on the
 * writer's sizes, main plane and offset being set beforehand.
 */
#include "cnc/writers/collectorfeed.h"

#include "cnc/collectorsupport.h"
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

// An edge hole is pinned to its edge in X or Y, and its other coordinate becomes a height, passed
// on negated. With main plane 1 that height counts from the other face: thickness 18 and y 5 give
// 13, passed as -13.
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

void FeedMainFacePocket(const TCcnPredlozak& writer, TNcCollector& nc, TgrupaRupa& group)
{
    if (group.Plane() <= 1)
        FeedShapePocket(nc, group, writer.Offset, -group.Dubina());
}

void DrawMainFaceHole(TCcnPredlozak& writer, const TBrupa& hole)
{
    if (hole.Grupa()->Plane() <= 1)
        writer.DrawCircle(writer.Offset.x + hole.Fx, writer.Offset.y + hole.Fy, hole.GetFI());
}

void DrawFlatOutline(TCcnPredlozak& writer)
{
    TtockeSystem& curves = writer.Daska().TockeIRupe();
    // Leaves before GetRubne is dereferenced when the board has no curves.
    if (curves.CurveCount() == 0)
        return;
    TAffineVectorList outline = writer.GetVectorList(*curves.GetRubne());
    for (Vec3f& p : outline)
        p.z = 0;
    writer.DrawVlist(outline);
}

} // namespace kastro
