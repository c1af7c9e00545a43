// The shipped material catalogue on screen: the materials window shows its groups
// with thumbnails, and a decor applied to a cabinet draws it textured in the 3D view.

#include "catalogues/matcatalogue.h"
#include "catalogues/ui/form5.h"
#include "catalogues/ui/materialapply.h"
#include "catalogues/ui/materialcatalogueowner.h"
#include "foundation/folders.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/holder.h"
#include "render/glcontext.h"
#include "render/render_test_support.h"
#include "scene/messagemanager.h"
#include "scene/scene.h"
#include "support/screenshot.h"

#include <QIcon>
#include <QListWidget>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace kastro {
namespace {

struct TMeanColour {
    double r = 0, g = 0, b = 0, spread = 0; // spread: mean distance from the mean grey
};

TMeanColour MeanOf(const QImage& picture)
{
    TMeanColour m;
    const int n = picture.width() * picture.height();
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            m.r += c.red(), m.g += c.green(), m.b += c.blue();
        }
    m.r /= n, m.g /= n, m.b /= n;
    const double grey = (m.r + m.g + m.b) / 3;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            m.spread += std::abs((c.red() + c.green() + c.blue()) / 3.0 - grey);
        }
    m.spread /= n;
    return m;
}

// A program folder with a copy of the shipped material catalogue (the materials
// window writes thumbnail strips into the group folders).
class ShippedMaterialsOnScreen : public ::testing::Test {
protected:
    ShippedMaterialsOnScreen()
    {
        std::filesystem::remove_all(program);
        std::filesystem::create_directories(program);
        std::filesystem::copy(std::string(KASTRO_DATA_DIR) + "/ElmTex", program / "ElmTex",
                              std::filesystem::copy_options::recursive);
        SetProgramFolders(program.string() + "/");
        OpenProgramMaterialCatalogue(ProgramFolder);
    }
    ~ShippedMaterialsOnScreen() override
    {
        FreeProgramMaterialCatalogue();
        std::filesystem::remove_all(program);
    }

    std::filesystem::path program =
        std::filesystem::temp_directory_path() / ("shipped-materials-" + std::to_string(getpid()));
};

TEST_F(ShippedMaterialsOnScreen, TheMaterialsWindowShowsEveryGroupWithItsThumbnails)
{
    TForm5 form;
    form.resize(460, 640);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QStringList tabs;
    for (int i = 0; i < form.TabControl1->count(); ++i)
        tabs << form.TabControl1->tabText(i);
    EXPECT_EQ(tabs, (QStringList{"Dekori", "Fronte", "Radne ploce", "HDF", "Metal"}));

    form.TabControl1->setCurrentIndex(0);
    ASSERT_EQ(form.ListView1->count(), 10);
    std::map<QString, TMeanColour> thumbs;
    for (int i = 0; i < form.ListView1->count(); ++i) {
        const QListWidgetItem& item = *form.ListView1->item(i);
        ASSERT_FALSE(item.icon().isNull()) << item.text().toStdString();
        thumbs[item.text()] = MeanOf(item.icon().pixmap(64, 64).toImage());
    }
    // White is light and flat, walnut dark and brown with a visible grain.
    EXPECT_GT(thumbs["Bijela"].g, 220);
    EXPECT_LT(thumbs["Bijela"].spread, 4);
    EXPECT_LT(thumbs["Orah"].g, 110);
    EXPECT_GT(thumbs["Orah"].r, thumbs["Orah"].b + 25);
    EXPECT_GT(thumbs["Orah"].spread, 6);
    EXPECT_TRUE(SaveScreenshot(form, "materials_window.png"));

    form.TabControl1->setCurrentIndex(2);
    EXPECT_EQ(form.ListView1->count(), 2);
    EXPECT_TRUE(SaveScreenshot(form, "materials_window_worktops.png"));
}

