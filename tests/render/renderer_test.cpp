#include "scene_test_support.h"

namespace kastro {
namespace {

using test::Scene;
using Rgb = std::array<int, 3>;

// The flat colour of an unlit square: ambient light (1, 1, 1) times the material's ambient.
constexpr Vec4f kRed{1, 0, 0, 1};
constexpr Vec4f kBlue{0, 0, 1, 1};

TEST(Renderer, DrawsThroughTheCameraInBothProjections)
{
    for (const TGLCameraStyle style : {csPerspective, csOrthogonal}) {
        SCOPED_TRACE(style == csPerspective ? "perspective" : "orthogonal");
        Scene scene;
        scene.camera.SetCameraStyle(style);
        if (style == csOrthogonal)
            scene.camera.SetFocalLength(2); // 2.5 units either side of the centre
        scene.AddSquare(kRed, {0, 0, 0});
        EXPECT_EQ(scene.Pixel(32, 32), (Rgb{255, 0, 0})) << "centre";
        EXPECT_EQ(scene.Pixel(1, 1), (Rgb{255, 255, 255})) << "corner shows the background";

        // Window and world coordinates convert both ways.
        const Vec3f world{0.3f, -0.2f, 0};
        const Vec3f screen = scene.renderer.WorldToScreen(world);
        const Vec3f back = scene.renderer.ScreenPointToWorld(screen);
        EXPECT_NEAR(back.x, world.x, 1e-3);
        EXPECT_NEAR(back.y, world.y, 1e-3);
        EXPECT_GT(screen.x, 32);
        EXPECT_LT(screen.y, 32);
        // The square's right edge lands on the pixel the conversion names.
        const Vec3f edge = scene.renderer.WorldToScreen({0.5f, 0, 0});
        EXPECT_EQ(scene.Pixel(int(edge.x) - 1, 32), (Rgb{255, 0, 0}));
        EXPECT_EQ(scene.Pixel(int(edge.x) + 1, 32), (Rgb{255, 255, 255}));
    }
}

TEST(Renderer, NearerObjectsHideFartherOnesAndLightsShade)
{
    Scene scene;
    scene.AddSquare(kRed, {0, 0, 0});
    scene.AddSquare(kBlue, {0.25f, 0, 0.5f}); // nearer, covering the right half
    scene.Pixel(0, 0); // conversions use the matrices of the last frame
    const Vec3f right = scene.renderer.WorldToScreen({0.5f, 0, 0.5f});
    EXPECT_EQ(scene.Pixel(int(right.x) - 2, 32), (Rgb{0, 0, 255}));
    EXPECT_EQ(scene.Pixel(27, 32), (Rgb{255, 0, 0}));

    // A white light shining straight at the squares adds its diffuse share.
    scene.renderer.GlobalLight = {0.2f, 0.2f, 0.2f, 1};
    auto* light = new TGLLightSource();
    light->Position().SetDirectVector({0, 0, 10, 1});
    light->TransformationChanged();
    light->SetLightStyle(lsParallel);
    scene.renderer.AddLight(light);
    const Rgb lit = scene.Pixel(27, 32);
    EXPECT_GT(lit[0], 0.2 * 255 + 40);
    EXPECT_EQ(lit[2], 0);
}

TEST(Renderer, FillingSetDecidesWhatTheFrameDraws)
{
    Scene scene;
    scene.AddSquare(kRed, {0, 0, 0});
    scene.renderer.FillingSet = fmUsetex; // no lights, no objects
    EXPECT_EQ(scene.Pixel(32, 32), (Rgb{255, 255, 255}));
    scene.renderer.FillingSet = fmFill;
    EXPECT_EQ(scene.Pixel(32, 32), (Rgb{255, 0, 0}));

    // A light that does not shine but is visible is still switched on.
    auto* light = new TGLLightSource();
    light->LightID = 3;
    light->SetShining(false);
    scene.renderer.AddLight(light);
    scene.Pixel(32, 32);
    TContextActivation a(scene.panel.context.Context());
    EXPECT_TRUE(glIsEnabled(GL_LIGHT3));
    light->SetSpotCutOff(120);
    EXPECT_FLOAT_EQ(light->SpotCutOff(), 90);
    light->SetSpotCutOff(180);
    EXPECT_FLOAT_EQ(light->SpotCutOff(), 180);
}

TEST(Renderer, WithoutCameraNothingIsDrawnAndConversionsReturnTheirInput)
{
    Scene scene;
    scene.AddSquare(kRed, {0, 0, 0});
    scene.renderer.Camera = nullptr;
    EXPECT_EQ(scene.Pixel(32, 32), (Rgb{255, 255, 255}));
    const Vec3f p{3, 4, 0.5f};
    EXPECT_FLOAT_EQ(scene.renderer.WorldToScreen(p).x, 3);
    int name = 0;
    EXPECT_EQ(scene.renderer.GlGetHit(32, 32, name), nullptr);
    EXPECT_EQ(name, -1);
}

TEST(Renderer, RootsOwnTheirObjectsAndForgetFreedOnes)
{
    Scene scene;
    auto* a = scene.AddSquare(kRed, {});
    scene.AddSquare(kBlue, {});
    EXPECT_EQ(scene.renderer.Objects().Count(), 3); // the dummy, a and b
    delete a;
    EXPECT_EQ(scene.renderer.Objects().Count(), 2);
    scene.renderer.Objects().Remove(scene.renderer.Dummy());
    EXPECT_EQ(scene.renderer.Objects().Count(), 1);
    delete scene.renderer.Dummy();
}

class Picking : public testing::TestWithParam<TGLAntiAliasing> {};

TEST_P(Picking, FindsTheObjectUnderThePixel)
{
    Scene scene(80, 60, GetParam());
    auto* left = scene.AddSquare(kRed, {-1, 0, 0});
    auto* right = scene.AddSquare(kBlue, {1, 0, 0});
    scene.Pixel(0, 0);
    const Vec3f l = scene.renderer.WorldToScreen({-1, 0, 0});
    const Vec3f r = scene.renderer.WorldToScreen({1, 0, 0});
    const int height = scene.panel.PanelHeight();
    int name = 0;
    // Window points for picking count from the top.
    EXPECT_EQ(scene.renderer.GlGetHit(int(l.x), height - int(l.y), name), left);
    EXPECT_EQ(name, 1);
    EXPECT_EQ(scene.renderer.GlGetHit(int(r.x), height - int(r.y), name), right);
    EXPECT_EQ(name, 2);
    EXPECT_EQ(scene.renderer.GlGetHit(40, 5, name), nullptr) << "background";
    EXPECT_EQ(name, -1);
    // The edge between object and background never blends into another number.
    const Vec3f edge = scene.renderer.WorldToScreen({-0.5f, 0, 0});
    for (int dx = -2; dx <= 2; ++dx) {
        TBasicRenderingObject* hit = scene.renderer.GlGetHit(int(edge.x) + dx, 30, name);
        EXPECT_TRUE((hit == left && name == 1) || (hit == nullptr && name == -1)) << dx;
    }
}

// Without and with antialiasing: edges must not blend in a pick pass.
INSTANTIATE_TEST_SUITE_P(Renderer, Picking, testing::Values(aaNone, aa4x));

TEST(Renderer, SimplePickNumbersFromAThousand)
{
    Scene scene;
    scene.renderer.SetSimplePick(true);
    scene.AddSquare(kRed, {-5, 0, 0});
    scene.AddSquare(kRed, {5, 0, 0});
    auto* third = scene.AddSquare(kRed, {0, 0, 0}); // after the dummy: entries 0, 1 and 2
    scene.renderer.Objects().Remove(scene.renderer.Dummy());
    delete scene.renderer.Dummy();

    scene.renderer.ClearSimplePickList();
    int name = 0;
    EXPECT_EQ(scene.renderer.GlGetHit(32, 32, name), nullptr);
    EXPECT_EQ(name, 1002);
    {
        TContextActivation a(scene.panel.context.Context());
        uint8_t p[3] = {};
        glReadPixels(32, 32, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, p);
        EXPECT_EQ((Rgb{p[0], p[1], p[2]}), (Rgb{234, 3, 0}));
    }
    EXPECT_EQ(scene.renderer.GetHitObject(name), third);
    EXPECT_EQ(scene.renderer.GetHitObject(name), nullptr) << "the list was emptied";
}

} // namespace
} // namespace kastro
