#include "render/shadowtarget.h"
#include "scene_test_support.h"

#include <algorithm>
#include <vector>

namespace kastro {
namespace {

constexpr int kSide = 512;

// The depth texture of the resource context, texel (x, y) from the bottom left.
std::vector<float> ReadDepth(GLuint texture)
{
    std::vector<float> depth(size_t(kSide) * kSide, -1);
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    return depth;
}

// A square half way into the unit cube (z = 0.5, side 0.5 of the view) has depth
// 0.75 over the middle of the target; the cleared background reads 1.
TEST(ShadowTex, DepthOfTheObjectRootLandsInTheTexture)
{
    test::WindowContext resource;
    SetResourceContext(&resource.Context());
    SetShadowRenderTarget(std::make_unique<TShadowRenderTarget>());
    ASSERT_TRUE(ShadowRenderTarget()->Created());
    EXPECT_EQ(ShadowRenderTarget()->Width(), kSide);

    TbaseRender renderer(nullptr);
    auto* square = new test::Square({1, 0, 0, 1});
    square->Position().SetDirectVector({0, 0, 0.5f, 1});
    square->TransformationChanged();
    renderer.Objects().Add(square);
    renderer.GLStates.UseTexture = true;
    const Mat4f view = Mat4f::Translation({1, 2, 3});
    renderer.ViewMatrix = view;

    TContextActivation on(resource.Context());
    resource.Context().Activate(); // two levels deep
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);

    renderer.MakeShadowTex(texture, nullptr);
    EXPECT_EQ(CurrentContext(), &resource.Context()) << "the caller's context is current again";
    EXPECT_EQ(resource.Context().ActivationCount(), 2);
    EXPECT_FALSE(ShadowRenderTarget()->Active());
    EXPECT_TRUE(renderer.GLStates.UseTexture) << "the renderer's own state cache is back";
    EXPECT_TRUE(std::equal(view.data(), view.data() + 16, renderer.ViewMatrix.data()));

    const std::vector<float> depth = ReadDepth(texture);
    auto at = [&](int x, int y) { return depth[size_t(y) * kSide + x]; };
    EXPECT_NEAR(at(256, 256), 0.75f, 1e-3);
    EXPECT_NEAR(at(130, 380), 0.75f, 1e-3) << "inside the corner";
    EXPECT_NEAR(at(120, 256), 1.0f, 1e-6) << "left of the square";
    EXPECT_NEAR(at(256, 390), 1.0f, 1e-6) << "above the square";

    // Without a target the texture is left as it is.
    SetShadowRenderTarget(nullptr);
    renderer.Objects().Remove(square);
    delete square;
    renderer.MakeShadowTex(texture, nullptr);
    EXPECT_NEAR(ReadDepth(texture)[size_t(256) * kSide + 256], 0.75f, 1e-3);

    glDeleteTextures(1, &texture);
    resource.Context().Deactivate();
    SetResourceContext(nullptr);
}

} // namespace
} // namespace kastro
