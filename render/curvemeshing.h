#pragma once
// Turning runs of outline points into mesh batches: joining successive curves with
// triangles or lines, keeping sharp corners sharp, small cylinders and rods.

#include "render/renderablemesh.h"

#include <vector>

namespace kastro {

// A curve: the run astart .. astart + aCount - 1 of a mesh's positions.
struct TcurveInfo {
    int astart = 0;
    int acurrent = 0;  // cursor of the stitching
    int aCount = 0;
};
using TcurveDataArray = std::vector<TcurveInfo>;

// Each routine adds to the given group, or to a new group of the mesh when none is
// given, and returns it; the caller marks the mesh changed.

// Joins each curve to the next by triangles, always taking the shorter diagonal;
// point counts may differ. Degenerate triangles are skipped.
TsmoothGroup* StitchCurves(TRenderableMesh& mesh, TsmoothGroup* group, TcurveDataArray& curves, bool reversed,
                           bool closed);
// Joins curves of equal point count point by point.
TsmoothGroup* BridgeCurves(TRenderableMesh& mesh, TsmoothGroup* group, const TcurveDataArray& curves,
                           bool reversed);
// Lines between corresponding points of successive curves.
TsmoothGroup* LinkCurvePoints(TRenderableLines& lines, TsmoothGroup* group, const TcurveDataArray& curves);
// The same, and with withOutline each curve's own edges.
TsmoothGroup* LinkCurvePointsAndOutline(TRenderableLines& lines, TsmoothGroup* group,
                                        const TcurveDataArray& curves, bool withOutline);
// Doubles every corner that turns by more than about 45 degrees.
void SplitSharpCorners(TAffineVectorList& list);
// n + 1 points of a circle in the XZ plane; the last repeats the first.
TAffineVectorList MakeCircleRing(int n, float radius);
// A 12-sided upright cylinder along Y from 0 to height, faces and lines.
void MakeCylinderMesh(TKastroMesh& mesh, float radius, float height);
// A thin rod along X from 0 to length at z = offset + 0.03.
void MakeRodMesh(TKastroMesh& mesh, float length, float offset);

} // namespace kastro
