#pragma once
// A small 3D view for drawing tests: a context on a hidden window, a renderer with a
// camera, and pixel reads at world points.

#include "render/renderer.h"

#include "render_test_support.h"

#include <array>

namespace kastro::test {

class TestPanel : public IGLPanel {
public:
    explicit TestPanel(WindowContext& w) : w_(w) {}
    void AktivirajGl() override { w_.Context().Activate(); }
    void DeAktivirajGl() override { w_.Context().Deactivate(); }
    int PanelWidth() const override { return w_.window.width(); }
    int PanelHeight() const override { return w_.window.height(); }

private:
    WindowContext& w_;
};

class SceneFixture : public ::testing::Test {
protected:
    static constexpr int kSize = 128;

    SceneFixture() : window(kSize, kSize), panel(window) {}

    void SetUp() override
    {
        if (!window.Context().IsValid())
            GTEST_SKIP() << "no OpenGL context on this display";
        renderer = std::make_unique<TbaseRender>(&panel);
        renderer->Camera = &camera;
    }

    // Looks from eye at centre (absolute metres).
    void LookAt(Vec3f eye, Vec3f centre)
    {
        camera.Position().SetVektor(eye);
        target.Position().SetVektor(centre);
        camera.SetTargetObject(&target);
        camera.Up().SetDirectVector({0, 1, 0, 0});
        camera.TransformationChanged();
    }

    // Clears to the background colour and draws one frame.
    void DrawFrame(Vec4f background = {0, 0, 0, 1})
    {
        TContextActivation active(window.Context());
        glClearColor(background.x, background.y, background.z, background.w);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        renderer->Render();
        glFinish();
    }

    // The colour (0..255) of the pixel that shows the world point in the last frame.
    std::array<int, 3> PixelAt(Vec3f world)
    {
        const Vec3f w = renderer->WorldToScreen(world);
        return PixelAtWindow(int(w.x), int(w.y));
    }

    // Whether a pixel within two of the world point's pixel has the colour (thin lines).
    bool ColorNear(Vec3f world, std::array<int, 3> color)
    {
        const Vec3f w = renderer->WorldToScreen(world);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (PixelAtWindow(int(w.x) + dx, int(w.y) + dy) == color)
                    return true;
        return false;
    }

    // x and y from the bottom left, as OpenGL counts.
    std::array<int, 3> PixelAtWindow(int x, int y)
    {
        TContextActivation active(window.Context());
        unsigned char rgba[4] = {};
        glReadBuffer(GL_BACK);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }

    WindowContext window;
    TestPanel panel;
    TGLCamera camera;
    TdummyCube target;
    std::unique_ptr<TbaseRender> renderer;
};

} // namespace kastro::test
