/*
 * Checks the corner logic of the selection rectangle as plain numbers, then its drawing by the
 * colours that blending leaves in a window. The first press fixes a corner, moves shift the
 * opposite one, and the second press completes the rectangle until a reset.
 */
#include "render/glscreensqurerenderer.h"

#include "scene_fixture.h"

namespace kastro {
namespace {

TEST(ScreenSquare, PressesFixTheCornersAndTheBoxIsTheirMinimumAndMaximum)
{
    TbaseRender renderer(nullptr);
    TGLScreenSqureRenderer square(renderer);
    EXPECT_FALSE(square.GetIsSet());

    square.PointMove({5, 5, 0});
    EXPECT_FALSE(square.IsFirstPointSet()) << "a move before the first press fixes nothing";
    square.SetPoint({100, 50, 0});
    square.PointMove({60, 70, 0});
    EXPECT_EQ(square.WorldToScreen().x1, 100);
    EXPECT_EQ(square.WorldToScreen().y1, 70) << "the free corner follows the mouse";
    square.SetPoint({20, 80, 0});
    ASSERT_TRUE(square.GetIsSet());
    // The corners are (100, 50) and (20, 80), so each axis is sorted by itself; the moved corner
    // (60, 70) leaves no trace.
    const TScreenBox box = square.WorldToScreen();
    EXPECT_EQ(box.x0, 20);
    EXPECT_EQ(box.y0, 50);
    EXPECT_EQ(box.x1, 100);
    EXPECT_EQ(box.y1, 80);

    // A reset starts over: the next press is the first corner again.
    square.Reset();
    EXPECT_FALSE(square.GetIsSet());
    square.SetPoint({1, 2, 0});
    EXPECT_FALSE(square.GetIsSet());
    // The free corner starts out on the first press, so nothing of the old corner (20, 80)
    // remains.
    EXPECT_EQ(square.WorldToScreen().x0, 1);
    EXPECT_EQ(square.WorldToScreen().x1, 1);
}

class ScreenSquareDrawing : public test::SceneFixture {};

TEST_F(ScreenSquareDrawing, DarkensAroundTheRectangleLightensItAndDrawsTheCrosshair)
{
    TContextActivation active(window.Context());
    // The square is rendered here without a renderer frame around it, so the viewport is set by
    // hand in both the renderer and OpenGL.
    renderer->FViewPort = {0, 0, kSize, kSize};
    glViewport(0, 0, kSize, kSize);
    glClearColor(0.5f, 0.5f, 0.5f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    TGLScreenSqureRenderer square(*renderer);
    square.SetPoint({32, 32, 0});
    square.SetPoint({96, 96, 0});
    square.Render();
    glFinish();

    const auto grey = [](int v) { return std::array<int, 3>{v, v, v}; };
    const auto near = [](std::array<int, 3> a, std::array<int, 3> b) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(a[std::size_t(i)] - b[std::size_t(i)]) > 3)
                return false;
        return true;
    };
    // The background is about 128: halfway to white gives 191, halfway to black 64.
    EXPECT_TRUE(near(PixelAtWindow(64, 64), grey(191))) << "inside lightened";
    for (const auto& [x, y] : {std::pair{8, 64}, {120, 64}, {64, 120}, {64, 8}})
        EXPECT_TRUE(near(PixelAtWindow(x, y), grey(64))) << x << "," << y << " darkened";
    // The crosshair at the last press runs across the whole view, here over a dark strip.
    EXPECT_TRUE(near(PixelAtWindow(8, 95), grey(236)) || near(PixelAtWindow(8, 96), grey(236)));
    // The blue border lies under the strips and the lightened rectangle, drawn over it.
    const auto left = PixelAtWindow(31, 64), right = PixelAtWindow(32, 64);
    // Both colours come from one blue of about (66, 140, 202): halved it is (33, 70, 101), and
    // halfway to white (161, 198, 229). Which side of column 32 is dark may differ, so both orders
    // pass.
    const std::array<int, 3> underDark{33, 70, 101}, underLight{161, 198, 229};
    EXPECT_TRUE((near(left, underDark) && near(right, underLight)) || (near(left, underLight) && near(right, underDark)));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
}

} // namespace
} // namespace kastro
