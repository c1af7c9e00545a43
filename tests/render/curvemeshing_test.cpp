/*
 * Checks how point curves become triangles and lines. Each curve is a start index and a count into
 * the point list of the mesh, so points are appended first and the curve infos refer to them. The
 * joining functions return the smooth group they filled, making one when null is passed, and the
 * tests mostly count its indices: three for a triangle, two for a line. The rest covers doubled
 * corners and the finished cylinder and rod meshes.
 */
#include "render/curvemeshing.h"

#include <gmock/gmock.h>

namespace kastro {
namespace {

// Appends a curve of points along X at height y and returns its info.
TcurveInfo AddCurve(TBaseMesh& mesh, int count, float y, float step = 1, float z = 0)
{
    TcurveInfo info;
    info.astart = int(mesh.Points().size());
    info.aCount = count;
    // The small z term grows with the square of the index, so the points bow slightly and do not
    // lie on one straight line.
    for (int i = 0; i < count; ++i)
        mesh.Points().push_back({float(i) * step, y, z + 0.01f * float(i * i)});
    return info;
}

TEST(CurveMeshing, StitchingJoinsCurvesOfDifferentLengths)
{
    for (bool closed : {false, true}) {
        TRenderableMesh mesh;
        TcurveDataArray curves = {AddCurve(mesh, 3, 0, 2), AddCurve(mesh, 5, 1)};
        TsmoothGroup* g = StitchCurves(mesh, nullptr, curves, false, closed);
        // Each step along either curve adds one triangle: 2 + 4 = 6 for open curves of 3 and 5
        // points, and 3 + 5 = 8 when both are closed.
        EXPECT_EQ(g->Indice().size(), (closed ? 8u : 6u) * 3u);
        EXPECT_EQ(mesh.SmoothGroupList().Count(), 1);
    }
}

TEST(CurveMeshing, StitchingAdvancesTheSecondCurveOnEqualDiagonals)
{
    TRenderableMesh mesh;
    mesh.Points() = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    TcurveDataArray curves = {{0, 0, 2}, {2, 0, 2}};
    TsmoothGroup* g = StitchCurves(mesh, nullptr, curves, false, false);
    ASSERT_GE(g->Indice().size(), 3u);
    // Both diagonals of the unit square are equally long, so the tie rule decides: the second
    // curve moves on from point 2 to 3. The reversed order below swaps the first two indices,
    // which turns the triangle over.
    EXPECT_THAT(TIntegerList(g->Indice().begin(), g->Indice().begin() + 3), testing::ElementsAre(0, 2, 3));
    TsmoothGroup reversed;
    StitchCurves(mesh, &reversed, curves, true, false);
    EXPECT_THAT(TIntegerList(reversed.Indice().begin(), reversed.Indice().begin() + 3),
                testing::ElementsAre(2, 0, 3));
}

TEST(CurveMeshing, BridgingSkipsDegenerateTriangles)
{
    TRenderableMesh mesh;
    TcurveDataArray same = {AddCurve(mesh, 4, 0), AddCurve(mesh, 4, 0)};
    // Both curves lie on the same points, so no triangle has an area and none is stored.
    EXPECT_TRUE(BridgeCurves(mesh, nullptr, same, false)->Indice().empty());
    TcurveDataArray apart = {AddCurve(mesh, 4, 0), AddCurve(mesh, 4, 1)};
    EXPECT_EQ(BridgeCurves(mesh, nullptr, apart, false)->Indice().size(), 6u * 3u);
}

TEST(CurveMeshing, LinkingLinesAndOutlines)
{
    TRenderableLines lines;
    TcurveDataArray curves = {AddCurve(lines, 4, 0), AddCurve(lines, 4, 1), AddCurve(lines, 4, 2)};
    EXPECT_EQ(LinkCurvePoints(lines, nullptr, curves)->Indice().size(), 2u * 8u);
    // Two gaps with 4 links each give 8 lines, and the outline adds 3 segments on each of the 3
    // curves, 9 more.
    EXPECT_EQ(LinkCurvePointsAndOutline(lines, nullptr, curves, true)->Indice().size(), 2u * (8u + 9u));
    TcurveDataArray single = {curves[0]};
    EXPECT_TRUE(LinkCurvePointsAndOutline(lines, nullptr, single, true)->Indice().empty());
}

TEST(CurveMeshing, SharpCornersAreDoubled)
{
    TAffineVectorList square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    // The list is an open path, so only the two inner corners can be doubled: 4 + 2 = 6 points.
    SplitSharpCorners(square);
    ASSERT_EQ(square.size(), 6u);
    EXPECT_FLOAT_EQ(square[1].x, 1);
    EXPECT_FLOAT_EQ(square[2].x, 1);
    EXPECT_FLOAT_EQ(square[2].y, 0);
    EXPECT_FLOAT_EQ(square[3].y, 1);
    EXPECT_FLOAT_EQ(square[4].y, 1);

    TAffineVectorList gentle = {{0, 0, 0}, {1, 0, 0}, {2, 0.5f, 0}};
    // The direction turns by only about 27 degrees here, which is below the limit, while the
    // square's 90 degrees is above it.
    SplitSharpCorners(gentle);
    EXPECT_EQ(gentle.size(), 3u);
    TAffineVectorList two = {{0, 0, 0}, {1, 0, 0}};
    SplitSharpCorners(two);
    EXPECT_EQ(two.size(), 2u);
}

TEST(CurveMeshing, CylinderAndRodCounts)
{
    TKastroMesh mesh;
    MakeCylinderMesh(mesh, 0.01f, 0.2f);
    // The counts fit twelve sides: two rings of 13 points plus two caps of 14 make 54, and 24 side
    // triangles plus 24 cap triangles make 48. The caps then start at points 26 and 40, which the
    // normals below rely on.
    EXPECT_EQ(mesh.Mesh().Points().size(), 54u);
    EXPECT_EQ(mesh.Lines().Points().size(), 54u);
    EXPECT_EQ(mesh.Mesh().SmoothGroupList().getSmoothGroup(0)->Indice().size(), 48u * 3u);
    EXPECT_EQ(mesh.Lines().SmoothGroupList().getSmoothGroup(0)->Indice().size(), 63u * 2u);
    // Side triangles face outwards and the caps face up and down.
    mesh.Mesh().CalcNormals(false);
    EXPECT_GT(Dot(mesh.Mesh().Normals()[0], {0, 0, 1}), 0.5f);
    EXPECT_FLOAT_EQ(mesh.Mesh().Normals()[26].y, -1);
    EXPECT_FLOAT_EQ(mesh.Mesh().Normals()[40].y, 1);

    // The mesh is used again, so the rod has to replace the cylinder's points. Any left over would
    // count in the x range taken from the whole list.
    MakeRodMesh(mesh, 0.5f, 0.018f);
    float minX = 1, maxX = -1;
    for (const Vec3f& p : mesh.Mesh().Points()) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    EXPECT_NEAR(minX, 0, 1e-6f);
    EXPECT_NEAR(maxX, 0.5f, 1e-6f);
    EXPECT_NEAR(mesh.Lines().Points()[26].z, 0.048f, 1e-6f);  // the bottom centre on the axis
}

} // namespace
} // namespace kastro
