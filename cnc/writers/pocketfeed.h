#pragma once
// A pocket layout's rectangle fed into the NC model as a shaped pocket, as the
// Albatros and InfoTec writers feed it.

#include "cnc/nccollector.h"

namespace kastro {

class TgrupaRupa;

// The layout's rectangle (width across X, length along Y) with its corners rounded
// by the corner radius in 10 segments, turned by minus the layout's angle and moved
// to offset + the group's first hole; the pocket fed with the given depth, the XY
// overlap, the step depth as the nearest whole number (halves to the even one), the
// cut-through flag and the tool named by the layout's nesting tool, else its milling
// tool number. Nothing for a group without a pocket layout or holes, or off the main
// faces.
void FeedShapePocket(TNcCollector& nc, TgrupaRupa& group, Vec3f offset, double depth);

} // namespace kastro
