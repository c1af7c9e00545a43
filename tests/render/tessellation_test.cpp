/*
 * Turns contours into triangles by two routes, the contours of a face and a contour list
 * tessellated into a mesh, and measures the area covered. Both routes run through one table of
 * cases, so they must agree on holes, overlaps and degenerate input. Signed and absolute areas are
 * summed together, which exposes overlapping or flipped triangles. The remaining tests cover
 * separate polygons, winding, empty contours and repeated points.
 */
#include "render/meshtesselator.h"
#include "render/vboface.h"

#include "render_test_support.h"

#include <gmock/gmock.h>

namespace kastro {
namespace {

// The corners are listed clockwise as seen from +Z and reversed on request. A contour running
// against its board acts as a hole, so this flag decides between the two.
TAffineVectorList Square(float x0, float y0, float size, bool clockwise)
{
    TAffineVectorList s = {{x0, y0, 0}, {x0, y0 + size, 0}, {x0 + size, y0 + size, 0}, {x0 + size, y0, 0}};
    if (!clockwise)
        std::reverse(s.begin(), s.end());
    return s;
}

struct Areas {
    float net = 0;    // signed, in the z = 0 plane
    float total = 0;  // of absolute values: larger than |net| when triangles overlap or flip
};

Areas AreasOf(const TAffineVectorList& corners)
{
    Areas a;
    // Takes the corners in threes; the bound drops an incomplete last triangle.
    for (size_t i = 0; i + 2 < corners.size(); i += 3) {
        const float z = Cross(corners[i + 1] - corners[i], corners[i + 2] - corners[i]).z / 2;
        a.net += z;
        a.total += std::fabs(z);
    }
    return a;
}

struct ContourCase {
    const char* name;
    std::vector<TAffineVectorList> contours;
    float area;  // expected area of the single polygon; negative: only checked to be at least -area
};

const std::vector<ContourCase>& Cases()
{
    // Areas follow from the squares: two holes leave 100 - 4 - 9 = 87, a hole from 8 to 12 removes
    // only the 2 by 2 part on the board and leaves 96, and two crossing boards share 25, so 100 +
    // 100 - 25 = 175. With both directions swapped the result stays 91: the direction relative to
    // the board counts.
    static const std::vector<ContourCase> cases = {
        {"plain board", {Square(0, 0, 10, true)}, 100},
        {"board with hole", {Square(0, 0, 10, true), Square(3, 3, 3, false)}, 91},
        {"board with two holes", {Square(0, 0, 10, true), Square(1, 1, 2, false), Square(6, 6, 3, false)}, 87},
        {"inner contour running the same way adds", {Square(0, 0, 10, true), Square(3, 3, 3, true)}, 100},
        {"hole outside its board", {Square(0, 0, 10, true), Square(20, 20, 3, false)}, 100},
        {"hole partly outside its board", {Square(0, 0, 10, true), Square(8, 8, 4, false)}, 96},
        {"board given the other way round", {Square(0, 0, 10, false), Square(3, 3, 3, true)}, 91},
        {"degenerate hole", {Square(0, 0, 10, true), {{1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {2, 2, 0}}}, 100},
        {"two-point contour left out", {Square(0, 0, 10, true), {{1, 1, 0}, {2, 2, 0}}}, 100},
        {"collinear contour", {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}}, 0},
        {"crossing contours", {Square(0, 0, 10, true), Square(5, 5, 10, true)}, 175},
        {"no contours", {}, 0},
    };
    return cases;
}

void ExpectArea(const ContourCase& c, const TAffineVectorList& corners)
{
    const Areas a = AreasOf(corners);
    // Triangles of opposite direction cancel in the net sum but not in the total, so the two agree
    // only when all turn the same way.
    EXPECT_NEAR(a.total, std::fabs(a.net), 1e-3f) << c.name << ": triangles overlap or flip";
    if (c.area >= 0)
        EXPECT_NEAR(a.total, c.area, 1e-3f) << c.name;
    else
        EXPECT_GE(a.total, -c.area - 1e-3f) << c.name;
}

TEST(Tessellation, FaceContoursCoverTheBoardMinusItsHoles)
{
    for (const ContourCase& c : Cases()) {
        TVBOFace face;
        for (const auto& pts : c.contours) {
            Tgldata* k = face.AddKonture();
            k->Points() = pts;
            // One normal is given for the whole contour, not one per point.
            k->Normals() = {{0, 0, 1}};
        }
        TAffineVectorList corners;
        // The tessellator is null when no contour was added, as in the last case; the corner list
        // then stays empty and the area is 0. Prepare has to run before the face list is read.
        if (TTesselator* t = face.Konture()) {
            t->Prepare();
            for (int i = 0; i < t->FaceList()->Count(); ++i)
                AppendPrimitiveTriangles(*t->FaceList()->getKontura(i), corners);
        }
        ExpectArea(c, corners);
    }
}

TEST(Tessellation, MeshContoursCoverTheBoardMinusItsHoles)
{
    for (const ContourCase& c : Cases()) {
        TKonturaList list;
        for (const auto& pts : c.contours)
            list.NewKontura()->SetPoints(pts);
        TRenderableMesh mesh;
        TMeshTesselator(list, mesh).Prepare(true);
        // A bound instead of an exact count, since a case without triangles may leave no group at
        // all.
        EXPECT_LE(mesh.SmoothGroupList().Count(), 1) << c.name;
        ExpectArea(c, mesh.GetTriangles());
    }
}

TEST(Tessellation, SeparatePolygonsIgnoreHoles)
{
    TKonturaList list;
    list.NewKontura()->SetPoints(Square(0, 0, 10, true));
    list.NewKontura()->SetPoints(Square(3, 3, 3, false));
    TRenderableMesh mesh;
    TMeshTesselator(list, mesh).Prepare(false);
    // With false each contour is filled on its own, so the square of 9 is added instead of cut
    // out: 100 + 9. The total is compared because it does not depend on which way the second
    // square's triangles turn.
    EXPECT_NEAR(AreasOf(mesh.GetTriangles()).total, 109, 1e-3f);
}

TEST(Tessellation, TriangleOrderFollowsTheBoardOutline)
{
    TKonturaList list;
    list.NewKontura()->SetPoints(Square(0, 0, 10, true));  // clockwise seen from +Z
    TRenderableMesh mesh;
    TMeshTesselator(list, mesh).Prepare(true);
    mesh.CalcNormals(false);
    // Clockwise faces seen from +Z have their normal along +Z.
    for (const Vec3f& n : mesh.Normals())
        EXPECT_NEAR(n.z, 1, 1e-5f);
    // Each position appears once per primitive.
    EXPECT_EQ(mesh.Points().size(), 4u);
}

TEST(Tessellation, EmptyContoursAreLoggedAndLeaveTheMesh)
{
    // Created before Prepare so that the message is captured.
    test::LogCapture log;
    TKonturaList list;
    list.NewKontura();
    TRenderableMesh mesh;
    TMeshTesselator(list, mesh).Prepare(true);
    EXPECT_TRUE(mesh.Points().empty());
    EXPECT_EQ(mesh.SmoothGroupList().Count(), 0);
    EXPECT_TRUE(log.Contains("fKonturaList.Kontura[i].Points.Count:=0"));
}

TEST(Tessellation, RemovingEqualPointsDropsRepeats)
{
    TKontura k;
    // The repeat of (1, 0, 0) and the closing point equal to the first both go, which leaves three
    // points with (1, 1, 0) last.
    k.SetPoints({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}});
    k.Remove_EqualPoints();
    EXPECT_EQ(k.Points().size(), 3u);
    EXPECT_FLOAT_EQ(k.Points()[2].y, 1);
}

} // namespace
} // namespace kastro
