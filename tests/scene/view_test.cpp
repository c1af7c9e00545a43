// The scene's view without a drawing context: view rays, room planes and the move
// arrows are worked out from the camera alone.
#include "scene/axisarrows.h"
#include "scene/messagemanager.h"
#include "scene/roomplanes.h"
#include "scene/scene.h"

#include "foundation/activewall.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

class SceneView : public ::testing::Test {
protected:
    SceneView()
    {
        scene.ContextReady();
        scene.Soba.Fduzina = 4, scene.Soba.FWidth = 3, scene.Soba.FHLow = 1, scene.Soba.FHeight = 1.5f;
    }
    TMessageManager messages;
    TscenaGL scene{messages, nullptr, 400, 300};
};

TEST_F(SceneView, RoomPlanesArePickedFromInsideOnlyAndAParallelRayMissesThem)
{
    const Tsoba& room = scene.Soba;
    // From above the room's middle straight down: the floor.
    EXPECT_EQ(PickRoomPlane(room, {2, 5, 1.5f}, {0, -1, 0}).Code, kFreePlacementWall);
    // From the front (z beyond the room) towards the back wall, low and high.
    EXPECT_EQ(PickRoomPlane(room, {2, 0.5f, 8}, {0, 0, -1}).Code, 10000);
    EXPECT_EQ(PickRoomPlane(room, {2, 2, 8}, {0, 0, -1}).Code, 10001);
    // The near wall (z = room width) faces away from that eye and lets the ray through.
    EXPECT_EQ(PickRoomPlane(room, {2, 0.5f, 8}, {0, 0, -1}).Distance, 8);
    // A ray along the floor meets no plane in front of it.
    EXPECT_EQ(PickRoomPlane(room, {2, 0, 8}, {1, 0, 0}).Code, 0);
}

TEST_F(SceneView, ClickOnTheFloorChoosesItAndArrowsArePickedInPixels)
{
    const int wall = ActiveWall;
    const Vec3f floorPoint{2, 0, 1.5f};
    const Vec3f s = scene.WorldToScreen(floorPoint);
    TBasicRenderingObject* hit = scene.Select(int(s.x), scene.Height() - int(s.y));
    ASSERT_EQ(hit, scene.RoomPlane(kFreePlacementWall));
    EXPECT_EQ(PickedAxisCode, 0);
    hit->OnGlSelect(hit);
    EXPECT_EQ(ActiveWall, kFreePlacementWall);
    EXPECT_EQ(scene.ChosenWall(), kFreePlacementWall);

    // An arrow under the point wins over the floor, and gives no object.
    scene.SelectionAnchor = [&](Vec3f& anchor) {
        anchor = floorPoint;
        return true;
    };
    const Vec3f tip = scene.WorldToScreen(AxisArrowTip(floorPoint, kAxisArrowX));
    const Vec3f middle{(s.x + tip.x) / 2, (s.y + tip.y) / 2, 0};
    int heard = 0;
    scene.OnGlMouseover = [&](int code) { heard = code; };
    EXPECT_EQ(scene.Select(int(middle.x), scene.Height() - int(middle.y)), nullptr);
    EXPECT_EQ(PickedAxisCode, kAxisArrowX);
    EXPECT_EQ(heard, kAxisArrowX);
    ActiveWall = wall;
}

TEST(SceneCameraMoves, StrafeAcrossKeepsHeightAndZoomNeverPassesTheCentre)
{
    Tcamera camera;
    ASSERT_EQ(camera.CamType, 1);
    const Vec3f centre{2, 0, 1.5f};
    const Vec3f before = camera.Eye(centre);
    camera.CamStrafe(1, 0, 0);
    const Vec3f after = camera.Eye(centre);
    EXPECT_NEAR(after.y, before.y, 1e-5);
    EXPECT_NEAR(Length(after - before), 1, 1e-4);
    for (int i = 0; i < 50; ++i)
        camera.CamStrafe(0, 0, -1);
    EXPECT_GE(camera.GetCamPos(), 1);
    EXPECT_GT(Length(camera.Eye(centre) - camera.Target(centre)), 0.4f);
}

} // namespace
} // namespace kastro
