#include "render/primitives.h"
#include "render/stencilshadow.h"

#include "scene_fixture.h"

namespace kastro {
namespace {

class StencilShadow : public test::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        if (IsSkipped())
            return;
        LookAt({-0.3f, 4, 2.5f}, {-0.3f, 0, -0.25f});
        // A floor whose top is y = 0, and a 0.5 m box standing on it (x 0..0.5,
        // y 0..0.5, z -0.5..0), lit from the right and above.
        auto* floor = new TGlCube(nullptr, 6, 0.02f, 6);
        floor->SetCentered(true);
        floor->Position().SetVektor({0, -0.01f, 0});
        floor->CastShadow = false;
        Paint(*floor, {0.5f, 0.5f, 0.5f, 1});
        renderer->Objects().Add(floor);
        box = new TGlCube(nullptr, 0.5f, 0.5f, 0.5f);
        Paint(*box, {0.2f, 0.3f, 0.8f, 1});
        renderer->Objects().Add(box);
        light = new TGLLightSource();
        light->SetLightStyle(lsOmni);
        light->SetConstAttenuation(1);
        light->Position().SetVektor({3, 3, -0.25f});
        renderer->AddLight(light);
        shadows = dynamic_cast<TGLStencilShadowRender*>(renderer->StencilShadowMaker());
        ASSERT_NE(shadows, nullptr);
    }

    static void Paint(TGlCube& cube, Vec4f diffuse)
    {
        cube.LocalMaterial().Texture().Disabled = true;
        cube.LocalMaterial().FaceProperties().Diffuse().SetDirectColor(diffuse);
    }

    // The default shadow colour, black at alpha 0.2, leaves 80 % of every channel.
    static void ExpectDarkenedByTheShadow(std::array<int, 3> dark, std::array<int, 3> plain)
    {
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(dark[c], plain[c] * 0.8, 2.0) << "channel " << c;
    }

    TGlCube* box = nullptr;
    TGLLightSource* light = nullptr;
    TGLStencilShadowRender* shadows = nullptr;
    // On the floor behind the box as seen from the light, and far from it.
    const Vec3f shadowed{-0.3f, 0, -0.25f};
    const Vec3f lit{1.5f, 0, -0.25f};
};

TEST_F(StencilShadow, BoxDarkensTheFloorBehindItByTheShadowAlpha)
{
    DrawFrame();
    const auto plainShadowed = PixelAt(shadowed), plainLit = PixelAt(lit);
    ASSERT_GT(plainShadowed[0], 20) << "the floor should be lit";
    ASSERT_LT(plainShadowed[0], 250) << "the floor should not be saturated";

    shadows->Active = true;
    DrawFrame();
    const auto darkShadowed = PixelAt(shadowed), darkLit = PixelAt(lit);
    ExpectDarkenedByTheShadow(darkShadowed, plainShadowed);
    EXPECT_EQ(darkLit, plainLit);

    // A light that casts no shadow leaves the floor as it was.
    light->CastShadow = false;
    DrawFrame();
    EXPECT_EQ(PixelAt(shadowed), plainShadowed);
}

TEST_F(StencilShadow, BoxAwayFromTheOriginCastsItsShadowBesideItself)
{
    // Moved to x = 1.2..1.7, the box throws its shadow onto x = 0.84..1.2 (light at
    // x 3, y 3); the floor where its shadow lay at the origin is lit again.
    box->Position().SetVektor({1.2f, 0, 0});
    LookAt({0.35f, 16, 9.6f}, {0.35f, 0, -0.25f});  // sees the floor from x -0.45 to 1.15
    const Vec3f besideTheBox{1.0f, 0, -0.25f};
    DrawFrame();
    const auto plainBeside = PixelAt(besideTheBox), plainAtOrigin = PixelAt(shadowed);
    ASSERT_GT(plainBeside[0], 20) << "the floor should be lit";

    for (const bool zpass : {true, false}) {
        shadows->Active = true;
        shadows->Zpass = zpass;
        DrawFrame();
        SCOPED_TRACE(zpass ? "z-pass" : "z-fail");
        ExpectDarkenedByTheShadow(PixelAt(besideTheBox), plainBeside);
        EXPECT_EQ(PixelAt(shadowed), plainAtOrigin);
    }
}

