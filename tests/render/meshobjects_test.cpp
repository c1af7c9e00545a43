/*
 * Checks the plane and sun objects by their computed geometry, then draws a plane in a window to
 * see its buffers and culling at work.
 */
#include "render/meshobjects.h"

#include "scene_fixture.h"

namespace kastro {
namespace {

TEST(MeshObjects, PlaneSpansItsSizeFromTheOriginOrAroundIt)
{
    TCPlane plane;
    plane.SetWidth(4);
    plane.SetHeight(2);
    const auto& p = plane.Mesh().Mesh().Points();
    ASSERT_EQ(p.size(), 4u);
    EXPECT_FLOAT_EQ(p[0].x, 0);
    EXPECT_FLOAT_EQ(p[0].y, 0);
    EXPECT_FLOAT_EQ(p[2].x, 4);
    EXPECT_FLOAT_EQ(p[2].y, 2);
    plane.SetCenter(true);
    // The points are fetched again because centring changes them: half of width 4 puts the first
    // corner at -2.
    EXPECT_FLOAT_EQ(plane.Mesh().Mesh().Points()[0].x, -2);
    EXPECT_EQ(plane.Mesh().Lines().SmoothGroupList().getSmoothGroup(0)->FaceType, GLenum(GL_LINE_LOOP));
}

TEST(MeshObjects, SunAnglesAreClampedAndPlaceTheSun)
{
    TSunPosition sun;
    sun.SetXkut(120);
    EXPECT_FLOAT_EQ(sun.Xkut(), 90);
    sun.SetXkut(-95);
    EXPECT_FLOAT_EQ(sun.Xkut(), -90);
    sun.SetXkut(0);
    sun.SetSunDistance(2);
    // With both angles at 0 the sun stands straight overhead, its whole distance of 2 along Y.
    EXPECT_NEAR(sun.SunPosition().y, 2, 1e-5f);
    EXPECT_FLOAT_EQ(sun.TopCircle()->Radius(), 2);
    sun.SetYkut(90);  // rolled down to the horizon
    EXPECT_NEAR(sun.SunPosition().y, 0, 1e-5f);
    // The absolute value leaves open to which side the sun rolls; the margin covers the rounding
    // of the cosine at 90 degrees.
    EXPECT_NEAR(std::fabs(sun.SunPosition().x), 2, 1e-5f);
    EXPECT_FALSE(sun.CastShadow);
}

class MeshDrawing : public test::SceneFixture {};

TEST_F(MeshDrawing, PlaneDrawsFromBufferObjects)
{
    LookAt({0, 0, 5}, {0, 0, 0});
    renderer->GlobalLight = {1, 1, 1, 1};
    auto* plane = new TCPlane();
    plane->SetWidth(1);
    plane->SetHeight(1);
    plane->SetCenter(true);
    renderer->Objects().Add(plane);
    // Empty meshes draw nothing.
    renderer->Objects().Add(new TmeshRenderingObject());
    renderer->Objects().Add(new TVBOObject());
    DrawFrame();
    const auto inside = PixelAt({0, 0, 0});
    EXPECT_GT(inside[0] + inside[1] + inside[2], 0);
    // The centred plane of size 1 ends at 0.5, so a point at 0.8 shows the background.
    EXPECT_EQ(PixelAt({0.8f, 0.8f, 0}), (std::array<int, 3>{0, 0, 0}));
    EXPECT_NE(plane->Mesh().Mesh().VBOV, 0u);

    // Turned away (the plane is one-sided), it is culled.
    plane->SetTurnAngle(180);
    DrawFrame();
    EXPECT_EQ(PixelAt({0, 0, 0}), (std::array<int, 3>{0, 0, 0}));
}

} // namespace
} // namespace kastro
