// Whole pictures of a small shadowed scene: against pictures kept from a known good
// drawing, and after a change against the same scene drawn without any cached shadow.

#include "render/primitives.h"
#include "render/stencilshadow.h"

#include "kept_pictures.h"
#include "scene_fixture.h"

#include <algorithm>
#include <functional>
#include <string>

namespace kastro {
namespace {

// The background the frames are cleared to, as a picture keeps it.
constexpr QRgb kShadowPictureBackground = qRgb(51, 51, 64);

using test::ComparePictures;

class ShadowPicture : public test::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        if (IsSkipped())
            return;
        LookAt({1.5f, 6, 7}, {-0.1f, 0, 0.2f});
        camera.SetFocalLength(34);
        auto* floor = new TGlCube(nullptr, 5, 0.02f, 5);
        floor->SetCentered(true);
        floor->Position().SetVektor({0, -0.01f, 0});
        floor->CastShadow = false;
        Paint(*floor, {0.6f, 0.6f, 0.6f, 1});
        renderer->Objects().Add(floor);
        // A carcass-like cube, a floating shelf, a turned column and an upright board.
        box = AddBox({0.5f, 0.5f, 0.5f}, {0, 0, 0}, 0, {0.2f, 0.3f, 0.8f, 1});
        shelf = AddBox({0.6f, 0.02f, 0.4f}, {-1.1f, 0.6f, 0.2f}, 0, {0.8f, 0.5f, 0.2f, 1});
        column = AddBox({0.3f, 0.8f, 0.3f}, {0.8f, 0, 0.9f}, 30, {0.3f, 0.7f, 0.3f, 1});
        board = AddBox({0.02f, 0.7f, 0.5f}, {-0.6f, 0, 1.0f}, 0, {0.7f, 0.7f, 0.2f, 1});
        light = new TGLLightSource();
        light->SetLightStyle(lsOmni);
        light->SetConstAttenuation(1);
        light->Position().SetVektor({2.2f, 1.6f, 1.2f});
        renderer->AddLight(light);
        shadows = dynamic_cast<TGLStencilShadowRender*>(renderer->StencilShadowMaker());
        ASSERT_NE(shadows, nullptr);
        shadows->ShadowColor = {0, 0, 0, 0.5f};
    }

    static void Paint(TGlCube& cube, Vec4f diffuse)
    {
        cube.LocalMaterial().Texture().Disabled = true;
        cube.LocalMaterial().FaceProperties().Diffuse().SetDirectColor(diffuse);
    }

    TGlCube* AddBox(Vec3f size, Vec3f at, float turn, Vec4f colour)
    {
        auto* cube = new TGlCube(nullptr, size.x, size.y, size.z);
        cube->Position().SetVektor(at);
        cube->SetTurnAngle(turn);
        Paint(*cube, colour);
        renderer->Objects().Add(cube);
        return cube;
    }

    QImage Frame()
    {
        DrawFrame({0.2f, 0.2f, 0.25f, 1});
        TContextActivation active(window.Context());
        return test::BackBufferPicture(kSize, kSize);
    }

    // The frame against the kept picture of that name; with a mask only where the
    // mask shows no background: shadow volumes that reach past everything drawn once
    // darkened the background as well.
    void ExpectLikeKeptPicture(const std::string& name, const QImage* mask = nullptr)
    {
        test::ExpectLikeKeptPicture(Frame(), name, mask, kShadowPictureBackground);
    }

    TGlCube* box = nullptr;
    TGlCube* shelf = nullptr;
    TGlCube* column = nullptr;
    TGlCube* board = nullptr;
    TGLLightSource* light = nullptr;
    TGLStencilShadowRender* shadows = nullptr;
};

TEST_F(ShadowPicture, PlainAndShadowedFramesMatchTheKeptPictures)
{
    ExpectLikeKeptPicture("shadows_plain");
    const QImage objects = test::KeptPicture("shadows_plain");
    shadows->Active = true;
    ExpectLikeKeptPicture("shadows_on", &objects);
    shadows->Zpass = false;
    ExpectLikeKeptPicture("shadows_on_zfail", &objects);
}

TEST_F(ShadowPicture, EyeInsideAShadowSeesTheShadowOfTheDepthFailCount)
{
    // Between the cube and the floor behind it, as the light sees them.
    LookAt({-0.33f, 0.17f, -0.68f}, {-1.1f, 0, -1.1f});
    camera.SetNearPlaneBias(0.1f);
    shadows->Active = true;
    shadows->Zpass = false;
    ExpectLikeKeptPicture("shadows_eye_inside");

    // Left to choose, the shadow maker counts the volume that holds the eye by
    // depth-fail too: the cube's shadow alone looks the same either way.
    for (TGlCube* other : {shelf, column, board})
        other->CastShadow = false;
    const QImage depthFail = Frame();
    shadows->Zpass = true;
    const QImage chosen = Frame();
    EXPECT_LE(ComparePictures(chosen, depthFail, 3).differing, 8);
    shadows->Active = false;
    EXPECT_GT(ComparePictures(Frame(), depthFail, 3).differing, 2000) << "the eye should look at the shadow";
}

