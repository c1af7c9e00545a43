// The hole-plane editing aid drawn offscreen: the planes lie where the layout puts
// them, and a picture of the unfolded board is kept for a person to look at.

#include "joints/editplanes.h"
#include "joints/rasporedkinds.h"
#include "render/scene_fixture.h"

#include "../holefixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace kastro {
namespace {

class EditPlanesRender : public ::testing::Test {
protected:
    static constexpr int kSize = 400;

    void SetUp() override
    {
        if (!window.Context().IsValid())
            GTEST_SKIP() << "no OpenGL context on this display";
        renderer = std::make_unique<TbaseRender>(&panel);
        renderer->Camera = &camera;
        // The whole unfolded board, from x -0.07 to 1.32 and y -0.07 to 0.79.
        camera.Position().SetVektor({0.62f, 0.36f, 7.0f});
        target.Position().SetVektor({0.62f, 0.36f, 0});
        camera.SetTargetObject(&target);
        camera.Up().SetDirectVector({0, 1, 0, 0});
        camera.TransformationChanged();
    }

    void Draw()
    {
        TContextActivation active(window.Context());
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        renderer->Render();
        glFinish();
    }

    std::array<int, 3> PixelAt(Vec3f world)
    {
        const Vec3f w = renderer->WorldToScreen(world);
        TContextActivation active(window.Context());
        unsigned char rgba[4] = {};
        glReadBuffer(GL_BACK);
        glReadPixels(int(w.x), int(w.y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }

    QString SavePicture(const QString& name)
    {
        TContextActivation active(window.Context());
        QImage image(kSize, kSize, QImage::Format_RGBA8888);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
        const QString folder = QCoreApplication::applicationDirPath() + "/screenshots";
        QDir().mkpath(folder);
        const QString path = folder + "/" + name + ".png";
        image.mirrored().save(path);
        return path;
    }

    test::WindowContext window{kSize, kSize};
    test::TestPanel panel{window};
    TGLCamera camera;
    TdummyCube target;
    std::unique_ptr<TbaseRender> renderer;
};

TEST_F(EditPlanesRender, DrawsTheSixPlanesWhereTheLayoutPutsThem)
{
    HoleBoard b;
    TEditPlanes aid(b.board.get());
    // Gaps wide enough to be seen between the planes.
    for (int p = 1; p < 6; ++p)
        aid.SetZeroOffset(p, 0.05f);
    // Each plane in a colour of its own: 0 grey, 1 yellow, 2 green, 3 blue, 4 magenta, 5 cyan.
    const std::uint32_t colours[6] = {0x808080, 0x00FFFF, 0x00FF00, 0xFF0000, 0xFF00FF, 0xFFFF00};
    for (int p = 0; p < 6; ++p)
        aid.SetPlColor(p, colours[p]);
    aid.SetSelectedPlane(3);
    TgrupaRupa* row = aid.AddGrupa(rtSvakih);
    row->SetPXF("50");
    row->SetPYF("100");
    aid.SetSelectedPlane(3);
    aid.AddGrupa(rtSvakih)->SetPXF("300");
    aid.SetSelectedPlane(0);
    TgrupaRupa* pocket = aid.AddGrupa(rtPocket);
    pocket->SetPXF("300");
    pocket->SetPYF("400");
    aid.AddGrupa(rtPila);
    renderer->ManualRender = [&](TbaseRender& r) { aid.DrawPlanes(&r); };
    Draw();

    auto dominant = [](std::array<int, 3> c) { return std::array<bool, 3>{c[0] > 128, c[1] > 128, c[2] > 128}; };
    // The middle of each strip, from the origins y 0.788 and -0.068, x -0.068, 0.668 and 0.718.
    EXPECT_EQ(dominant(PixelAt({0.45f, 0.779f, 0})), (std::array<bool, 3>{false, true, false}));  // plane 2
    EXPECT_EQ(dominant(PixelAt({0.45f, -0.059f, 0})), (std::array<bool, 3>{false, false, true})); // plane 3
    EXPECT_EQ(dominant(PixelAt({-0.059f, 0.6f, 0})), (std::array<bool, 3>{true, false, true}));   // plane 4
    EXPECT_EQ(dominant(PixelAt({0.659f, 0.6f, 0})), (std::array<bool, 3>{false, true, true}));    // plane 5
    EXPECT_EQ(dominant(PixelAt({1.0f, 0.6f, 0})), (std::array<bool, 3>{true, true, false}));      // plane 1
    // The gaps between the face and the strips stay empty.
    EXPECT_EQ(PixelAt({0.45f, 0.745f, 0}), (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(PixelAt({0.693f, 0.6f, 0}), (std::array<int, 3>{255, 255, 255}));

    EXPECT_FALSE(SavePicture("editplanes").isEmpty());
}

} // namespace
} // namespace kastro
