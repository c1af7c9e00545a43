#pragma once
// A small scene for drawing tests: a window context that is also the renderer's
// panel, a camera and square test objects with their own material.

#include "render/material.h"
#include "render/renderer.h"
#include "render_test_support.h"

#include <array>

namespace kastro::test {

// A square of side 1 in the object's x-y plane, centred on its position, drawn in
// its material and registered for picking in a pick pass.
class Square : public TrenderingObject {
public:
    explicit Square(Vec4f colour)
    {
        material.FaceProperties().Diffuse().SetDirectColor(colour);
        material.FaceProperties().Ambient().SetDirectColor(colour);
    }
    void Render(TbaseRender* rci) override
    {
        TrenderingObject::Render(rci);
        if (rci->GLStates.isPicking)
            rci->AddPickOject(this);
        else
            material.Apply(rci);
        glNormal3f(0, 0, 1);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0); glVertex3f(-0.5f, -0.5f, 0);
        glTexCoord2f(1, 0); glVertex3f(0.5f, -0.5f, 0);
        glTexCoord2f(1, 1); glVertex3f(0.5f, 0.5f, 0);
        glTexCoord2f(0, 1); glVertex3f(-0.5f, 0.5f, 0);
        glEnd();
    }
    TGL_Material material;
};

class ScenePanel : public IGLPanel {
public:
    ScenePanel(int width, int height, TGLAntiAliasing aa = aaNone) : context(width, height, aa) {}
    void AktivirajGl() override { context.Context().Activate(); }
    void DeAktivirajGl() override { context.Context().Deactivate(); }
    int PanelWidth() const override { return context.window.width(); }
    int PanelHeight() const override { return context.window.height(); }
    WindowContext context;
};

class Scene {
public:
    explicit Scene(int width = 64, int height = 64, TGLAntiAliasing aa = aaNone)
        : panel(width, height, aa), renderer(&panel)
    {
        // At this distance the default lens sees about 2.3 units either side of the centre.
        camera.Position().SetDirectVector({0, 0, 100, 1});
        camera.Direction().SetDirectVector({0, 0, -1, 0});
        camera.TransformationChanged();
        renderer.Camera = &camera;
        renderer.GlobalLight = {1, 1, 1, 1};
    }
    Square* AddSquare(Vec4f colour, Vec3f at)
    {
        auto* square = new Square(colour);
        square->Position().SetDirectVector({at.x, at.y, at.z, 1});
        square->TransformationChanged();
        renderer.Objects().Add(square);
        return square;
    }
    // Draws a frame and reads one pixel (window coordinates, y from the bottom).
    std::array<int, 3> Pixel(int x, int y)
    {
        TContextActivation a(panel.context.Context());
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        renderer.Render();
        glFinish();
        glReadBuffer(GL_BACK);
        uint8_t p[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }

    ScenePanel panel;
    TGLCamera camera;
    TbaseRender renderer;
};

} // namespace kastro::test
