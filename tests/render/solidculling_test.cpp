// Closed solids leave out their hidden side; mirrored or turned inside out, what
// shows of them stays.

#include "render/primitives.h"

#include "scene_fixture.h"

#include <functional>

namespace kastro {
namespace {

class SolidCulling : public test::SceneFixture {};

TEST_F(SolidCulling, EveryPlacingOfACubeShowsItsNearFaces)
{
    const std::pair<const char*, std::function<void(TGlCube&)>> placings[] = {
        {"as built", [](TGlCube&) {}},
        {"mirrored", [](TGlCube& c) { c.DoMirror(0); }},
        {"of negative width", [](TGlCube& c) { c.SetSize({-0.6f, 0.6f, 0.6f}); }},
        {"scaled by -1", [](TGlCube& c) {
             c.Scale().SetVektor({-1, 1, 1});
             c.TransformationChanged();
         }},
        {"scaled through zero", [](TGlCube& c) { c.Doscale(-1); }},
        {"mirrored twice", [](TGlCube& c) {
             c.DoMirror(1);
             c.DoMirror(2);
         }},
    };
    LookAt({0.4f, 0.5f, 6}, {0, 0, 0});
    float nearDepth = -1;
    for (const auto& [name, place] : placings) {
        SCOPED_TRACE(name);
        auto* cube = new TGlCube(nullptr, {0.6f, 0.6f, 0.6f}, true, 0);
        cube->LocalMaterial().Texture().Disabled = true;
        cube->LocalMaterial().FaceProperties().Diffuse().SetDirectColor({1, 1, 1, 1});
        cube->LocalMaterial().FaceProperties().Emission().SetDirectColor({0, 0.8f, 0, 1});
        place(*cube);
        renderer->Objects().Add(cube);
        DrawFrame();
        const auto centre = PixelAt({0, 0, 0});
        EXPECT_GT(centre[1], 150) << "the cube should show";
        // Its near side, not the inside of its far side.
        const Vec3f at = renderer->WorldToScreen({0, 0, 0});
        const float depth = renderer->GetPixelDepth(int(at.x), kSize - int(at.y));
        if (nearDepth < 0)
            nearDepth = depth;
        EXPECT_NEAR(depth, nearDepth, 1e-4f);
        // Culling for the cube alone: the frame's own setting comes back.
        {
            TContextActivation active(window.Context());
            EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
        }
        renderer->Objects().Remove(cube);
        delete cube;
    }
}

} // namespace
} // namespace kastro
