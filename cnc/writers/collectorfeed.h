#pragma once
// Feeding steps several collector-driven writers share: a pocket layout's rectangle
// as a shaped pocket, a drilling with its height on an edge, and the flat outline of
// a writer's picture.

#include "cnc/nccollector.h"

namespace kastro {

class TBrupa;
class TCcnPredlozak;
class TgrupaRupa;

// The layout's rectangle (width across X, length along Y) with its corners rounded
// by the corner radius in 10 segments, turned by minus the layout's angle and moved
// to offset + the group's first hole; the pocket fed with the given depth, the XY
// overlap, the step depth as the nearest whole number (halves to the even one), the
// cut-through flag and the tool named by the layout's nesting tool, else its milling
// tool number. Nothing for a group without a pocket layout or holes, or off the main
// faces.
void FeedShapePocket(TNcCollector& nc, TgrupaRupa& group, Vec3f offset, double depth);

// A drilling at its table position (an edge hole on its edge of the board), its
// height c along the thickness (from the other face when the program is for face 1,
// 0 on the main faces) fed as Z = -c.
void FeedEdgeHeightDrill(const TCcnPredlozak& writer, TNcCollector& nc, const TBrupa& hole);

// The board outline, flat, into the writer's open picture.
void DrawFlatOutline(TCcnPredlozak& writer);

} // namespace kastro