TEST_F(StencilShadow, EveryRendererHasTheStencilShadowMakerSwitchedOff)
{
    TbaseRender other(&panel);
    auto* maker = dynamic_cast<TGLStencilShadowRender*>(other.StencilShadowMaker());
    ASSERT_NE(maker, nullptr);
    EXPECT_FALSE(maker->Active);
}

TEST_F(StencilShadow, ZFailDarkensTheFloorWithTheEyeInsideTheShadow)
{
    // The eye sits in the box's shadow, between the box and the floor behind it,
    // where counting the volume's faces in front of the floor would miss the shadow.
    LookAt({-0.15f, 0.3f, -0.25f}, {-0.3f, 0, -0.1f});
    camera.SetFocalLength(8.5f);
    camera.SetNearPlaneBias(0.1f);
    const Vec3f inShadow{-0.4f, 0, -0.25f}, inLight{-0.3f, 0, 0.3f};
    DrawFrame();
    const auto plainShadowed = PixelAt(inShadow), plainLit = PixelAt(inLight);
    ASSERT_GT(plainShadowed[0], 20) << "the floor should be lit";

    shadows->Active = true;
    shadows->Zpass = false;
    DrawFrame();
    const auto darkShadowed = PixelAt(inShadow), darkLit = PixelAt(inLight);
    ExpectDarkenedByTheShadow(darkShadowed, plainShadowed);
    EXPECT_EQ(darkLit, plainLit);
}

TEST_F(StencilShadow, SilhouettesAreCachedUntilTheLightMoves)
{
    shadows->Active = true;
    DrawFrame();
    auto& wrapper = dynamic_cast<TGLShadowVolumeLight&>(*shadows->Lights().GetItems(0));
    TGLSilhouette* first = wrapper.CachedSilhouette(2);  // the dummy and the floor come first
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(wrapper.CachedSilhouette(1), nullptr);     // the floor casts none
    DrawFrame();
    EXPECT_EQ(wrapper.CachedSilhouette(2), first);
    light->Position().SetVektor({3, 4, -0.25f});
    DrawFrame();
    ASSERT_NE(wrapper.CachedSilhouette(2), nullptr);
    EXPECT_FLOAT_EQ(wrapper.CachedSilhouette(2)->Parameters.SeenFrom.y, 4);

    shadows->SetOptions(0);
    EXPECT_EQ(wrapper.CachedSilhouette(2), nullptr);
    DrawFrame();
    EXPECT_EQ(wrapper.CachedSilhouette(2), nullptr);
}

TEST_F(StencilShadow, FreedLightLeavesTheShadowMaker)
{
    ASSERT_EQ(shadows->Lights().Count(), 1);
    renderer->Lights().Remove(light);
    delete light;
    EXPECT_EQ(shadows->Lights().Count(), 0);
    shadows->Active = true;
    DrawFrame();
}

TEST_F(StencilShadow, PlainCasterDrawsNoVolumeAndLeavesWithItsObject)
{
    DrawFrame();
    const auto plainShadowed = PixelAt(shadowed);
    TGLShadowVolumeCaster* caster = shadows->Lights().AddCaster(box);
    ASSERT_NE(caster, nullptr);
    EXPECT_EQ(caster->Caster(), box);
    EXPECT_EQ(shadows->Lights().AddCaster(nullptr), nullptr);
    ASSERT_EQ(shadows->Lights().Count(), 2);

    shadows->Active = true;
    DrawFrame();
    ExpectDarkenedByTheShadow(PixelAt(shadowed), plainShadowed);

    EXPECT_EQ(shadows->Lights().IndexOfCaster(box), 1);
    shadows->Lights().RemoveCaster(box);
    EXPECT_EQ(shadows->Lights().IndexOfCaster(box), -1);
    shadows->Lights().AddCaster(box);

    delete box;
    ASSERT_EQ(shadows->Lights().Count(), 1);
    EXPECT_EQ(shadows->Lights().GetItems(0)->Caster(), light);
    EXPECT_EQ(shadows->Lights().IndexOfCaster(light), 0);
    DrawFrame();
}

} // namespace
} // namespace kastro
