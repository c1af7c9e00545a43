// The project camera's moves, worked out from its fields alone.
#include "scene/camera.h"

#include <gtest/gtest.h>

#include <array>

namespace kastro {
namespace {

using CameraUnit::Tcamera;

// A walking camera looking straight along +z: its centre has the eye's x exactly.
Tcamera WalkingAlongZ()
{
    Tcamera camera;
    camera.CamType = 0;
    camera.ex = 1, camera.ez = 2;
    camera.Kutxz = 0;
    camera.CamRotate(0, 0);
    return camera;
}

std::array<float, 22> CameraFields(const Tcamera& c)
{
    return {c.ex, c.ey, c.ez, c.cx, c.cy, c.cz, c.alin, c.a1x, c.a1z, c.ax, c.ay,
            c.az, c.aa, c.aax, c.upy, c.upz, c.udaljenost, c.Kutxz, c.Kutyz, c.OkoY, float(c.CamType), float(c.CaMFunc)};
}

TEST(ProjectCamera, StrafingWithTheCentreStraightAheadMovesTheEyeAlongOneAxis)
{
    Tcamera camera = WalkingAlongZ();
    ASSERT_EQ(camera.cx, camera.ex);
    ASSERT_GT(camera.cz, camera.ez);
    // Across: the right of a view along +z is -x; z stays.
    camera.CamStrafe(0.5, 0, 0);
    EXPECT_FLOAT_EQ(camera.ex, 0.5f);
    EXPECT_FLOAT_EQ(camera.ez, 2);
    camera.CamStrafe(-0.25, 0, 0);
    EXPECT_FLOAT_EQ(camera.ex, 0.75f);
    EXPECT_FLOAT_EQ(camera.ez, 2);

    // Along the view line: a positive step goes away from the centre; x stays.
    camera = WalkingAlongZ();
    camera.CamStrafe(0, 0, 0.5);
    EXPECT_FLOAT_EQ(camera.ex, 1);
    EXPECT_NEAR(camera.ez, 1.5f, 1e-5);
    camera.CamStrafe(0, 0, -1);
    EXPECT_FLOAT_EQ(camera.ex, 1);
    EXPECT_NEAR(camera.ez, 2.5f, 1e-5);
    EXPECT_FLOAT_EQ(camera.cx, camera.ex) << "the centre follows the eye";
}

TEST(ProjectCamera, StrafingAlongAViewDownTheXAxisStaysOnItsLines)
{
    // The slope is 0 there: the eye moves across along z and along the view along x,
    // never jumping to z = 0.
    Tcamera camera;
    camera.CamType = 0;
    camera.ex = 1, camera.ez = 2;
    camera.Kutxz = 90;
    camera.CamRotate(0, 0);
    camera.cz = camera.ez;  // exactly along +x
    camera.CamStrafe(0.5, 0, 0);
    EXPECT_FLOAT_EQ(camera.ex, 1);
    EXPECT_FLOAT_EQ(camera.ez, 2.5f) << "the right of a view along +x is +z";
    camera.cz = camera.ez;
    camera.CamStrafe(0, 0, 0.25);
    EXPECT_FLOAT_EQ(camera.ex, 0.75f) << "away from the centre";
    EXPECT_FLOAT_EQ(camera.ez, 2.5f);
}

TEST(ProjectCamera, TheRoomCameraStrafesEyeAndTargetTogether)
{
    Tcamera camera;
    ASSERT_EQ(camera.CamType, 1);
    camera.CamStrafe(0.3, 7, -0.2);
    EXPECT_FLOAT_EQ(camera.ax, 0.3f);
    EXPECT_FLOAT_EQ(camera.a1x, 0.3f);
    EXPECT_FLOAT_EQ(camera.az, 1.8f);
    EXPECT_FLOAT_EQ(camera.a1z, -0.2f);
    EXPECT_FLOAT_EQ(camera.ay, 1.65f) << "yy is not used";
}

TEST(ProjectCamera, CameraMoveActsOnlyWhileItMayAndNoneStopsIt)
{
    for (CameraUnit::TcamFunc func : {CameraUnit::Strafe, CameraUnit::Zoom, CameraUnit::rotate, CameraUnit::None}) {
        Tcamera fixed = WalkingAlongZ();
        fixed.CaMFunc = func;
        const auto before = CameraFields(fixed);
        fixed.CameraMove(3, 2);
        EXPECT_EQ(CameraFields(fixed), before) << int(func);
    }
    Tcamera stopping = WalkingAlongZ();
    stopping.CaMFunc = CameraUnit::None;
    stopping.CanMove = true;
    const auto before = CameraFields(stopping);
    stopping.CameraMove(3, 2);
    EXPECT_FALSE(stopping.CanMove);
    EXPECT_EQ(CameraFields(stopping), before);

    Tcamera zooming = WalkingAlongZ();
    zooming.CaMFunc = CameraUnit::Zoom;
    zooming.CanMove = true;
    zooming.CameraMove(3, 2);
    EXPECT_FLOAT_EQ(zooming.udaljenost, 5.4f);
    EXPECT_FLOAT_EQ(zooming.cz, zooming.ez + 5.4f);
}

TEST(ProjectCamera, EyeDepthForSnappingIsAtLeastOne)
{
    const struct {
        std::uint8_t kind;
        float ez, az, expected;
    } cases[] = {{0, 3.5f, 9, 3.5f}, {0, 0.4f, 9, 1}, {1, 9, 2.25f, 2.25f}, {1, 9, -4, 1}};
    for (const auto& c : cases) {
        Tcamera camera;
        camera.CamType = c.kind;
        camera.ez = c.ez, camera.az = c.az;
        EXPECT_DOUBLE_EQ(camera.GetCamPos(), c.expected) << int(c.kind) << " " << c.ez << " " << c.az;
    }
}

TEST(ProjectCamera, ViewTransformPutsTheEyeAtTheOriginLookingDownMinusZ)
{
    Tcamera walking = WalkingAlongZ();
    const Mat4f view = walking.ViewMatrix();
    const Vec4f eye = Vec4f{walking.ex, walking.ey, walking.ez, 1} * view;
    EXPECT_NEAR(Length(eye.xyz()), 0, 1e-5);
    const Vec4f centre = Vec4f{walking.cx, walking.cy, walking.cz, 1} * view;
    EXPECT_NEAR(centre.x, 0, 1e-4);
    EXPECT_NEAR(centre.y, 0, 1e-4);
    EXPECT_LT(centre.z, 0);
    EXPECT_NEAR(Length(walking.CamDirVec()), Length(centre.xyz()), 1e-4);

    // The room camera turns the room about its vertical axis through the floor's
    // middle: points on that axis stay where they are seen, others move.
    Tcamera room;
    const Mat4f before = room.ViewMatrix();
    room.aa = 35;
    const Mat4f after = room.ViewMatrix();
    const auto seen = [](Vec3f p, const Mat4f& m) { return (Vec4f{p.x, p.y, p.z, 1} * m).xyz(); };
    EXPECT_NEAR(Length(seen({0, 1.2f, 0}, before) - seen({0, 1.2f, 0}, after)), 0, 1e-5);
    EXPECT_GT(Length(seen({1, 0, 0}, before) - seen({1, 0, 0}, after)), 0.5f);
}

} // namespace
} // namespace kastro
