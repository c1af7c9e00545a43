/*
 * Checks the camera's setters, its projection and its view matrix by comparing numbers, with no
 * window or drawing context. Projections come from ApplyPerspective, which takes the viewport, and
 * the view matrix from Apply, which needs the target set first. Points are multiplied as row
 * vectors from the left.
 */
#include "render/camera.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

bool SameMatrix(const Mat4f& a, const Mat4f& b)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (std::fabs(a[i][j] - b[i][j]) > 1e-5f)
                return false;
    return true;
}

TEST(Camera, SettersReplaceInvalidValues)
{
    TGLCamera camera;
    // Values that make no sense are replaced by 1 and not clamped to the nearest limit or ignored.
    camera.SetFocalLength(-5);
    EXPECT_FLOAT_EQ(camera.FocalLength(), 1);
    camera.SetSceneScale(0);
    EXPECT_FLOAT_EQ(camera.SceneScale(), 1);
    camera.SetNearPlaneBias(-1);
    EXPECT_FLOAT_EQ(camera.NearPlaneBias(), 1);
    EXPECT_FLOAT_EQ(camera.DistanceToTarget(), 1) << "no target";
    // The angle depends on the viewport size, so reading it back needs the same 100 it was set
    // with.
    camera.SetFieldOfView(90, 100);
    EXPECT_NEAR(camera.GetFieldOfView(100), 90, 1e-3);
}

TEST(Camera, ZeroSizedViewportLeavesTheProjection)
{
    TGLCamera camera;
    camera.ApplyPerspective({0, 0, 0, 0}, 0, 10, 96);
    // An empty viewport has no aspect ratio to compute, so the matrix must stay as it was, here
    // the identity.
    EXPECT_TRUE(SameMatrix(camera.ProjectionMatrix, Mat4f::Identity()));
}

TEST(Camera, Ortho2DMapsPixelsOneToOne)
{
    TGLCamera camera;
    camera.SetCameraStyle(csOrtho2D);
    camera.ApplyPerspective({0, 0, 200, 100}, 200, 100, 96);
    // The far corner of the 200 x 100 viewport lands on 1,1 and the pixel origin on x = -1.
    const Vec4f p = Vec4f{200, 100, 0, 1} * camera.ProjectionMatrix;
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_FLOAT_EQ(p.y, 1);
    const Vec4f o = Vec4f{0, 0, 0, 1} * camera.ProjectionMatrix;
    EXPECT_FLOAT_EQ(o.x, -1);
}

TEST(Camera, TilesCutTheFrustumIntoQuarters)
{
    auto frustumX = [](int tile) {
        TGLCamera camera;
        camera.Tilex = tile;
        camera.ApplyPerspective({0, 0, 100, 100}, 100, 100, 96);
        const Mat4f& m = camera.ProjectionMatrix;
        // From the frustum matrix: 2n / (r - l) and (r + l) / (r - l).
        const float width = 2 * camera.NearPlane() / m[0][0];
        // m[2][0] times the width gives r + l, and half of that is the middle of the frustum.
        const float centre = m[2][0] * width / 2;
        return std::pair{centre - width / 2, centre + width / 2};
    };
    const auto [left, right] = frustumX(0);
    const auto [l2, r2] = frustumX(2);
    const float quarter = (right - left) / 4;
    // Tile 0 covers the whole width, and tile 2 is the second quarter from the left.
    EXPECT_NEAR(l2, left + quarter, 1e-6);
    EXPECT_NEAR(r2, left + 2 * quarter, 1e-6);
}

TEST(Camera, ViewMatrixLooksAtTheTarget)
{
    TPositonObject target;
    target.Position().SetDirectVector({0, 0, -10, 1});
    target.TransformationChanged();
    TGLCamera camera;
    camera.Position().SetDirectVector({3, 0, 0, 1});
    camera.TransformationChanged();
    camera.SetTargetObject(&target);
    camera.Apply();
    // The target lies straight ahead: on the negative z axis of eye space.
    const Vec4f eye = Vec4f{0, 0, -10, 1} * camera.ViewMatrix;
    EXPECT_NEAR(eye.x, 0, 1e-5);
    EXPECT_NEAR(eye.y, 0, 1e-5);
    EXPECT_LT(eye.z, 0);
    // The offset is 3 in x and 10 in z, so the distance is sqrt(9 + 100), about 10.44. The factor
    // 0.5 then brings the camera to about 5.22.
    EXPECT_NEAR(camera.DistanceToTarget(), std::sqrt(109.0f), 1e-4);
    camera.AdjustDistanceToTarget(0.5f);
    EXPECT_NEAR(camera.DistanceToTarget(), std::sqrt(109.0f) / 2, 1e-4);
}

} // namespace
} // namespace kastro
