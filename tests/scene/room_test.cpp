// The room's ten planes and their picking, without a drawing context.
#include "scene/messagemanager.h"
#include "scene/scene.h"

#include "foundation/activewall.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

// Builds a 4 by 3 m room whose walls are split at 0.9 m, then checks where its planes lie, which
// way they face, which material they take and how picking selects them. The constructor sizes the
// room through its setters, so each test starts from the same geometry and reads planes by index;
// a plane's Tag is 10000 plus that index. Picking writes the global ActiveWall, which the fixture
// saves before the scene is built and puts back in its destructor. The message manager is declared
// before the scene that is constructed from it, so it also outlives the scene.
class RoomPlanes : public ::testing::Test {
protected:
    RoomPlanes()
    {
        Tsoba& room = scene.Soba;
        room.SetDuzina(4);
        room.SetWidth(3);
        room.SetVIsinaLow(0.9f);
        room.SetHeight(1.7f);
    }
    ~RoomPlanes() override { ActiveWall = savedWall; }

    int savedWall = ActiveWall;
    TMessageManager messages;
    TscenaGL scene{messages};
};

void ExpectNear(Vec3f actual, Vec3f expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5) << what;
}

TEST_F(RoomPlanes, TenPlanesSpanTheWallsFloorAndCeilingFacingIn)
{
    // SetHeight gives the upper band alone, so the ceiling lies at 0.9 + 1.7 = 2.6.
    constexpr float d = 4, w = 3, low = 0.9f, top = 2.6f;
    // Rows follow the plane index: a lower and an upper band for each wall, then floor and
    // ceiling. Corner is the plane's local origin and opposite its local (width, height, 0), both
    // in room coordinates.
    const struct {
        float width, height;
        Vec3f corner, opposite, facing;
    } expected[] = {
        {d, low, {0, 0, 0}, {d, low, 0}, {0, 0, 1}},        {d, 1.7f, {0, low, 0}, {d, top, 0}, {0, 0, 1}},
        {w, low, {0, 0, w}, {0, low, 0}, {1, 0, 0}},        {w, 1.7f, {0, low, w}, {0, top, 0}, {1, 0, 0}},
        {d, low, {d, 0, w}, {0, low, w}, {0, 0, -1}},       {d, 1.7f, {d, low, w}, {0, top, w}, {0, 0, -1}},
        {w, low, {d, 0, 0}, {d, low, w}, {-1, 0, 0}},       {w, 1.7f, {d, low, 0}, {d, top, w}, {-1, 0, 0}},
        {d, w, {0, 0, w}, {d, 0, 0}, {0, 1, 0}},            {d, w, {0, top, 0}, {d, top, w}, {0, -1, 0}},
    };
    for (int i = 0; i < Tsoba::kPlaneCount; ++i) {
        TCPlane& plane = scene.Soba.Plane(i);
        const auto& e = expected[i];
        const std::string what = "plane " + std::to_string(i);
        EXPECT_EQ(plane.Tag, 10000 + i) << what;
        EXPECT_FLOAT_EQ(plane.Width(), e.width) << what;
        EXPECT_FLOAT_EQ(plane.Height(), e.height) << what;
        EXPECT_FALSE(plane.CastShadow) << what;
        ExpectNear(plane.LocalToAbsolute(Vec3f{0, 0, 0}), e.corner, what + " corner");
        ExpectNear(plane.LocalToAbsolute(Vec3f{e.width, e.height, 0}), e.opposite, what + " opposite corner");
        ExpectNear(plane.AbsoluteAffineDirection(), e.facing, what + " facing");
    }
}

TEST_F(RoomPlanes, EachSurfaceTakesItsMaterial)
{
    Tsoba& room = scene.Soba;
    room.SetZidDTex(3);
    room.SetZidGTex(4);
    room.SetPodTex(5);
    room.SetStropTex(6);
    // Floor and ceiling are tested before parity, because 8 and 9 would otherwise pass for a lower
    // and an upper wall band.
    for (int i = 0; i < Tsoba::kPlaneCount; ++i)
        EXPECT_EQ(room.Plane(i).MatId(), i == 8 ? 5 : i == 9 ? 6 : i % 2 == 0 ? 3 : 4) << i;
}

TEST_F(RoomPlanes, PickingAWallSelectsItAndFloorOrCeilingOnlyChooseTheirTag)
{
    Tsoba& room = scene.Soba;
    const auto selected = [&] {
        std::vector<int> tags;
        for (int i = 0; i < Tsoba::kPlaneCount; ++i)
            if (room.Plane(i).Selected())
                tags.push_back(room.Plane(i).Tag);
        return tags;
    };
    room.selektiraj(10003);
    EXPECT_EQ(ActiveWall, 10003);
    EXPECT_EQ(selected(), std::vector<int>{10003});
    // A plane's own pick event does the same.
    room.Plane(9).OnGlSelect(&room.Plane(9));
    EXPECT_EQ(ActiveWall, 10009);
    // Choosing the ceiling also drops the selection of 10003 made above.
    EXPECT_TRUE(selected().empty());
    room.selektiraj(10008);
    EXPECT_EQ(ActiveWall, 10008);
    EXPECT_TRUE(selected().empty());

    // A wall is selected first so that a wrongly accepted tag would show; 9999 and 10010 lie just
    // outside the range 10000 to 10009.
    room.selektiraj(10004);
    for (int outside : {10010, 9999, 0}) {
        room.selektiraj(outside);
        EXPECT_EQ(ActiveWall, 10004) << outside;
        EXPECT_EQ(selected(), std::vector<int>{10004}) << outside;
    }
}

} // namespace
} // namespace kastro
