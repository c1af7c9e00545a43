/*
 * Checks the geometry behind shadow volumes by numbers alone, without drawing. A hand-made outline
 * is extruded away from a light, faces added to a connectivity share their edges, and a cube and a
 * sphere produce their own outlines. The light is given in the object's frame, and caps are made
 * only on request.
 */
#include "render/primitives.h"
#include "render/connectivity.h"

#include <gmock/gmock.h>
#include <cmath>
#include <memory>

namespace kastro {
namespace {

TEST(Silhouette, ExtrusionMakesQuadsAndBothCaps)
{
    TGLSilhouette s;
    s.Vertices = {{0, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}};
    s.Indices = {0, 1, 1, 2};
    s.CapIndices = {0, 1, 2};
    // Each vertex gets a far copy with w = 0, pointing away from the light: vertex 1 gives (1,0,0)
    // - (0,0,5) = (1,0,-5) at index 1 + 3 = 4. Edge 0-1 thus becomes the quad 0, 1, 4, 3. The far
    // cap keeps the triangle's order and the near one is reversed.
    ExtrudeVerticesToInfinity(s, {0, 0, 5});
    ASSERT_EQ(s.Vertices.size(), 6u);
    EXPECT_FLOAT_EQ(s.Vertices[4].x, 1);
    EXPECT_FLOAT_EQ(s.Vertices[4].z, -5);
    EXPECT_FLOAT_EQ(s.Vertices[4].w, 0);
    EXPECT_THAT(s.Indices, testing::ElementsAre(0, 1, 4, 3, 1, 2, 5, 4));
    EXPECT_THAT(s.CapIndices, testing::ElementsAre(3, 4, 5, 2, 1, 0));
}

TEST(Silhouette, EdgesAreSharedByTwoFaces)
{
    TConnectivity c;
    EXPECT_EQ(c.AddIndexedEdge(0, 1, 0), 0);
    // The same edge with its ends swapped is recognised, so the count stays at one.
    EXPECT_EQ(c.AddIndexedEdge(1, 0, 7), 1);
    EXPECT_EQ(c.EdgeCount(), 1);
    // Two triangles have four outer edges and a diagonal; without the reuse of edge 0-1 there
    // would be six.
    c.AddQuad({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0});
    EXPECT_EQ(c.Vertices().size(), 4u);
    EXPECT_EQ(c.FaceCount(), 2);
    EXPECT_EQ(c.EdgeCount(), 5);  // the quad's first edge is the one added before
}

TEST(Silhouette, CubeSeenFromAboveOutlinesItsTop)
{
    TGlCube cube(nullptr, 1, 1, 1);
    cube.SetCentered(true);
    TGLSilhouetteParameters params;
    params.LightToObject = {0, 100, 0};
    params.Style = ssParallel;
    const auto s = cube.GenerateSilhouette(params);
    ASSERT_TRUE(s);
    // Two indices for each edge; the side faces are edge-on to this light and add none.
    EXPECT_EQ(s->Indices.size(), 8u);  // the four edges round the top face
    for (int i : s->Indices)
        EXPECT_FLOAT_EQ(s->Vertices[size_t(i)].y, 0.5f);
    EXPECT_TRUE(s->CapIndices.empty());

    params.CappingRequired = true;
    const auto capped = cube.GenerateSilhouette(params);
    EXPECT_EQ(capped->CapIndices.size(), 2u * 3u);  // the top face, toward the light
}

TEST(Silhouette, SphereCastsADiscFacingTheLightInItsOwnFrame)
{
    TGlSphere sphere(nullptr, 2, 10, 10);
    TGLSilhouetteParameters params;
    // Differs from LightToObject on purpose: a distance of 110 instead of 10 would give a radius
    // of about 1.960, not the 2.0004 expected below.
    params.SeenFrom = {110, 0, 0};     // absolute: the sphere stands at x = 100
    params.LightToObject = {10, 0, 0};
    params.CappingRequired = true;
    const auto s = sphere.GenerateSilhouette(params);
    ASSERT_TRUE(s);
    // 21 rim points and one more vertex; 21 edges of two indices and 21 cap triangles of three.
    EXPECT_EQ(s->Vertices.size(), 22u);
    EXPECT_EQ(s->Indices.size(), 42u);
    EXPECT_EQ(s->CapIndices.size(), 63u);
    // The disc through the centre that fills the cone a point light sees:
    // r d / sqrt(d^2 - r^2), shrunk by 2 %.
    const float expected = 0.98f * 2 * 10 / std::sqrt(96.0f);
    for (size_t i = 0; i < 21; ++i) {
        EXPECT_NEAR(s->Vertices[i].x, 0, 1e-5f);
        EXPECT_NEAR(std::hypot(s->Vertices[i].y, s->Vertices[i].z), expected, 1e-4f);
    }
}

TEST(Silhouette, LightInsideASphereCastsNothing)
{
    TGlSphere sphere(nullptr, 2, 10, 10);
    TBasicRenderingObject plain;
    // At the centre, about 1.41 away from it, and exactly on the surface, where d^2 - r^2 is zero
    // and the disc formula would divide by zero.
    for (const Vec3f light : {Vec3f{0, 0, 0}, Vec3f{1, 1, 0}, Vec3f{0, 0, 2}}) {
        TGLSilhouetteParameters params;
        params.LightToObject = light;
        for (const auto style : {ssOmni, ssParallel}) {
            params.Style = style;
            EXPECT_FALSE(sphere.GenerateSilhouette(params));
            EXPECT_FALSE(plain.GenerateSilhouette(params));  // the radius-10 disc of shapeless objects
        }
    }
}

} // namespace
} // namespace kastro
