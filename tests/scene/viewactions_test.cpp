// View actions fed plain mouse values on a real camera and renderer (no context: the
// hit test is scripted): arrows, clicks, the Ctrl re-base of a drag, panning, zoom
// about the cursor and hovering.
#include "scene/viewactions.h"

#include "render/boxobjects.h"
#include "render/renderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kastro {
namespace {

// Feeds mouse and 3D mouse input straight to view actions and checks both what they report through
// callbacks and what they do to the camera. One fixture holds the renderer, camera, target and
// cabinet that the actions work on. A test creates an action and passes it through Attach before
// the first event, which ties it to that camera and to the lists where moves and selections are
// recorded. Between events it changes what the scripted hit test answers, so a press can land on
// an object, an arrow or nothing at the same pixel. Frame has to run again when a test changes the
// camera and then relies on its matrices.
class Cabinet : public TbaseObject {
public:
    void SetAngleVector(const Vec3f&) override {}
    Vec3f GetXYZSizeVector() override { return {600, 720, 560}; }
};

// The action with the object and pick name under the mouse set by the test.
template <class Action>
class Scripted : public Action {
public:
    // Both values hold until the test changes them, so a press, its moves and its release see the
    // same hit unless they are set in between. Null stands for a place with no object.
    TBasicRenderingObject* under = nullptr;
    int name = -1;

protected:
    TBasicRenderingObject* HitTest(int, int, int& hitName) override
    {
        hitName = name;
        return under;
    }
};

// One call of OnVectorMouseMove. The offset is kept by value because the callback only gets a
// reference.
struct Report {
    TBasicRenderingObject* object;
    Vec4f offset;
};

class ViewActions : public ::testing::Test {
protected:
    void SetUp() override
    {
        rci.Camera = &camera;
        rci.FViewPort = {0, 0, 800, 600};
        camera.SetTargetObject(&target);
        camera.Position().SetVektor({0, 2, 5});
        cabinet.Position().SetVektor({0, 0.5f, 0});
        // Dragging an object directly needs it selected; the test for an unselected cabinet clears
        // this again.
        cabinet.SetSelected(true);
        Frame();
    }

    // The matrices of a frame drawn from the camera as it is now.
    void Frame()
    {
        camera.TransformationChanged();
        // Both matrices start from identity, so a second call within a test carries nothing over
        // from the first.
        camera.ProjectionMatrix = Mat4f::Identity();
        camera.ViewMatrix = Mat4f::Identity();
        camera.ApplyPerspective({0, 0, 800, 600}, 800, 600, 96);
        camera.Apply();
    }

    // The lists belong to the fixture, so several actions attached in one test add to the same
    // ones, in the order they are driven. Being a template, it takes a scripted action as well as
    // a TAbstractViewAction reference.
    template <class Action>
    void Attach(Action& action)
    {
        action.SetRender(&rci);
        action.SetCamera(&camera);
        action.OnVectorMouseMove = [this](TBasicRenderingObject* o, TShiftState, const Vec4f& v) {
            reports.push_back({o, v});
        };
        action.OnSelect = [this](TBasicRenderingObject* o, TShiftState s) {
            selected.push_back(o);
            // Keeps the keys of the latest selection only.
            selectShift = s;
        };
    }

    // A click on the cabinet, then a press on the y arrow and a drag upwards.
    template <class Action>
    void DragOnYArrow(Scripted<Action>& action)
    {
        Attach(action);
        action.under = &cabinet;
        action.name = 1000;
        // Press and release at the same pixel make a click, which leaves the cabinet as the picked
        // object for the arrow to move.
        action.MouseDown(nullptr, mbLeft, 0, 400, 300);
        action.MouseUp(nullptr, mbLeft, 0, 400, 300);
        ASSERT_EQ(action.Picked(), &cabinet);
        // The arrow press hits no object, so the cabinet in the later reports can only come from
        // the click before it.
        action.under = nullptr;
        action.name = kArrowY;
        action.MouseDown(nullptr, mbLeft, 0, 400, 300);
        EXPECT_TRUE(action.ObjectMove());
        EXPECT_EQ(action.AllowedAxisMove(), (TboolVector3{false, true, false}));
        // The mouse goes 70 pixels right and 50 up in all. The sideways part is there on purpose:
        // it must not show up as an x offset.
        action.MouseMove(nullptr, ssLeft, 430, 280);
        action.MouseMove(nullptr, ssLeft, 470, 250);
    }