TEST_F(ShadowPicture, CasterOutOfViewStillCastsIntoIt)
{
    // Straight down onto the floor behind the cube, which stays out of the picture.
    LookAt({-0.75f, 4, -0.85f}, {-0.75f, 0, -0.9f});
    camera.Up().SetDirectVector({0, 0, -1, 0});
    camera.SetFocalLength(150);
    const Vec3f inShadow{-0.6f, 0, -0.9f};
    DrawFrame();
    const Vec3f corner = renderer->WorldToScreen({0, 0.5f, -0.5f});
    ASSERT_TRUE(corner.x > kSize || corner.x < 0) << "the cube should be out of view";
    const auto lit = PixelAt(inShadow);
    shadows->Active = true;
    DrawFrame();
    const auto dark = PixelAt(inShadow);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(dark[c], lit[c] * 0.5, 2.0) << "channel " << c;
}

TEST_F(ShadowPicture, ShadowsFollowEveryChangeInTheNextFrame)
{
    shadows->Active = true;
    ASSERT_TRUE(shadows->Options() & svoCacheSilhouettes) << "the shadow maker keeps its volumes by default";
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"light moved", [&] { light->Position().SetVektor({1.6f, 1.8f, 1.6f}); }},
        {"cube moved", [&] { box->Position().SetVektor({0.3f, 0, -0.3f}); }},
        {"cube turned", [&] { box->SetTurnAngle(35); }},
        {"cube raised", [&] { box->SetSize({0.5f, 0.9f, 0.5f}); }},
        {"cube lifted above all else", [&] { box->Position().SetVektor({0.3f, 1.2f, -0.3f}); }},
        {"column hidden", [&] { column->SetVisible(false); }},
        {"shelf taken out", [&] {
             renderer->Objects().Remove(shelf);
             delete shelf;
         }},
    };
    QImage before = Frame();
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        const QImage kept = Frame();
        // The same scene with every volume built for this frame alone.
        shadows->SetOptions(0);
        const QImage fresh = Frame();
        shadows->SetOptions(svoCacheSilhouettes);
        EXPECT_LE(ComparePictures(kept, fresh, 3).differing, 8);
        EXPECT_GT(ComparePictures(kept, before, 3).differing, 20) << "the change should show";
        before = Frame(); // the volumes kept again
    }
}

TEST_F(ShadowPicture, BoardsInsideACabinetCastTheSameShadowsWithoutTheirOwnVolumes)
{
    for (TGlCube* other : {box, shelf, column, board})
        other->SetVisible(false);
    // A cabinet open at the front under a light above it: its shelves lie in the
    // shadow of its top.
    light->Position().SetVektor({0.2f, 2.5f, -0.5f});
    const Vec4f wood{0.7f, 0.6f, 0.4f, 1};
    AddBox({0.02f, 0.7f, 0.5f}, {0.5f, 0, -0.3f}, 0, wood);
    AddBox({0.02f, 0.7f, 0.5f}, {-0.1f, 0, -0.3f}, 0, wood);
    AddBox({0.58f, 0.02f, 0.5f}, {-0.08f, 0.68f, -0.3f}, 0, wood);
    TGlCube* inner = AddBox({0.56f, 0.02f, 0.46f}, {-0.07f, 0.35f, -0.28f}, 0, wood);
    AddBox({0.56f, 0.02f, 0.46f}, {-0.07f, 0.15f, -0.28f}, 0, wood);
    AddBox({0.58f, 0.7f, 0.01f}, {-0.08f, 0, -0.31f}, 0, wood);
    shadows->Active = true;
    test::ExpectLikeKeptPicture(Frame(), "shadows_cabinet", nullptr, kShadowPictureBackground);
    auto* lit = dynamic_cast<TGLShadowVolumeLight*>(shadows->Lights().GetItems(0));
    ASSERT_NE(lit, nullptr);
    const auto& volumes = lit->Volumes();
    EXPECT_GT(std::count_if(volumes.begin(), volumes.end(), [](const TShadowVolume& v) { return v.Shadowed; }), 0)
        << "some board should be in the shadow of another";
    // Drawn out of the cabinet, the shelf casts its own shadow in the next frame.
    inner->Position().SetVektor({-0.9f, 0.35f, 0.4f});
    test::ExpectLikeKeptPicture(Frame(), "shadows_cabinet_shelf_out", nullptr, kShadowPictureBackground);
}

} // namespace
} // namespace kastro