// The window's context; a shown frame stays in the back buffer so that the test reads it.
class ShippedSceneSurface : public ISceneSurface {
public:
    ShippedSceneSurface(int width, int height) : window(width, height) {}
    void AktivirajGl() override { window.Context().Activate(); }
    void DeAktivirajGl() override { window.Context().Deactivate(); }
    int PanelWidth() const override { return window.window.width(); }
    int PanelHeight() const override { return window.window.height(); }
    void SwapBuffers() override {}
    test::WindowContext window;
};

TEST_F(ShippedMaterialsOnScreen, ADecorAppliedToACabinetDrawsItTextured)
{
    constexpr int width = 480, height = 360;
    ShippedSceneSurface surface(width, height);
    if (!surface.window.Context().IsValid())
        GTEST_SKIP() << "no OpenGL context on this display";
    TMessageManager messages;
    TElementHolder holder(nullptr);
    TscenaGL scene(messages, &surface, width, height);
    scene.ContextReady();
    scene.Holder = &holder;
    holder.SetBaseRender(scene.rci.get());
    scene.Soba.SetDuzina(3);
    scene.Soba.SetWidth(2.5f);

    // A 600 x 720 x 560 carcass (board type 0) with a back and a door (type 1),
    // against the back wall.
    auto* cabinet = new TElement(nullptr);
    cabinet->Initialize(1200, 0, 560, 720, 600, 560, 18);
    const struct {
        double x, y, z, v, s;
        TSmjerDaske way;
        int type;
    } boards[] = {{0, 0, -560, 720, 560, VertBok, 0},    {582, 0, -560, 720, 560, VertBok, 0},
                  {18, 0, 0, 564, 560, Horiz, 0},        {18, 702, 0, 564, 560, Horiz, 0},
                  {0, 0, -560, 720, 600, VertFront, 0}, {0, 0, -18, 720, 600, VertFront, 1}};
    for (const auto& b : boards) {
        Tdaska* board = Tdaska::CreateDaska(cabinet, b.x, b.y, b.z, b.v, b.s, 18);
        board->SetSmjer(b.way);
        board->SetTipDaske(std::uint8_t(b.type));
    }
    cabinet->TransformChanged();
    holder.DodajElement(cabinet, true);

    // Picked in the materials window with "Materijali" ticked for carcass and fronts.
    const int walnut = Materijali().GetIdFromShortName("Orah");
    ASSERT_GT(walnut, 0);
    TMaterialApplyOptions options;
    options.Kinds = {1, 2};
    ApplyMaterial({cabinet}, false, nullptr, walnut, -1, options);
    for (int i = 0; i < cabinet->ChildDaska().Count(); ++i)
        EXPECT_EQ(cabinet->ChildDaska().GetDaska(i)->GetTexIndex(), walnut);

    CameraUnit::Tcamera& camera = scene.Camera;
    camera.CamType = 1;
    camera.ax = 0, camera.ay = 1.0f, camera.az = 1.4f;
    camera.a1x = 0, camera.a1z = 0;
    camera.aa = 0, camera.aax = 20;
    scene.Draw();
    QImage frame(width, height, QImage::Format_RGB888);
    {
        TContextActivation active(surface.window.Context());
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        for (int y = 0; y < height; ++y)
            glReadPixels(0, height - 1 - y, width, 1, GL_RGB, GL_UNSIGNED_BYTE, frame.scanLine(y));
    }
    EXPECT_TRUE(SaveScreenshot(frame, "decor_on_cabinet.png"));
    holder.SetBaseRender(nullptr);

    // The middle of the door: brown, and grained rather than one flat colour.
    const Vec3f door = scene.WorldToScreen({1.5f, 0.36f, 0.56f});
    const QImage patch = frame.copy(int(door.x) - 20, height - int(door.y) - 20, 40, 40);
    const TMeanColour m = MeanOf(patch);
    EXPECT_GT(m.r, m.b + 15);
    EXPECT_GT(m.spread, 3);
}

} // namespace
} // namespace kastro