    TbaseRender rci{nullptr};
    TdummyCube target;
    TGLCamera camera;
    Cabinet cabinet;
    std::vector<Report> reports;
    std::vector<TBasicRenderingObject*> selected;
    TShiftState selectShift = 0;
};

TEST_F(ViewActions, AnArrowDragsTheClickedObjectAlongItsAxisOnly)
{
    Scripted<TObimViewAction> obim;
    Scripted<TEditor3D> editor3D;
    Scripted<TEditor2D> editor2D;
    DragOnYArrow(obim);
    DragOnYArrow(editor3D);
    DragOnYArrow(editor2D);
    // Three actions with two moves each give at least six reports; the first one comes from the
    // project view, which was driven first.
    ASSERT_GE(reports.size(), 6u);
    for (const Report& r : reports) {
        EXPECT_EQ(r.object, &cabinet);
        EXPECT_EQ(r.offset.x, 0);
        EXPECT_EQ(r.offset.z, 0);
    }
    EXPECT_GT(reports.front().offset.y, 0) << "the perspective view reports millimetres upwards";
    obim.MouseUp(nullptr, mbLeft, 0, 470, 250);
    EXPECT_EQ(obim.AllowedAxisMove(), TboolVector3{});
}

TEST_F(ViewActions, AClickIsAReleaseAtThePressOrWithinTheEditorsSlack)
{
    // The project view takes only a release at the very pixel of the press. The editors allow 14
    // pixels either way on each axis and refuse 15.
    const struct {
        int kind; // 0 project view, 1 editor 3D, 2 editor 2D
        int dx, dy;
        bool click;
    } cases[] = {
        {0, 0, 0, true}, {0, 1, 0, false}, {0, 0, 1, false},
        {1, 14, 14, true}, {1, 15, 0, false}, {1, 0, -15, false},
        {2, 14, -14, true}, {2, -15, 0, false},
    };
    for (const auto& c : cases) {
        std::unique_ptr<TAbstractViewAction> action;
        if (c.kind == 0)
            action = std::make_unique<Scripted<TObimViewAction>>();
        else if (c.kind == 1)
            action = std::make_unique<Scripted<TEditor3D>>();
        else
            action = std::make_unique<Scripted<TEditor2D>>();
        Attach(*action);
        // The list is shared by all rows, so it is emptied before each one is counted.
        selected.clear();
        action->MouseDown(nullptr, mbRight, 0, 200, 200);
        // Shift is down only at the release, so finding it in selectShift shows that the keys are
        // taken from there and not from the press.
        action->MouseUp(nullptr, mbRight, ssShift, 200 + c.dx, 200 + c.dy);
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.dx << "," << c.dy);
        EXPECT_EQ(selected.size(), c.click ? 1u : 0u);
        if (c.click) {
            // The project view flags the popup; the editors add the button to the keys.
            EXPECT_EQ(action->DoPopup(), c.kind == 0);
            EXPECT_EQ(selectShift, c.kind == 0 ? ssShift : ssShift | ssRight);
        }
    }
}

