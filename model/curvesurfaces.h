#pragma once
// The 3D body of a board whose curves make a surface: curves joined side by side
// (stitched, or bridged with caps when open), a body of revolution of the outline,
// or a profile swept along a path. Works on plain point lists so that the curve
// system only gathers its curves and settings and hands them over.

#include "model/boardorientation.h"
#include "foundation/vectormath.h"

#include <cstdint>
#include <vector>

namespace kastro {

class TKastroMesh;

// One curve as the surface builder takes it: org vectors in metres in the board
// plane.
struct TSurfaceCurve {
    TAffineVectorList points;      // every output point, doubles kept
    TAffineVectorList mainPoints;  // main points only
    bool open = false;
};

// The curve system's surface settings and the outline flags in use.
struct TSurfaceSettings {
    std::uint8_t sideType = 0;     // TSideType
    int speenSeg = 10;
    std::uint8_t basePoint = 0;    // 0 minimum corner, 1 origin, 2 centre, 3 maximum corner
    int speenStart = 0, speenEnd = 360;
    std::uint8_t pathAction = 4;   // bits: 2 X, 4 Y, 8 Z rotation
    bool closeOpen = true;
    TSmjerDaske smjer = VertFront;
    bool showPovrsinske = false;
    bool showAllSurfaceLines = false;
};

// Fills the mesh's faces and lines with the surface of the side type. Non-finite
// points are dropped on entry; an empty profile or path builds nothing.
void FillMeshSurface(const std::vector<TSurfaceCurve>& curves, const TSurfaceSettings& settings, TKastroMesh& mesh);

// Direction angle of A -> B in degrees 0 <= a < 360 in plane 0 (z, y), 1 (z, x) or
// 2 (y, x), the difference rounded to hundredths.
double PlaneAngle(Vec3f a, Vec3f b, int plane);
// -1 when A -> B -> C turns positively in the plane, 1 negatively, 0 straight.
int TurnSide(Vec3f a, Vec3f b, Vec3f c, int plane);

// The point of the list's extent that a spin turns about and a path profile hangs from.
Vec3f SurfaceBasePoint(const TAffineVectorList& list, std::uint8_t basePoint);

} // namespace kastro
