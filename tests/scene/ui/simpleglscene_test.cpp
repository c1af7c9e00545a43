// The preview scene: its camera and headlight, zoom, pan, the animated swing and the
// resize hook on its panel.
#include "scene/ui/simpleglscene.h"

#include "render/camera.h"
#include "render/renderer.h"
#include "render/renderingobject.h"
#include "render/ui/glpanel12.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace kastro {
namespace {

// Builds preview scenes without a window and checks where the camera, its target and the light end
// up after each operation. The target is the renderer's dummy object: zooming changes the camera's
// distance to it, panning moves both, and the swing brings the dummy to the origin while turning
// the camera. A subclass with slow frames makes the swing's ending predictable. The last test
// binds scenes to panels and needs the scene to let go of a panel's resize hook before the panel
// is used again.
TEST(SimpleGlScene, LooksAtTheCentreWithAHeadlightOnTheCamera)
{
    TSimpleGlScene scene(nullptr, false);
    TGLCamera& camera = scene.Camera();
    EXPECT_EQ(scene.Renderer().Camera, &camera);
    EXPECT_EQ(camera.TargetObject(), scene.Renderer().Dummy());
    EXPECT_EQ(camera.Position().Vektor().x, 5);
    EXPECT_EQ(camera.Position().Vektor().y, 2);
    EXPECT_EQ(camera.Position().Vektor().z, 1);
    EXPECT_FALSE(scene.Renderer().StencilShadowMaker()->Active);
    TGLLightSource& light = scene.Light();
    EXPECT_EQ(light.Parent(), &camera);
    EXPECT_EQ(scene.Renderer().Lights().Count(), 1);
    EXPECT_FALSE(light.CastShadow);
    EXPECT_EQ(light.SpotCutOff(), 180);
    EXPECT_EQ(light.LightStyle(), lsParallel);
    EXPECT_EQ(light.SpotDirection().Z(), -1);
    // The light rides with the camera.
    EXPECT_NEAR(Length(light.AbsoluteAffinePosition() - camera.AbsoluteAffinePosition()), 0, 1e-6f);
}

TEST(SimpleGlScene, ZoomMultipliesOrDividesTheDistance)
{
    TSimpleGlScene scene(nullptr, false);
    const float distance = scene.Camera().DistanceToTarget();
    // A positive factor multiplies the distance and a negative one divides it by its size: d
    // becomes 2d, then d again, then d / 2.
    scene.Zoom(2);
    EXPECT_NEAR(scene.Camera().DistanceToTarget(), 2 * distance, 1e-5f);
    scene.Zoom(-2);
    scene.Zoom(-2);
    EXPECT_NEAR(scene.Camera().DistanceToTarget(), distance / 2, 1e-5f);
}

TEST(SimpleGlScene, PanningMovesCameraAndTargetInTheScreenPlane)
{
    TSimpleGlScene scene(nullptr, false);
    TGLCamera& camera = scene.Camera();
    // With the camera on the Z axis a sideways pan is a pure X movement. Camera and dummy must
    // shift by the same 0.12 and Z must stay 5, so that direction and distance are kept.
    camera.Position().SetVektor({0, 0, 5});
    camera.SetFocalLength(50);
    camera.TransformationChanged();
    camera.ViewMatrix = Mat4f::Identity();
    camera.Apply();
    scene.CameraMove(10, 0);
    EXPECT_NEAR(camera.Position().X(), 0.12f, 1e-6f);
    EXPECT_NEAR(scene.Renderer().Dummy()->Position().X(), 0.12f, 1e-6f);
    EXPECT_NEAR(camera.Position().Z(), 5, 1e-6f);
}

// A machine on which one frame takes longer than the whole swing.
class SlowScene : public TSimpleGlScene {
public:
    SlowScene() : TSimpleGlScene(nullptr, false) {}
    int frames = 0;

protected:
    void RedrawFrame() override
    {
        ++frames;
        // Longer than the whole swing, so after the first frame the time is already up and the
        // next one must be the end frame. That makes the count of two independent of the machine.
        std::this_thread::sleep_for(std::chrono::milliseconds(550));
    }
};

TEST(SimpleGlScene, TheSwingEndsExactlyAtItsEndValues)
{
    SlowScene scene;
    // Moves the target off the origin, so that the check for a centre of length 0 has something to
    // prove.
    scene.SetcentarPos({0.3f, 0.1f, 0.2f});
    TGLCamera& camera = scene.Camera();
    const float distance = camera.DistanceToTarget();
    scene.AnimateFrom({0, 0, 1}, {0, 1, 0});
    EXPECT_EQ(scene.frames, 2) << "the first frame and the end";
    // The end is the direction (0, 0, 1) times the old distance. Exact equality is demanded
    // because the last frame has to use the end values themselves, not an interpolation that comes
    // near them.
    const Vec3f position = camera.AbsoluteAffinePosition();
    EXPECT_EQ(position.x, 0);
    EXPECT_EQ(position.y, 0);
    EXPECT_EQ(position.z, distance);
    const Vec3f up = camera.AbsoluteAffineUp(), centre = scene.Renderer().Dummy()->Position().Vektor();
    EXPECT_EQ(up.y, 1);
    EXPECT_EQ(Length(centre), 0);
}

TEST(SimpleGlScene, TheViewportFollowsItsPanelUntilTheSceneGoes)
{
    TGLPanel12 first, second;
    first.resize(320, 200);
    second.resize(640, 480);
    int ownResizes = 0;
    second.OnResize = [&](TGLPanel12&) { ++ownResizes; };
    {
        TSimpleGlScene scene(&first, true);
        scene.SetContext(&second);
        EXPECT_EQ(scene.Renderer().FViewPort.width, 640);
        EXPECT_EQ(scene.Renderer().FViewPort.height, 480);
        second.resize(500, 300);
        // A hidden widget gets no resize event from resize() until it is shown, so the handler is
        // called by hand. It must update the viewport and then pass the call on to the panel's own
        // handler.
        second.OnResize(second);
        EXPECT_EQ(scene.Renderer().FViewPort.width, 500);
        EXPECT_EQ(ownResizes, 1) << "the panel's own handler still runs";
        scene.SetContext(nullptr);
        EXPECT_EQ(scene.Context(), nullptr);
    }
    // The scene is gone by now. A hook left on the panel would call into a destroyed object, while
    // the panel's own handler must still count.
    second.OnResize(second);
    EXPECT_EQ(ownResizes, 2);
}

} // namespace
} // namespace kastro
