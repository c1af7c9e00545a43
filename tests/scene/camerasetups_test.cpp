// View setups: the basic views, switching with each view's camera kept, fitting a box,
// the last zoom, clip planes and the animated swing between two views.
#include "scene/camerasetups.h"

#include "render/renderingobject.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kastro {
namespace {

// Compares each component separately. A tolerance of 0 demands exact equality, used where a value
// must be restored and not recalculated.
void ExpectNear(const Vec3f& actual, const Vec3f& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class ViewSetups : public ::testing::Test {
protected:
    // The 800 by 600 viewport gives the aspect ratio 4/3 that the expected scales are divided by.
    void SetUp() override
    {
        camera.SetTargetObject(&target);
        camera.Position().SetVektor({3, 2, 4});
        camera.ApplyPerspective({0, 0, 800, 600}, 800, 600, 96);
    }
    // Declared before the camera, which points to it, so it is destroyed after the camera.
    TdummyCube target;
    TGLCamera camera;
    TViewSetupList views;
};

TEST_F(ViewSetups, BasicViewsAreNamedAndThe3DViewIsActive)
{
    int changes = 0;
    // Attached before the views are built, so the single change expected below covers the whole
    // construction and not one for each view.
    views.OnChange = [&](TViewSetupList&) { ++changes; };
    views.MakeBasicVieWs(&camera);
    ASSERT_EQ(views.Count(), 4);
    const char* names[] = {"3D", "Tlocrt", "Nacrt", "Bokocrt"};
    const TViewType types[] = {vt3D, vtTlocrt, vtNacrt, vtBokocrt};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(views.ViewSetup(i)->Name, names[i]);
        EXPECT_EQ(views.ViewSetup(i)->ViewType(), types[i]);
    }
    EXPECT_EQ(views.ItemIndex(), 0);
    EXPECT_EQ(views.ActiveView(), views.ViewSetup(0));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(views.ViewSetup(1)->XZYPlane(), 1);
    EXPECT_EQ(views.ViewSetup(3)->XZYPlane(), 0);
}

// One camera is shared by the views. Switching away must store its present state in the view being
// left; the values below differ from those at creation, so restoring the state from MakeBasicVieWs
// would fail.
TEST_F(ViewSetups, ReturningToAViewRestoresItsCameraExactly)
{
    views.MakeBasicVieWs(&camera);
    // The user moves the 3D camera before switching.
    camera.Position().SetVektor({1.25f, 3.5f, -2});
    camera.Up().SetAsVector({0, 1, 0, 0});
    camera.SetSceneScale(0.7f);
    camera.TransformationChanged();
    views.SetItemIndex(1);
    EXPECT_EQ(camera.CameraStyle(), csOrthogonal);
    ExpectNear(camera.Up().Vektor(), {0, 0, -1});
    views.SetItemIndex(0);
    ExpectNear(camera.Position().Vektor(), {1.25f, 3.5f, -2}, 0);
    ExpectNear(camera.Up().Vektor(), {0, 1, 0}, 0);
    EXPECT_EQ(camera.SceneScale(), 0.7f);
    EXPECT_EQ(camera.CameraStyle(), csPerspective);
    EXPECT_EQ(camera.TargetObject(), &target);
}

// The box is 2 by 1 by 1 with its centre at (1, 0.5, 0.5). The camera takes the centre on two axes
// and exactly 50 or -50 on the viewing axis. Scale is 0.05 / side / aspect: seen from the front
// the side is 2, giving 0.05 / 2 / (4/3) = 0.01875, and seen from the side it is 1, giving 0.0375.
TEST_F(ViewSetups, FittingABoxPlacesTheCameraByViewType)
{
    const Vec3f low{0, 0, 0}, high{2, 1, 1};
    const float a = 800.0f / 600.0f;
    const struct {
        TViewType type;
        Vec3f position;
        float scale;
    } cases[] = {
        {vtTlocrt, {1, 50, 0.5f}, 0.01875f},
        {vtBottom, {1, -50, 0.5f}, 0.05f / 2 / a},
        {vtNacrt, {1, 0.5f, 50}, 0.05f / 2 / a},
        {vtBack, {1, 0.5f, -50}, 0.05f / 2 / a},
        {vtBokocrt, {50, 0.5f, 0.5f}, 0.05f / 1 / a},
        {vtLeft, {-50, 0.5f, 0.5f}, 0.05f / 1 / a},
    };
    for (const auto& c : cases) {
        TViewSetup setup(c.type, "v");
        setup.SetCamera(&camera);
        setup.SetCentar(low, high, false);
        SCOPED_TRACE(int(c.type));
        ExpectNear(camera.Position().Vektor(), c.position);
        // The view's own stored camera has to follow the shared one, or switching back later would
        // bring an old position.
        ExpectNear(setup.InternalCamera().Position().Vektor(), c.position);
        EXPECT_NEAR(camera.SceneScale(), c.scale, 1e-7f);
        EXPECT_NEAR(setup.Scale(), c.scale, 1e-7f);
    }
    TViewSetup custom(vtCustom, "c");
    // Only x and z are taken from this point; y stays the box's centre, (0 + 1) / 2 = 0.5.
    custom.Customcenter = {7, 8, 9};
    custom.SetCamera(&camera);
    custom.SetCentar(low, high, false);
    ExpectNear(camera.Position().Vektor(), {7, 0.5f, 9});
    // Kept proportions scale by the largest side whatever the view.
    TViewSetup side(vtBokocrt, "s");
    // Without this the side view would scale by 1, as in the table above; with it the box's
    // largest side, 2, is used.
    side.KeepProportions = true;
    side.SetCamera(&camera);
    side.SetCentar(low, high, false);
    EXPECT_NEAR(side.Scale(), 0.05f / 2 / a, 1e-7f);
}

TEST_F(ViewSetups, AFittedPerspectiveViewLooksAtTheOriginFromTheFront)
{
    TViewSetup setup(vt3D, "3D");
    setup.SetCamera(&camera);
    // Moved off the origin so that the fitting has to bring it back.
    target.Position().SetVektor({1, 1, 1});
    setup.SetCentar({0, 0, 0}, {2, 1, 1}, false);
    const float half = DegToRad(camera.GetFieldOfView(600) / 2);
    // The distance is the box's largest side, 2, times 4.5, divided by the tangent of half the
    // viewing angle. The camera stands on the z axis through the origin, not through the box's
    // centre.
    ExpectNear(camera.Position().Vektor(), {0, 0, 2 * 4.5f / std::tan(half)}, 1e-4f);
    ExpectNear(target.Position().Vektor(), {0, 0, 0});
    EXPECT_EQ(camera.SceneScale(), 1);
}

TEST_F(ViewSetups, ABoxWithoutExtentOrAFlatViewportKeepsTheScale)
{
    TViewSetup setup(vtTlocrt, "p");
    setup.SetCamera(&camera);
    setup.SetCentar({0, 0, 0}, {2, 1, 1}, false);
    const float fitted = setup.Scale();
    // A point has no side to divide by, so the scale stays at the last fitted value, while the
    // camera still moves over the point.
    setup.SetCentar({1, 1, 1}, {1, 1, 1}, false);
    EXPECT_EQ(setup.Scale(), fitted);
    EXPECT_TRUE(std::isfinite(camera.SceneScale()));
    ExpectNear(camera.Position().Vektor(), {1, 50, 1});
    // A viewport of height 0 has no usable aspect ratio. The larger box that follows would
    // otherwise change the scale.
    camera.ApplyPerspective({0, 0, 800, 0}, 800, 0, 96);
    setup.SetCentar({0, 0, 0}, {4, 1, 4}, false);
    EXPECT_EQ(setup.Scale(), fitted);
    // A perspective view of a point stays where it is instead of sitting on its target.
    camera.ApplyPerspective({0, 0, 800, 600}, 800, 600, 96);
    TViewSetup perspective(vt3D, "3D");
    perspective.SetCamera(&camera);
    camera.Position().SetVektor({0, 0, 5});
    perspective.SetCentar({1, 1, 1}, {1, 1, 1}, false);
    ExpectNear(camera.Position().Vektor(), {0, 0, 5});
}

// Removing the active view at index 0 leaves -1 and no active view; no neighbour steps in. The
// shared camera is moved to (9, 9, 9) first, so that storing it in the plan view by mistake would
// show.
TEST_F(ViewSetups, RemovingTheActiveFirstViewLeavesNoActiveView)
{
    views.MakeBasicVieWs(&camera);
    TViewSetup* plan = views.ViewSetup(1);
    const Vec3f planCamera = plan->InternalCamera().Position().Vektor();
    camera.Position().SetVektor({9, 9, 9});
    views.Remove(views.ViewSetup(0));
    EXPECT_EQ(views.Count(), 3);
    EXPECT_EQ(views.ItemIndex(), -1);
    EXPECT_EQ(views.ActiveView(), nullptr);
    // The plan view now first did not take the removed view's camera.
    ExpectNear(plan->InternalCamera().Position().Vektor(), planCamera, 0);
    // Removing a view after the active one activates the one before the active one.
    views.SetItemIndex(2);
    // With three views and index 2 active, removing view 0 leaves two, and the active index
    // becomes 1.
    views.Remove(views.ViewSetup(0));
    EXPECT_EQ(views.ItemIndex(), 1);
}

// A plane (a, b, c, d) keeps the points where ax + by + cz + d is not negative. The left one gives
// x - 1 and the right one 3 - x, which leaves x from 1 to 3. Two equal points give no direction,
// so clipping is turned off.
TEST_F(ViewSetups, ClipPlanesKeepTheSlabBetweenTwoPoints)
{
    TViewSetup setup(vtNacrt, "n");
    setup.SetClipPlanes({1, 0, 0}, {3, 0, 0});
    ASSERT_TRUE(setup.UseClipPlanes());
    const std::array<double, 4> left{1, 0, 0, -1}, right{-1, 0, 0, 3};
    EXPECT_EQ(setup.ClipLeft(), left);
    EXPECT_EQ(setup.ClipRight(), right);
    setup.SetClipPlanes({2, 2, 2}, {2, 2, 2});
    EXPECT_FALSE(setup.UseClipPlanes());
}

// The first row is restored. Each later row changes one thing that prevents it: a 3D view, a scale
// of 0, or a position almost at the origin.
TEST_F(ViewSetups, TheLastZoomIsRestoredOnlyWhenItMeansSomething)
{
    const struct {
        TViewType type;
        float scale;
        Vec3f position;
        bool restored;
    } cases[] = {
        {vtTlocrt, 0.02f, {1, 50, 1}, true},
        {vt3D, 0.02f, {1, 50, 1}, false},
        {vtTlocrt, 0, {1, 50, 1}, false},
        {vtTlocrt, 0.02f, {0.05f, 0, 0}, false},
    };
    for (const auto& c : cases) {
        TViewSetup setup(c.type, "v");
        setup.SetCamera(&camera);
        // Set anew in each pass, because a restored zoom has moved the shared camera.
        camera.Position().SetVektor({3, 2, 4});
        camera.SetSceneScale(0.5f);
        setup.LastZoom = {c.scale, c.position};
        setup.ResetLastZoom();
        EXPECT_EQ(camera.SceneScale(), c.restored ? c.scale : 0.5f);
        ExpectNear(camera.Position().Vektor(), c.restored ? c.position : Vec3f{3, 2, 4}, 0);
    }
}

TEST_F(ViewSetups, AnimationEndsExactlyOnTheTargetView)
{
    views.MakeBasicVieWs(&camera);
    TViewSetup& from = *views.ViewSetup(0);
    TViewSetup& to = *views.ViewSetup(2);
    to.SetCentar({0, 0, 0}, {2, 1, 1}, false);
    int frames = 0;
    std::vector<float> scales;
    auto render = [&](TViewSetup& setup) {
        EXPECT_EQ(&setup, &to);
        ++frames;
        scales.push_back(camera.SceneScale());
    };
    // Neither call may draw: the first has the same view as start and end, the second has nothing
    // to draw with.
    to.AnimateFrom(&to, render);
    to.AnimateFrom(&from, nullptr);
    EXPECT_EQ(frames, 0);
    to.AnimateFrom(&from, render);
    EXPECT_GE(frames, 2);
    // Exact equality, so the last step must set the target's values themselves and not an
    // interpolated approximation.
    ExpectNear(camera.AbsoluteAffinePosition(), to.InternalCamera().AbsoluteAffinePosition(), 0);
    EXPECT_EQ(camera.SceneScale(), to.InternalCamera().SceneScale());
    // The swing starts at the scale the 3D camera's distance gives.
    EXPECT_NEAR(scales.front(), 0.05f / from.InternalCamera().DistanceToTarget(), 1e-3f);
}

// The camera stands on its target, so the distance is 0 and 0.05 / distance would have no finite
// value. The swing then starts from the camera's own scale, 0.3.
TEST_F(ViewSetups, AnimatingFromACameraOnItsTargetKeepsItsScale)
{
    TViewSetup from(vt3D, "3D"), to(vtTlocrt, "p");
    camera.Position().SetVektor({0, 0, 0});
    camera.SetSceneScale(0.3f);
    from.SetCamera(&camera);
    to.SetCamera(&camera);
    // A negative value means that no frame has been drawn yet. If none ever is, it stays -1 and
    // the check fails.
    float first = -1;
    to.AnimateFrom(&from, [&](TViewSetup&) {
        if (first < 0)
            first = camera.SceneScale();
    });
    EXPECT_NEAR(first, 0.3f, 1e-6f);
}

} // namespace
} // namespace kastro