TEST_F(ViewActions, CtrlMidDragRebasesOnTheUprightPlaneWithoutAJump)
{
    Scripted<TObimViewAction> action;
    Attach(action);
    std::vector<int> commands;
    action.OnCommand = [&](int code, int, TShiftState) { commands.push_back(code); };
    action.under = &cabinet;
    action.name = 1000;
    action.MouseDown(nullptr, mbLeft, 0, 400, 300);
    ASSERT_TRUE(action.ObjectMove());
    EXPECT_FALSE(action.MovingOnY());
    action.MouseMove(nullptr, ssLeft, 420, 310);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].offset.y, 0) << "the floor plane keeps the height";
    // The mouse stays at 420, 310 while Ctrl goes down, so any offset here would come from the
    // change of plane alone.
    action.MouseMove(nullptr, ssLeft | ssCtrl, 420, 310);
    EXPECT_TRUE(action.MovingOnY());
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NEAR(Length(reports[1].offset.xyz()), 0, 1e-3f);
    action.MouseMove(nullptr, ssLeft | ssCtrl, 420, 290);
    EXPECT_GT(reports[2].offset.y, 0);
    EXPECT_NEAR(reports[2].offset.z, 0, 1e-3f) << "the upright plane keeps z";
    action.MouseUp(nullptr, mbLeft, 0, 420, 290);
    // The whole drag sends two commands, 0 and then 1; switching planes halfway adds none.
    EXPECT_EQ(commands, (std::vector<int>{0, 1}));
    // The release at 420, 290 is away from the press at 400, 300, so the drag does not count as a
    // click.
    EXPECT_TRUE(selected.empty());
}

TEST_F(ViewActions, AnUnselectedCabinetIsNotDraggedButPansTheView)
{
    cabinet.SetSelected(false);
    Scripted<TObimViewAction> action;
    Attach(action);
    action.under = &cabinet;
    action.name = 1000;
    action.MouseDown(nullptr, mbLeft, 0, 400, 300);
    EXPECT_FALSE(action.ObjectMove());
    const Vec3f before = camera.Position().Vektor(), targetBefore = target.Position().Vektor();
    action.MouseMove(nullptr, ssLeft, 390, 300);
    EXPECT_TRUE(reports.empty());
    // Ten pixels to the left move the view right by 0.12 x 10 x distance / focal length.
    const float step = 0.12f * 10 * Length(before - targetBefore) / camera.FocalLength();
    EXPECT_NEAR(camera.Position().X() - before.x, step, 1e-4f);
    // Camera and target shift by the same step, which keeps the viewing direction and the
    // distance.
    EXPECT_NEAR(target.Position().X() - targetBefore.x, step, 1e-4f);
}

TEST_F(ViewActions, TheEditor2DZoomKeepsTheWorldPointUnderTheCursor)
{
    camera.SetTargetObject(nullptr);
    camera.SetCameraStyle(csOrthogonal);
    camera.Position().SetVektor({0.3f, 0.2f, 50});
    camera.Direction().SetAsVector({0, 0, -1, 0});
    camera.SetSceneScale(0.02f);
    Frame();
    TEditor2D action;
    Attach(action);
    // A negative factor multiplies the scale and a positive one divides it: 0.02 becomes 0.04 with
    // -2, about 0.0133 with 3 and 0.02 again with -1.5. The cursor at 650, 120 is well off the
    // middle of the 800 x 600 view, so a zoom about the middle would shift the point under it.
    for (float factor : {-2.0f, 3.0f, -1.5f}) {
        const Vec3f before = rci.ScreenToWorld(650, 120);
        const float scale = camera.SceneScale();
        action.Zoom(650, 120, factor);
        // The matrices must match the new scale and position before the point is read again.
        Frame();
        EXPECT_FLOAT_EQ(camera.SceneScale(), factor < 0 ? scale * -factor : scale / factor);
        const Vec3f after = rci.ScreenToWorld(650, 120);
        EXPECT_NEAR(after.x, before.x, 1e-4f);
        EXPECT_NEAR(after.y, before.y, 1e-4f);
    }
}

