#pragma once
// Feeding steps several collector-driven writers share: a drilling with its height
// on an edge, a pocket on the main faces, and the writer's picture of the board.

#include "cnc/nccollector.h"

namespace kastro {

class TBrupa;
class TCcnPredlozak;
class TgrupaRupa;

// A drilling at its table position (an edge hole on its edge of the board), its
// height c along the thickness (from the other face when the program is for face 1,
// 0 on the main faces) fed as Z = -c.
void FeedEdgeHeightDrill(const TCcnPredlozak& writer, TNcCollector& nc, const TBrupa& hole);

// A pocket group's shape fed at its depth into the board (negative Z) at the
// writer's offset; pockets are cut on the main faces only, so nothing on an edge.
void FeedMainFacePocket(const TCcnPredlozak& writer, TNcCollector& nc, TgrupaRupa& group);

// A hole on a main face as a circle at its table position in the writer's picture.
void DrawMainFaceHole(TCcnPredlozak& writer, const TBrupa& hole);

// The board outline, flat, into the writer's open picture.
void DrawFlatOutline(TCcnPredlozak& writer);

} // namespace kastro
