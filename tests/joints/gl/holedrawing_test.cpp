// A hole group's axis marker and a drill collection's material switch, drawn in a
// real context; a picture of the marker is kept in screenshots/.

#include "foundation/settings.h"
#include "joints/drilllists.h"
#include "joints/holegroup.h"
#include "render/material.h"

#include "render/scene_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace kastro {
namespace {

// Puts one hole group into a scene and offers helpers that read back what was drawn. The settings
// are global, so each test gets its own and drops them at the end.
class HoleDrawing : public test::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        // A skip in the base set-up doesn't end this function, and without a scene there is no
        // renderer to add the group to.
        if (IsSkipped())
            return;
        WConfig = std::make_unique<TKastroSettings>("Kastro.ini", "./");
        // The camera's near plane lies about a metre out: look from two.
        LookAt({0, 0, 2}, {0, 0, 0});
        group = new TgrupaRupa();
        renderer->Objects().Add(group);
    }
    void TearDown() override { WConfig.reset(); }

    void SaveFrame(const QString& name)
    {
        TContextActivation active(window.Context());
        // Four bytes per pixel match GL_RGBA and leave no padding at the row ends, so GL can write
        // straight into the image.
        QImage image(kSize, kSize, QImage::Format_RGBA8888);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
        const QString folder = QCoreApplication::applicationDirPath() + "/screenshots";
        QDir().mkpath(folder);
        // GL delivers the bottom row first and an image starts at the top, hence the flip.
        EXPECT_TRUE(image.mirrored().save(folder + "/" + name + ".png"));
    }

    // Whether a pixel within two of the world point's is mostly that primary colour
    // (the marker's lines are drawn slightly transparent).
    bool Shows(Vec3f world, int channel)
    {
        // A thin line may land a pixel beside the computed point, so a square of 5 by 5 pixels is
        // searched. The channel must exceed 200 while the other two together stay under 60, which
        // rules out white and grey.
        const Vec3f w = renderer->WorldToScreen(world);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const std::array<int, 3> p = PixelAtWindow(int(w.x) + dx, int(w.y) + dy);
                if (p[std::size_t(channel)] > 200 && p[0] + p[1] + p[2] - p[std::size_t(channel)] < 60)
                    return true;
            }
        return false;
    }

    TgrupaRupa* group = nullptr;
    static constexpr int red = 0, green = 1, blue = 2;
    const std::array<int, 3> black{0, 0, 0};
};

TEST_F(HoleDrawing, CentreCrossShowsOnlyWhenSwitchedOnAndNeverWhilePicking)
{
    WConfig->ShowDrilCenter = true;
    WConfig->ShowDrilDir = false;
    DrawFrame();
    // The arms are 0.01 long, so 0.007 lies on them and 0.03 well outside.
    EXPECT_TRUE(Shows({0.007f, 0, 0}, red));
    EXPECT_TRUE(Shows({-0.007f, 0, 0}, red));
    EXPECT_TRUE(Shows({0, 0.007f, 0}, green));
    EXPECT_TRUE(Shows({0, -0.007f, 0}, green));
    EXPECT_FALSE(Shows({0.03f, 0, 0}, red)) << "a centimetre each way";
    SaveFrame("holegroupaxis");

    TContextActivation active(window.Context());
    renderer->GLStates.isPicking = true;
    // Wipes the cross of the frame before, which would otherwise still be there to be read.
    glClear(GL_COLOR_BUFFER_BIT);
    group->DrawAxis(renderer.get());
    glFinish();
    renderer->GLStates.isPicking = false;
    EXPECT_EQ(PixelAt({0.007f, 0, 0}), black);

    WConfig->ShowDrilCenter = false;
    DrawFrame();
    EXPECT_EQ(PixelAt({0.007f, 0, 0}), black);
    EXPECT_EQ(PixelAt({0, 0.007f, 0}), black);
}

TEST_F(HoleDrawing, DrillCollectionDrawsWithMaterialsOutsidePicking)
{
    TDrillListCollection collection;
    TContextActivation active(window.Context());
    renderer->GLStates.UseMaterial = false;
    // Picking comes first because drawing outside it switches materials on, and the flag would
    // then hide a wrong switch.
    renderer->GLStates.isPicking = true;
    collection.Render(renderer.get());
    EXPECT_FALSE(renderer->GLStates.UseMaterial);
    renderer->GLStates.isPicking = false;
    collection.Render(renderer.get());
    EXPECT_TRUE(renderer->GLStates.UseMaterial);
}

TEST_F(HoleDrawing, AHoleIsDrawnWithItsOwnUntexturedMaterial)
{
    TSimpleDrill drill;
    TContextActivation active(window.Context());
    // No colour was set, so the material checked below must come from drawing itself.
    drill.Render(renderer.get());
    ASSERT_TRUE(drill.UseLocalMaterial());
    EXPECT_TRUE(drill.LocalMaterial().Texture().Disabled);
}

} // namespace
} // namespace kastro
