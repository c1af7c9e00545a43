// The dimension chains drawn in the plan: each chain further off the room, gaps and
// element pieces in their greys, a selected piece in red.
#include "drafting/walls/walldimensions.h"

#include "render/scene_fixture.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

class WallDimensionDrawing : public test::SceneFixture {};

TEST_F(WallDimensionDrawing, PlanChainsStandBesideTheRoomInTheirColours)
{
    TListaKota lines;
    TKotaList extents;
    extents.push_back(std::make_unique<TKota>(0, 600, 0, false));
    extents.push_back(std::make_unique<TKota>(300, 600, 0, true));
    lines.BuildChains(extents, lines.XZC, 1200);
    LookAt({0.6f, 15, 4}, {0.6f, 0, -0.3f});
    renderer->ManualRender = [&lines](TbaseRender& r) {
        glDisable(GL_LIGHTING);
        lines.DrawKote(r, Tlocrt);
    };
    DrawFrame({1, 1, 1, 1});
    // The first chain 0.25 m off the room along Z, the second 0.4 m.
    EXPECT_TRUE(ColorNear({0.2f, 0, -0.25f}, {51, 51, 51})) << "element piece";
    EXPECT_TRUE(ColorNear({1.0f, 0, -0.25f}, {128, 128, 128})) << "gap";
    EXPECT_TRUE(ColorNear({0.4f, 0, -0.4f}, {255, 128, 128})) << "selected piece";
    EXPECT_TRUE(ColorNear({0, 0, -0.27f}, {0, 0, 0})) << "tick at the start";
    renderer->ManualRender = nullptr;
}

} // namespace
} // namespace kastro
