#pragma once
// Feeding steps several collector-driven writers share: a drilling with its height
// on an edge, and the flat outline of a writer's picture.

#include "cnc/nccollector.h"

namespace kastro {

class TBrupa;
class TCcnPredlozak;
class TgrupaRupa;

// A drilling at its table position (an edge hole on its edge of the board), its
// height c along the thickness (from the other face when the program is for face 1,
// 0 on the main faces) fed as Z = -c.
void FeedEdgeHeightDrill(const TCcnPredlozak& writer, TNcCollector& nc, const TBrupa& hole);

// The board outline, flat, into the writer's open picture.
void DrawFlatOutline(TCcnPredlozak& writer);

} // namespace kastro
