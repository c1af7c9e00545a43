/*
 * Checks the surface builder by feeding it small hand-made curves and settings and reading back
 * the mesh. FillMeshSurface fills a TKastroMesh, whose face points, line points and smooth groups
 * are then compared with counts, angles or indices worked out by hand. PlaneAngle and TurnSide,
 * the angle helpers, are tested directly. The builders at the top supply curves and settings, so a
 * test changes just the setting it is about. Each mesh starts empty, and no state passes between
 * tests.
 */
#include "model/curvesurfaces.h"

#include "model/tockesystem.h"
#include "render/renderablemesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kastro {
namespace {

constexpr std::uint8_t kOrigin = 1;

// The same list fills the first two members of the curve, so these tests cannot tell a use of one
// from a use of the other.
TSurfaceCurve Curve(TAffineVectorList points, bool open = false)
{
    return {points, points, open};
}

// Leaves pathAction at its default, under which the spin turns the profile;
// SpinWithoutAnAxisKeepsTheProfile sets it to 0 to take that turn away.
TSurfaceSettings Spin(int start, int end, int segments, bool caps)
{
    TSurfaceSettings s;
    s.sideType = TsSpeen;
    s.speenStart = start;
    s.speenEnd = end;
    s.speenSeg = segments;
    s.closeOpen = caps;
    s.basePoint = kOrigin;
    return s;
}

// An empty list passes, so callers also compare the point count.
bool AllFinite(const TAffineVectorList& list)
{
    for (const Vec3f& p : list)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return false;
    return true;
}

double DegreesBetween(Vec3f a, Vec3f b)
{
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN,
    // hence the clamp. The result lies in 0 to 180 and does not show which way the turn went.
    return std::acos(std::clamp(Dot(Normalized(a), Normalized(b)), -1.0f, 1.0f)) * 180.0 / M_PI;
}

TEST(CurveSurfaces, PlaneAngleByQuadrantAndAxis)
{
    // In plane 1 the angle runs from +Z towards +X through the full circle: (1,0,1) gives 45 and
    // (-1,0,1) gives 315, not -45. Two equal points give 0.
    struct Case {
        Vec3f b;
        int plane;
        double angle;
    } cases[] = {
        {{0, 0, 1}, 1, 0},       {{1, 0, 0}, 1, 90},      {{0, 0, -1}, 1, 180},     {{-1, 0, 0}, 1, 270},
        {{1, 0, 1}, 1, 45},      {{1, 0, -1}, 1, 135},    {{-1, 0, -1}, 1, 225},    {{-1, 0, 1}, 1, 315},
        {{0, 1, 1}, 0, 45},      {{1, 1, 0}, 2, 45},      {{0, 0, 0}, 1, 0},
        // differences round to hundredths first: 0.004 is no movement at all
        {{0.004f, 0, 1}, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(PlaneAngle({}, c.b, c.plane), c.angle, 1e-4) << c.b.x << "," << c.b.y << "," << c.b.z;
}

TEST(CurveSurfaces, TurnSideSignsAndStraightLine)
{
    // Heading along +Z and then bending towards +X gives -1, towards -X gives 1.
    EXPECT_EQ(TurnSide({}, {0, 0, 1}, {1, 0, 1}, 1), -1);
    EXPECT_EQ(TurnSide({}, {0, 0, 1}, {-1, 0, 1}, 1), 1);
    EXPECT_EQ(TurnSide({}, {0, 0, 1}, {0, 0, 2}, 1), 0);
}

TEST(CurveSurfaces, FullSpinInTenStepsGivesElevenRingsCappedWhenAsked)
{
    // A collinear profile has no sharp corners, so each ring keeps its 3 points.
    const TSurfaceCurve line = Curve({{0.1f, 0, 0}, {0.2f, 0, 0}, {0.3f, 0, 0}});
    // Ten steps make eleven rings, the last one closing the circle, so 11 x 3 = 33 points. The
    // line points must number 33 with or without caps; the face points are counted without caps.
    for (bool caps : {false, true}) {
        TKastroMesh mesh;
        FillMeshSurface({line}, Spin(0, 360, 10, caps), mesh);
        EXPECT_EQ(mesh.Lines().Points().size(), 33u);
        if (!caps) {
            EXPECT_EQ(mesh.Mesh().Points().size(), 33u);
        }
        EXPECT_TRUE(mesh.Mesh().Changed);
    }
    // A closed square profile: caps add one batch at each end.
    const TSurfaceCurve square = Curve({{0.1f, 0, 0}, {0.2f, 0, 0}, {0.2f, 0.1f, 0}, {0.1f, 0.1f, 0}});
    TKastroMesh open, capped;
    FillMeshSurface({square}, Spin(0, 360, 10, false), open);
    FillMeshSurface({square}, Spin(0, 360, 10, true), capped);
    EXPECT_EQ(capped.Mesh().SmoothGroupList().Count(), open.Mesh().SmoothGroupList().Count() + 2);
    for (int i = 0; i < capped.Mesh().SmoothGroupList().Count(); ++i)
        EXPECT_TRUE(capped.Mesh().SmoothGroupList().getSmoothGroup(i)->DoubleSided);
}

TEST(CurveSurfaces, SpinStartsAtItsStartAngleThenStepsEvenly)
{
    // One profile point makes each ring a single point, and three segments make four rings, (180 -
    // 90) / 3 = 30 degrees apart.
    const Vec3f p{0.1f, 0, 0};
    TKastroMesh mesh;
    FillMeshSurface({Curve({p})}, Spin(90, 180, 3, false), mesh);
    const TAffineVectorList& rings = mesh.Mesh().Points();
    ASSERT_EQ(rings.size(), 4u);
    EXPECT_NEAR(DegreesBetween(p, rings[0]), 90, 1e-3);
    for (size_t k = 1; k < rings.size(); ++k)
        EXPECT_NEAR(DegreesBetween(rings[k - 1], rings[k]), 30, 1e-3) << k;
    // Needed because the angles are unsigned: a spin running backwards from 90 to 0 would pass the
    // two checks above, but would end at 0 instead of 180.
    EXPECT_NEAR(DegreesBetween(p, rings[3]), 180, 1e-3);
}

TSurfaceSettings PathSettings()
{
    TSurfaceSettings s;
    s.sideType = TSPath;
    s.basePoint = kOrigin;
    s.pathAction = 0;
    return s;
}

TEST(CurveSurfaces, SpinWithoutAnAxisKeepsTheProfile)
{
    TSurfaceSettings s = Spin(0, 360, 4, false);
    s.pathAction = 0;
    const Vec3f p{0.1f, 0.2f, 0};
    TKastroMesh mesh;
    FillMeshSurface({Curve({p})}, s, mesh);
    ASSERT_EQ(mesh.Mesh().Points().size(), 5u);
    for (const Vec3f& ring : mesh.Mesh().Points())
        EXPECT_FLOAT_EQ(Length(ring - p), 0);
}

TEST(CurveSurfaces, PathRowsSkipRepeatedPointsAndJoinByQuads)
{
    // Four path points with the first one doubled leave three distinct ones, hence three rows.
    const TSurfaceCurve path = Curve({{0, 0, 0}, {0, 0, 0}, {0.1f, 0, 0.1f}, {0.2f, 0, 0.1f}}, true);
    const TSurfaceCurve profile = Curve({{0, 0, 0}, {0.05f, 0, 0}, {0.05f, 0.02f, 0}}, true);
    TKastroMesh mesh;
    FillMeshSurface({path, profile}, PathSettings(), mesh);
    ASSERT_EQ(mesh.Mesh().Points().size(), 9u);  // three rows of three
    const TsmoothGroup& quads = *mesh.Mesh().SmoothGroupList().getSmoothGroup(0);
    EXPECT_EQ(quads.FaceType, GLenum(GL_QUADS));
    // Point k of row r has index 3r + k. Each quad goes row r, row r + 1, then back one point
    // further: 0, 3, 4, 1. The open profile gives two quads per pair of rows and no closing one.
    EXPECT_EQ(quads.Indice(), (TIntegerList{0, 3, 4, 1, 1, 4, 5, 2, 3, 6, 7, 4, 4, 7, 8, 5}));
}

TEST(CurveSurfaces, OpenPathStartsAlongItsFirstSegment)
{
    const Vec3f first{0.1f, 0, 0.1f};
    const TSurfaceCurve path = Curve({{0, 0, 0}, first, {0.2f, 0, 0.1f}}, true);
    const TSurfaceCurve profile = Curve({{0, 0, 0}, {0.1f, 0, 0}}, true);
    TKastroMesh mesh;
    FillMeshSurface({path, profile}, PathSettings(), mesh);
    const TAffineVectorList& p = mesh.Mesh().Points();
    ASSERT_EQ(p.size(), 6u);
    // The cross product of parallel vectors is zero, so the first row's edge must point along the
    // first path segment.
    EXPECT_NEAR(Length(Cross(p[1] - p[0], first)), 0, 1e-6);
    // the middle point takes the average of both directions, so it is not parallel
    EXPECT_GT(Length(Cross(p[3] - p[2], first)), 1e-3);
}

TEST(CurveSurfaces, EverySideTypeButOpenSpinAndPathStitches)
{
    // Both curves are closed but have four and five points, so the stitching has to join unequal
    // counts.
    const std::vector<TSurfaceCurve> curves = {
        Curve({{0, 0, 0}, {0.1f, 0, 0}, {0.1f, 0.1f, 0}, {0, 0.1f, 0}}),
        Curve({{0, 0, 0.1f}, {0.1f, 0, 0.1f}, {0.15f, 0.05f, 0.1f}, {0.1f, 0.1f, 0.1f}, {0, 0.1f, 0.1f}}),
    };
    TSurfaceSettings s;
    TKastroMesh reference;
    FillMeshSurface(curves, s, reference);
    const TIntegerList stitched = reference.Mesh().SmoothGroupList().getSmoothGroup(0)->Indice();
    // Without this, two empty index lists would compare equal below and prove nothing.
    ASSERT_FALSE(stitched.empty());
    for (TSideType side : {TSBack, TSBoth, TSBothOut, TSFree}) {
        s.sideType = side;
        TKastroMesh mesh;
        FillMeshSurface(curves, s, mesh);
        EXPECT_EQ(mesh.Mesh().SmoothGroupList().getSmoothGroup(0)->Indice(), stitched) << int(side);
    }
}

TEST(CurveSurfaces, FacePointsTurnIntoBoardAxes)
{
    TSurfaceSettings s;
    s.smjer = VertBok;
    TKastroMesh mesh;
    FillMeshSurface({Curve({{1, 2, 3}, {1, 3, 3}, {2, 3, 3}}), Curve({{1, 2, 4}, {1, 3, 4}, {2, 3, 4}})}, s,
                    mesh);
    // Three different coordinates show where each axis goes: (1, 2, 3) becomes (3, 2, -1), that is
    // (z, y, -x).
    const Vec3f p = mesh.Mesh().Points()[0];
    EXPECT_FLOAT_EQ(p.x, 3);
    EXPECT_FLOAT_EQ(p.y, 2);
    EXPECT_FLOAT_EQ(p.z, -1);
}

TEST(CurveSurfaces, DegenerateInputGivesFiniteOrEmptyMeshes)
{
    const float nan = std::nanf("");
    // The NaN point must be dropped, which leaves two usable points: one row gives 2, and a spin
    // of no segments still gives two rings, 4.
    const TSurfaceCurve profile = Curve({{0.1f, 0, 0}, {nan, 0, 0}, {0.2f, 0.1f, 0}});
    struct Case {
        const char* name;
        std::vector<TSurfaceCurve> curves;
        TSurfaceSettings settings;
        size_t points;
    } cases[] = {
        {"spin of no segments", {profile}, Spin(0, 360, 0, false), 4},
        {"one-point path", {Curve({{0.1f, 0, 0}}, true), profile}, PathSettings(), 2},
        {"empty profile", {Curve({}), Curve({})}, PathSettings(), 0},
        {"empty spin", {Curve({})}, Spin(0, 360, 10, true), 0},
        {"no curves", {}, TSurfaceSettings{}, 0},
    };
    cases[1].settings.pathAction = 8;  // a Z turn would divide by the path's length
    for (Case& c : cases) {
        TKastroMesh mesh;
        FillMeshSurface(c.curves, c.settings, mesh);
        EXPECT_EQ(mesh.Mesh().Points().size(), c.points) << c.name;
        EXPECT_TRUE(AllFinite(mesh.Mesh().Points())) << c.name;
        EXPECT_TRUE(AllFinite(mesh.Lines().Points())) << c.name;
    }
}

} // namespace
} // namespace kastro
