/*
 * Compares single entries of the support geometry tables, for selection grips and side
 * orientations, with values worked out by hand. Vectors go through one helper that checks
 * component by component and labels a failure. The cube is tested by a property of its triangles
 * instead of by listed numbers.
 */
#include "render/meshlists.h"
#include "render/origintables.h"
#include "render/selectiongrips.h"
#include "render/supportshapes.h"

#include <gmock/gmock.h>

namespace kastro {
namespace {

void ExpectVec(Vec3f v, Vec3f expected, const char* what)
{
    EXPECT_FLOAT_EQ(v.x, expected.x) << what;
    EXPECT_FLOAT_EQ(v.y, expected.y) << what;
    EXPECT_FLOAT_EQ(v.z, expected.z) << what;
}

TEST(SupportGeometry, GripsSitOnCornersEdgeMidpointsAndCentre)
{
    // With a box from 0 to 2, the coordinates tell the kind of grip: no 1 is a corner, a single 1
    // an edge midpoint, three 1s the centre.
    const auto g = SelectionGripPositions({0, 0, 0}, {2, 2, 2});
    ExpectVec(g[0], {2, 2, 2}, "grip 0");
    ExpectVec(g[6], {0, 0, 0}, "grip 6");
    ExpectVec(g[8], {2, 0, 1}, "grip 8");
    ExpectVec(g[12], {2, 2, 1}, "grip 12");
    ExpectVec(g[16], {2, 1, 2}, "grip 16");
    ExpectVec(g[19], {2, 1, 0}, "grip 19");
    ExpectVec(g[20], {1, 1, 1}, "grip 20");
    // A zero-size box puts every grip on its one point.
    for (const Vec3f& p : SelectionGripPositions({1, 1, 1}, {1, 1, 1}))
        ExpectVec(p, {1, 1, 1}, "flat box");
}

TEST(SupportGeometry, UnitCubeWindsClockwiseOutward)
{
    for (size_t i = 0; i < UnitCubeIndices.size(); i += 3) {
        const Vec3f a = UnitCubeVertices[UnitCubeIndices[i]], b = UnitCubeVertices[UnitCubeIndices[i + 1]],
                    c = UnitCubeVertices[UnitCubeIndices[i + 2]];
        // With the origin inside the cube, a + b + c points outward through the triangle, so a
        // positive dot product means the normal does too.
        EXPECT_GT(Dot(FaceNormal(a, b, c), a + b + c), 0) << "triangle " << i / 3;
    }
}

TEST(SupportGeometry, OrientationTablesAnswerBySideAndOrientation)
{
    const TPlaneOrientation& p = PlaneOrientation(2, 4);
    ExpectVec(p.direction, {0, 0, -1}, "plane direction");
    ExpectVec(p.up, {1, 0, 0}, "plane up");
    EXPECT_EQ(p.zSign, 1);
    EXPECT_EQ(SideRefPoint(1), 4);
    EXPECT_EQ(SideOrientation(2, 0).xSign, -1);
    EXPECT_FLOAT_EQ(SideOrientation(0, 0).rollAdded, 180);
    ExpectVec(DrillOrientation(ddYplus).up, {0, 0, -1}, "drill up");
}

} // namespace
} // namespace kastro