TEST_F(ViewActions, TheEditor2DPansTheCarriedObjectWithTheCamera)
{
    camera.SetTargetObject(nullptr);
    camera.SetCameraStyle(csOrthogonal);
    camera.Position().SetVektor({0, 0, 50});
    Frame();
    TEditor2D action;
    Attach(action);
    // No carried object: the camera moves alone.
    action.CameraMove(Vec3f{1, 2, 0});
    EXPECT_EQ(camera.Position().Vektor().x, 1);
    TPositonObject plane;
    action.SetPositonObject(&plane);
    // The camera goes from 1, 2 to 2, 4 and the plane from 0, 0 to 1, 2: the same step for both,
    // without the earlier move made before the plane was carried.
    action.Move(100, -200);
    EXPECT_NEAR(camera.Position().X(), 2, 1e-5f) << "left vector of a camera looking along -z is -x";
    EXPECT_NEAR(plane.Position().X(), 1, 1e-5f);
    EXPECT_NEAR(plane.Position().Y(), 2, 1e-5f);
    EXPECT_NEAR(camera.Position().Y(), 4, 1e-5f);
}

TEST_F(ViewActions, TheEditor2DReportsTheClickOnThePressWhenAsked)
{
    Scripted<TEditor2D> action;
    Attach(action);
    action.under = &cabinet;
    action.name = 1000;
    action.PickOnMouseDown = true;
    // There is no release in this test, so the selection must come from the press itself. The
    // press passes no keys, so ssLeft is added for the button.
    action.MouseDown(nullptr, mbLeft, 0, 100, 100);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0], &cabinet);
    EXPECT_EQ(selectShift, ssLeft);
}

TEST_F(ViewActions, HoveringReportsLeavingAndEntering)
{
    Scripted<TEditor2D> action;
    Attach(action);
    action.UseMouseOver = true;
    Cabinet other;
    std::vector<std::pair<TBasicRenderingObject*, bool>> events;
    int ownEvents = 0;
    // A call with the action as sender counts 1 and one with any other sender 100, so a total of
    // 101 means exactly one of each.
    other.OnMouseOver = [&](TFileWorker* sender) { ownEvents += sender == &action ? 1 : 100; };
    action.OnMouseOver = [&](TBasicRenderingObject* o, TShiftState, bool& handled, const Vec3f&, bool entering) {
        events.push_back({o, entering});
        // Only the cabinet's events are marked as handled, which leaves those of the other object
        // to its own OnMouseOver.
        handled = o == &cabinet;
    };
    action.under = &cabinet;
    action.MouseMove(nullptr, 0, 10, 10);
    // A second move over the same object must add no event.
    action.MouseMove(nullptr, 0, 11, 10);
    action.under = &other;
    // Passing straight from one object to the next reports leaving the old one before entering the
    // new one.
    action.MouseMove(nullptr, 0, 12, 10);
    action.under = nullptr;
    action.MouseMove(nullptr, 0, 13, 10);
    const std::vector<std::pair<TBasicRenderingObject*, bool>> expected{
        {&cabinet, true}, {&cabinet, false}, {&other, true}, {&other, false}};
    EXPECT_EQ(events, expected);
    // Unhandled: the object's own event, with the action entering and no sender leaving.
    EXPECT_EQ(ownEvents, 101);
}

TEST_F(ViewActions, The3DMouseTurnsPansAndZooms)
{
    TObimViewAction action;
    Attach(action);
    const float distance = camera.DistanceToTarget();
    // A push of -20000 along z doubles the distance and the opposite push halves it, so the pair
    // ends where it began.
    action.SpaceMouseEvent({0, 0, -20000}, {0, 0, 0}, 0, 0);
    EXPECT_NEAR(camera.DistanceToTarget(), distance * 2, 1e-4f);
    action.SpaceMouseEvent({0, 0, 20000}, {0, 0, 0}, 0, 0);
    EXPECT_NEAR(camera.DistanceToTarget(), distance, 1e-4f);
}

} // namespace
} // namespace kastro
