/*
 * Builds each solid, reads back its faces and compares point counts, index counts, extents and
 * winding with values that follow from its settings. Changing a setting rebuilds the mesh, so the
 * tests fetch the face again after each change instead of using an earlier reference. Two named
 * spins also check that equal buffer names lead to one shared mesh.
 */
#include "render/cutprimitives.h"
#include "render/primitives.h"

#include <gmock/gmock.h>

namespace kastro {
namespace {

// Every triangle's clockwise face normal points away from the given centre.
void ExpectOutwardWinding(const TVBOFace& face, Vec3f centre)
{
    const auto& p = face.Points();
    const auto& idx = face.Indice();
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vec3f a = p[size_t(idx[i])], b = p[size_t(idx[i + 1])], c = p[size_t(idx[i + 2])];
        // A triangle without area has no normal to test.
        if (Length(Cross(c - a, b - a)) < 1e-6f)
            continue;  // the poles of a sphere give degenerate triangles
        const Vec3f n = FaceNormal(a, b, c);
        // Comparing with the direction from the centre works for convex solids with the centre
        // inside, which the sphere and the centred cube are.
        const Vec3f mid = (a + b + c) * (1.0f / 3);
        EXPECT_GT(Dot(n, mid - centre), 0) << "triangle " << i / 3;
    }
}

TEST(Primitives, SphereHasTheGridCountsAndWindsOutward)
{
    TGlSphere sphere;
    const TVBOFace& face = *sphere.getFace(0);
    // 10 x 10 segments need 11 x 11 points, as the seam is stored twice, and 10 * 10 * 2 triangles
    // make 600 indices.
    EXPECT_EQ(face.Points().size(), 121u);
    EXPECT_EQ(face.Indice().size(), 600u);
    ExpectOutwardWinding(face, {});
    // Vertex normals of a sphere point along the position.
    EXPECT_NEAR(Dot(face.Normals()[60], Normalized(face.Points()[60])), 1.0f, 1e-3f);

    sphere.SetWsegments(4);
    // A rebuild replaces the old face instead of adding one.
    EXPECT_EQ(sphere.FaceCount(), 1);
    EXPECT_EQ(sphere.getFace(0)->Points().size(), 5u * 11u);
}

TEST(Primitives, CubeExtentsFollowCentringAndInflation)
{
    struct Case {
        bool centered;
        float inflated;
        Vec3f min, max;
    };
    // Centred, an inflation of 5 moves each side outwards, 50 to 55. Uncentred, x and y shift from
    // 0..100 to 5..105 while z widens to -105..5.
    const Case cases[] = {
        {true, 0, {-50, -50, -50}, {50, 50, 50}},
        {false, 0, {0, 0, -100}, {100, 100, 0}},
        {true, 5, {-55, -55, -55}, {55, 55, 55}},
        {false, 5, {5, 5, -105}, {105, 105, 5}},
    };
    for (const Case& c : cases) {
        TGlCube bySetters;
        bySetters.SetCentered(c.centered);
        bySetters.SetInflated(c.inflated);
        TGlCube atOnce(nullptr, {100, 100, 100}, c.centered, c.inflated);
        // Setters and constructor must lead to the same box.
        for (TGlCube* cube : {&bySetters, &atOnce}) {
            const Vec3f mn = cube->getMinPos(), mx = cube->getMaxPos();
            for (int k = 0; k < 3; ++k) {
                EXPECT_FLOAT_EQ(mn[k], c.min[k]) << c.centered << " " << c.inflated << " axis " << k;
                EXPECT_FLOAT_EQ(mx[k], c.max[k]) << c.centered << " " << c.inflated << " axis " << k;
            }
        }
    }
}

TEST(Primitives, CubeFacesWindClockwiseAndCarryTwelveEdges)
{
    TGlCube cube;
    cube.SetCentered(true);
    const TVBOFace& face = *cube.getFace(0);
    ASSERT_EQ(face.Indice().size(), 36u);
    ExpectOutwardWinding(face, {});
    const auto& idx = face.Indice();
    for (size_t i = 0; i < idx.size(); i += 3) {
        const Vec3f n = FaceNormal(face.Points()[size_t(idx[i])], face.Points()[size_t(idx[i + 1])],
                                   face.Points()[size_t(idx[i + 2])]);
        // A dot product of 1 means the stored normal equals the one the winding gives, so lighting
        // and culling agree.
        EXPECT_NEAR(Dot(n, face.Normals()[size_t(idx[i])]), 1.0f, 1e-5f);
    }
    ASSERT_NE(face.LineIndicesIfAny(), nullptr);
    // Twelve edges with two ends each.
    EXPECT_EQ(face.LineIndicesIfAny()->size(), 24u);

    cube.Size().SetX(10);  // any component rebuilds
    EXPECT_FLOAT_EQ(cube.getMaxPos().x, 5);
    cube.SetSize({0, 0, 0});  // a zero-size box still builds, flat
    EXPECT_FLOAT_EQ(cube.getMaxPos().x, 0);
}

TEST(Primitives, ConeIsAWireframeOfRingsAndSides)
{
    TGlCone cone;  // 10 segments
    const TVBOFace& face = *cone.getFace(0);
    EXPECT_EQ(face.FaceType, GLenum(GL_LINES));
    EXPECT_EQ(face.Points().size(), 20u);
    // Ten lines for each of the two rings and ten sides, two indices each. Hiding one ring below
    // takes away 20.
    EXPECT_EQ(face.Indice().size(), 60u);
    EXPECT_FLOAT_EQ(face.Points()[10].z, 5.0f);
    cone.SetShowR2(false);
    EXPECT_EQ(cone.getFace(0)->Indice().size(), 40u);
    cone.SetSegments(0);
    // With no segments the face still exists, only empty.
    EXPECT_TRUE(cone.getFace(0)->Points().empty());
}

// Supplies the buffer name under which a spin's mesh is shared.
class NamedSpin : public TGlSpin {
public:
    explicit NamedSpin(std::string name) : name_(std::move(name)) {}

protected:
    std::string GetBufferName() const override { return name_; }

private:
    std::string name_;
};

TEST(Primitives, SpinBuildsSideAndBothCaps)
{
    TGlSpin spin;
    spin.AddPoint({5, 0, 0});
    EXPECT_EQ(spin.FaceCount(), 0);  // one profile point builds nothing
    spin.AddPoint({5, 0, 10});
    ASSERT_EQ(spin.FaceCount(), 2);
    const TVBOFace& side = *spin.getFace(0);
    EXPECT_EQ(side.FaceType, GLenum(GL_QUADS));
    // Two profile points times 18 segments, with no repeated seam: the last quad returns to the
    // first points.
    EXPECT_EQ(side.Points().size(), 36u);
    EXPECT_EQ(side.Indice().size(), 18u * 4u);
    const TVBOFace& caps = *spin.getFace(1);
    // Each cap has a centre and 18 rim points, so the second centre is at index 19.
    EXPECT_EQ(caps.Points().size(), 38u);
    EXPECT_EQ(caps.Indice().size(), 2u * 18u * 3u);
    EXPECT_FLOAT_EQ(caps.Points()[0].z, 10.0f);  // end cap centre
    EXPECT_FLOAT_EQ(caps.Points()[19].z, 0.0f);  // start cap centre at the origin
    // The side quads face outwards.
    const Vec3f n = side.Normals()[0];
    EXPECT_GT(Dot(n, Normalized(side.Points()[0])), 0.9f);
    EXPECT_FALSE(spin.MeshList()->Buffered());
}

TEST(Primitives, NamedSpinsShareOneMeshThroughTheLoadBuffer)
{
    // The names differ only in case and still count as equal. Both spins get the same profile,
    // since a shared mesh has one shape.
    NamedSpin first("drill-8x12"), second("DRILL-8X12");
    for (NamedSpin* s : {&first, &second}) {
        s->AddPoint({4, 0, 0});
        s->AddPoint({4, 0, 12});
    }
    EXPECT_TRUE(first.MeshList()->Buffered());
    EXPECT_EQ(first.MeshList(), second.MeshList());
}

TEST(Primitives, PocketOutlineHasCornersOrQuarterArcs)
{
    TGlPocket pocket;
    pocket.SetLength(100);
    pocket.SetWidth(40);
    pocket.SetDepth(-10);
    EXPECT_EQ(pocket.Outline().size(), 4u);
    // Each outline point appears at the top and at the bottom of the wall.
    EXPECT_EQ(pocket.getFaceByName("Side")->Points().size(), 8u);
    EXPECT_EQ(pocket.getFaceByName("Floor")->Points().size(), 5u);
    pocket.SetRadius(5);
    // Each corner becomes an arc of 11 points: 4 * 11 = 44.
    EXPECT_EQ(pocket.Outline().size(), 44u);
    EXPECT_EQ(pocket.FaceCount(), 2);
    // Length runs along y and width along x, both centred, so 100 reaches 50 and 40 reaches 20.
    EXPECT_FLOAT_EQ(pocket.getMaxPos().y, 50);
    EXPECT_FLOAT_EQ(pocket.getMaxPos().x, 20);
    EXPECT_FLOAT_EQ(pocket.getMinPos().z, -10);
}

TEST(Primitives, SawCutRunsAlongYAndFollowsUpdir)
{
    TGlPila cut;
    cut.SetWidth(4);
    cut.SetDepth(8);
    cut.SetEndPoint({0, 0, 300});
    // The end point lies on z, but its distance of 300 is laid along y.
    EXPECT_FLOAT_EQ(cut.getMaxPos().y, 300);
    EXPECT_FLOAT_EQ(cut.getMinPos().x, -2);
    cut.SetCutOffset(TCutOffset::coRight);
    // Centred, the width of 4 starts at -2; the right offset moves it by half a width.
    EXPECT_FLOAT_EQ(cut.getMinPos().x, -4);
    cut.SetUpdir(-1);
    EXPECT_FLOAT_EQ(cut.getMinPos().y, -300);
    EXPECT_FLOAT_EQ(cut.getMaxPos().y, 0);
}

TEST(Primitives, FullCircleArcRepeatsItsFirstPoint)
{
    TGl_Circle arc;
    const auto& p = arc.getFace(0)->Points();
    // 100 steps need 101 points, the last closing the circle.
    ASSERT_EQ(p.size(), 101u);
    EXPECT_FLOAT_EQ(p[0].z, 10);
    EXPECT_NEAR(p[100].x, p[0].x, 1e-4f);
    EXPECT_NEAR(p[100].z, p[0].z, 1e-4f);
    arc.SetEndangle(90);
    // Angle 0 points along z and 90 along x, at radius 10.
    EXPECT_NEAR(arc.getFace(0)->Points()[100].x, 10, 1e-4f);
}

} // namespace
} // namespace kastro
