// The room project's three render surfaces: their controls, views and planes, the
// room rectangles kept in step with the room, tiled pictures and tool routing. The GL
// panels need a window system: these run under Xvfb (xcb) and skip offscreen.
#include "drafting/sketch/dimensions.h"
#include "drafting/sketch/kotalist.h"
#include "drafting/sketch/plane.h"
#include "drafting/sketch/sketchshapes.h"
#include "drafting/ui/kotavalueedit.h"
#include "drafting/ui/rendersurfaceform.h"
#include "drafting/ui/roomproject.h"
#include "drafting/ui/shapetoolbarform.h"
#include "foundation/userinput.h"
#include "model/holder.h"
#include "render/renderer.h"
#include "render/ui/glpanel12.h"
#include "scene/mouse3d.h"
#include "model/activeproject.h"
#include "scene/camerasetups.h"
#include "scene/messagemanager.h"
#include "scene/scene.h"
#include "scene/viewactions.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kastro {
namespace {

// The window is laid out and shown before the room project is initialized, so the panels already
// have their sizes. The members are destroyed in reverse order: the room project goes first, while
// the planes, the element list and the window it was given still exist.
class RoomProjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping in SetUp also keeps the test's body from running, so no body meets surfaces
        // that were not made.
        if (QGuiApplication::platformName() == "offscreen")
            GTEST_SKIP() << "the GL panels need a window system";
        window.resize(900, 300);
        auto* row = new QHBoxLayout(&window);
        for (QWidget*& panel : panels) {
            panel = new QWidget(&window);
            row->addWidget(panel);
        }
        window.show();
        // Lets the layout size the panels before Initialize puts a surface in each.
        QApplication::processEvents();
        room.SetPlanes(&planes);
        room.SetElementList(&elements);
        room.Initialize(&window, panels[0], panels[1], panels[2]);
        QApplication::processEvents();
    }

    QWidget window;
    QWidget* panels[3] = {};
    TPlaneCollection planes;
    std::vector<TElement*> elements;
    TRoomProject room;
};

TEST_F(RoomProjectTest, ThreeSurfacesShowPlanFrontAndSideWithTheirPlanes)
{
    // Planes 0 to 2 belong to the surfaces of the same index, so the loop's getPlane calls need
    // them to exist.
    ASSERT_EQ(planes.Count(), 5);
    const char* names[] = {"Tlocrt", "Nacrt", "Bokocrt"};
    for (int i = 0; i < 3; ++i) {
        TRenderSurfaceForm* surface = room.Surface(i);
        ASSERT_NE(surface, nullptr);
        const auto* view = surface->findChild<TGLPanel12*>("GLPanel121");
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->size(), surface->size()) << "the view fills its surface";
        EXPECT_EQ(surface->ViewSetups().ActiveView()->Name, names[i]);
        EXPECT_EQ(surface->ActivePlane(), planes.getPlane(i));
        EXPECT_TRUE(surface->InEditor2D()) << "an orthogonal view edits in 2D";
        // The surface leaves a margin of one pixel on each side of its panel: it starts at (1, 1)
        // and is two pixels smaller both ways.
        EXPECT_EQ(surface->geometry(), QRect(1, 1, panels[i]->width() - 2, panels[i]->height() - 2));
        ASSERT_NE(room.ViewSquare(i), nullptr);
        EXPECT_FALSE(room.ViewSquare(i)->CanDelete());
    }
    EXPECT_EQ(room.Surface(0)->ViewSetups().Count(), 6);
    // Sent with no sender, as from outside the room project, so that the pictures below show a
    // room with known sizes in millimetres.
    for (auto size : {TRoomSizeChange::CreateSirina(4200), TRoomSizeChange::CreateDuzina(3000),
                      TRoomSizeChange::CreateVisina(2600)})
        GetMessageManager().Send(nullptr, TSceneMessage(TSceneMessageKind::RoomSizeChanged, size));
    for (int i = 0; i < 3; ++i) {
        room.Surface(i)->CameraNullPos();
        room.Surface(i)->ReDrawSurface();
        EXPECT_TRUE(SaveScreenshot(room.Surface(i)->getBufferBitmap(), QString("roomview%1.png").arg(i)));
    }
}

TEST_F(RoomProjectTest, ARoomSizeSetElsewhereResizesTheRectangles)
{
    GetMessageManager().Send(nullptr, TSceneMessage(TSceneMessageKind::RoomSizeChanged, TRoomSizeChange::CreateSirina(4200)));
    // The plan and the front view share this dimension, so one message changes the width of both
    // rectangles.
    EXPECT_FLOAT_EQ(room.ViewSquare(0)->W(), 4200);
    EXPECT_FLOAT_EQ(room.ViewSquare(1)->W(), 4200);
    // The position is the rectangle's centre, so a width of 4200 puts it at 2100 and leaves the
    // corner at 0.
    EXPECT_FLOAT_EQ(room.ViewSquare(0)->Position().Vektor().x, 2100) << "the plan's corner at the origin";
    // The room project does not answer its own messages: a rectangle drag reports.
    std::vector<TRoomSizeChange> heard;
    // The callback fills a local list by reference, so the subscription has to end before the test
    // does. The id is what Unsubscribe needs.
    const int id = GetMessageManager().Subscribe(TSceneMessageKind::RoomSizeChanged,
                                                 [&](const void*, const TSceneMessage& m) { heard.push_back(m.RoomSize); });
    room.ViewSquare(2)->SetH(2500);
    // SetH alone only changes the rectangle. The callback is called by hand here, in place of the
    // mouse drag, and it sends the room's messages.
    room.ViewSquare(2)->OnSizeChange(room.ViewSquare(2));
    GetMessageManager().Unsubscribe(TSceneMessageKind::RoomSizeChanged, id);
    ASSERT_EQ(heard.size(), 2u);
    // The side view's rectangle reports both of its sides, the width as rcduzina and then the
    // height as rcVisina, although only the height was changed.
    EXPECT_EQ(heard[0].valueType, rcduzina);
    EXPECT_EQ(heard[1].valueType, rcVisina);
    EXPECT_FLOAT_EQ(heard[1].Value, 2500);
}

TEST_F(RoomProjectTest, PrintPicturesAreSixteenTilesAndAZeroTileGivesNone)
{
    TRenderSurfaceForm* surface = room.Surface(0);
    const QImage picture = surface->getPrintImage(800, 600);
    // The result is a little smaller than asked. The numbers fit four tiles each way, each a pixel
    // short of a quarter: 4 × 199 = 796 and 4 × 149 = 596.
    EXPECT_EQ(picture.size(), QSize(796, 596));
    EXPECT_EQ(surface->PrintTiles, 16);
    // By the same sum a width of 4 leaves 4 / 4 - 1 = 0 pixels for a tile, and the result is a
    // null picture.
    EXPECT_TRUE(surface->getPrintImage(4, 600).isNull());
    EXPECT_TRUE(surface->getPrintImage(0, 0).isNull());
}

TEST_F(RoomProjectTest, AStartingToolTakesThePanelsMouseUntilItEnds)
{
    TShapeToolBarForm toolbar;
    TRenderSurfaceForm* surface = room.Surface(0);
    // Activating the surface is what gives the toolbar its plane and view, so it has to come
    // before a tool is started.
    surface->Activate();
    EXPECT_EQ(toolbar.BasePlane(), planes.getPlane(0));
    EXPECT_EQ(toolbar.CurrentViewId(), 1);
    toolbar.acAddLine->trigger();
    // Straight to the panel: a moved pointer's event may come late from a loaded X server.
    const QPointF at(40, 40);
    QMouseEvent move(QEvent::MouseMove, at, surface->GLPanel121->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(surface->GLPanel121, &move);
    EXPECT_EQ(surface->GLPanel121->cursor().shape(), Qt::BitmapCursor) << "the tool's own cursor";
    QTest::mouseClick(surface->GLPanel121, Qt::LeftButton, {}, QPoint(50, 50));
    // One shape is on the plane already. The click adds the line being drawn, which makes two.
    EXPECT_EQ(planes.getPlane(0)->ShapeCollection().Count(), 2) << "the line tool got the click";
    // Triggering the action of a running tool ends it. The unfinished line goes with it, which
    // brings the count back to one, and the panel gets its arrow cursor back.
    toolbar.acAddLine->trigger();
    EXPECT_EQ(planes.getPlane(0)->ShapeCollection().Count(), 1);
    EXPECT_EQ(surface->GLPanel121->cursor().shape(), Qt::ArrowCursor);
}

// A press on the panel that picks a dimension's text: the value editor opens beside
// the press and a typed value moves the line's end.
TEST_F(RoomProjectTest, PickingADimensionsTextOpensItsValueEditor)
{
    TRenderSurfaceForm* surface = room.Surface(0);
    TBasePlane& plane = *planes.getPlane(0);
    // The end points are given in metres, so this line is 1000 mm long, and the 400 typed later
    // shortens it.
    TShapeLine* line = TShapeFactory::AddLine(plane.ShapeCollection(), {0, 0, 0}, {1, 0, 0});
    TOjectKota* kota = plane.KotaList().AddKota(line->FirstPoint(), line->LastPoint(), 0.3f, "TOjectKota");
    ASSERT_NE(kota, nullptr);
    surface->Activate();
    ASSERT_TRUE(surface->InEditor2D());
    // The press lands on the panel; the 2D editor reports the text it picked there.
    QTest::mouseClick(surface->GLPanel121, Qt::LeftButton, {}, QPoint(120, 80));
    EXPECT_FALSE(surface->findChild<TKoataValueEditForm*>()) << "a press on nothing opens no editor";
    // The pick is reported through the editor's own callback, so the test need not find the pixel
    // where the text is drawn. The surface places the value editor by the last press, the one at
    // (120, 80).
    surface->MouseViewAction()->OnSelect(&kota->Text(), 0);
    QPointer<TKoataValueEditForm> editor = surface->findChild<TKoataValueEditForm*>();
    ASSERT_TRUE(editor);
    const QPoint press = surface->GLPanel121->mapToGlobal(QPoint(120, 80));
    EXPECT_EQ(editor->pos(), QPoint(press.x() + 10, press.y() - editor->height() / 2)) << "beside the press";
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->Kota(), kota);
    EXPECT_TRUE(kota->Selected());
    EXPECT_TRUE(SaveScreenshot(*editor, "rendersurface-valueeditor.png"));
    // Read after the editor has opened, so that a higher count later comes from the typed value.
    const int redraws = surface->RedrawCount;
    auto* value = editor->findChild<QLineEdit*>("ButtonedEdit1");
    value->setText("400");
    QTest::keyClick(value, Qt::Key_Return);
    EXPECT_NEAR(line->LastPoint()->Position().X(), 400, 1e-2);
    EXPECT_GT(surface->RedrawCount, redraws);
}

// Each segment of the polyline tool takes its length in the shared value editor.
TEST_F(RoomProjectTest, ThePolylineToolTypesItsSegmentsLengths)
{
    TShapeToolBarForm toolbar;
    TRenderSurfaceForm* surface = room.Surface(0);
    surface->Activate();
    // The order matters from here: the click sets the first point, and the move after it gives the
    // path the second point, the loose end whose length the editor sets.
    toolbar.acAddShape->trigger();
    QWidget* panel = surface->GLPanel121;
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(60, 60));
    QMouseEvent move(QEvent::MouseMove, QPointF(120, 60), panel->mapToGlobal(QPointF(120, 60)), Qt::NoButton,
                     Qt::NoButton, {});
    QApplication::sendEvent(panel, &move);
    TKoataValueEditForm* editor = TKoataValueEditForm::SharedEditor();
    ASSERT_TRUE(editor) << "the first click opens the editor on the first segment";
    auto* path = dynamic_cast<TShapePath*>(toolbar.fAddShape->Path());
    ASSERT_TRUE(path);
    ASSERT_EQ(path->PointCount(), 2);
    auto* value = editor->findChild<QLineEdit*>("ButtonedEdit1");
    value->setText("250");
    // Enter fixes the second point at the typed length and adds a third one that follows the
    // mouse.
    QTest::keyClick(value, Qt::Key_Return);
    ASSERT_EQ(path->PointCount(), 3) << "Enter fixes the segment and starts the next";
    const Vec3f a = path->Points()[0]->AbsoluteAffinePosition(), b = path->Points()[1]->AbsoluteAffinePosition();
    // Absolute positions are in metres, so the typed 250 mm is a distance of 0.25.
    EXPECT_NEAR(Length(b - a), 0.25f, 1e-4);
    EXPECT_EQ(TKoataValueEditForm::SharedEditor(), editor) << "open on the next segment";
    EXPECT_NE(editor->Kota(), nullptr);
    EXPECT_TRUE(SaveScreenshot(*editor, "polyline-valueeditor.png"));
    toolbar.acAddShape->trigger();
    // Gives a close that waits in the event queue the chance to take place before the check.
    QApplication::processEvents();
    EXPECT_FALSE(TKoataValueEditForm::SharedEditor()) << "the tool's end closes the editor";
}

// A right click in a flat view opens the shape toolbar's context menu, also while a
// tool has the mouse; the 3D view has none. The click goes through the window system,
// which makes the context-menu event a user's click makes.
TEST_F(RoomProjectTest, ARightClickInAFlatViewOpensTheShapeToolbarsMenu)
{
    TShapeToolBarForm toolbar;
    TRenderSurfaceForm* surface = room.Surface(0);
    // The click goes to the top-level window, so the panel's point is first mapped into that
    // window. The menu is hidden again before returning, so that each case starts without one.
    const auto rightClick = [&] {
        const QPoint at = surface->GLPanel121->mapTo(&window, QPoint(60, 60));
        QTest::mouseClick(window.windowHandle(), Qt::RightButton, {}, at);
        QApplication::processEvents();
        const bool shown = toolbar.MasterPopup->isVisible();
        toolbar.MasterPopup->hide();
        return shown;
    };
    // View 1 is the flat plan, tried with and without a running tool, and view 0 is the 3D view.
    const struct {
        int view;
        bool withTool, menu;
    } cases[] = {{1, false, true}, {1, true, true}, {0, false, false}};
    for (const auto& c : cases) {
        surface->ViewSetups().SetItemIndex(c.view);
        if (c.withTool)
            toolbar.acAddLine->trigger();
        EXPECT_EQ(rightClick(), c.menu) << "view " << c.view << (c.withTool ? " with a tool" : "");
        if (c.withTool) {
            // The helper has already hidden the menu, so it is opened again just for the picture.
            toolbar.MasterPopup->popup(surface->GLPanel121->mapToGlobal(QPoint(60, 60)));
            QApplication::processEvents();
            EXPECT_TRUE(SaveScreenshot(*toolbar.MasterPopup, "rendersurface-contextmenu.png"));
            toolbar.MasterPopup->hide();
            // The second trigger ends the line tool, so that the next case does not start with it
            // running.
            toolbar.acAddLine->trigger();
        }
    }
    EXPECT_EQ(toolbar.MasterPopup->actions().first(), toolbar.acCancelAction);
}

// The active drawing surface takes the 3D mouse; its device keys choose views.
TEST_F(RoomProjectTest, TheActiveSurfaceTakesThe3DMouseUntilAViewCloses)
{
    TRenderSurfaceForm* surface = room.Surface(0);
    // The 3D mouse is one shared object. Clearing its callbacks first makes sure that those found
    // after Activate were set by it.
    Mis3D().fOn3DSensor = nullptr;
    Mis3D().fOnKeyUp = nullptr;
    surface->Activate();
    ASSERT_TRUE(Mis3D().fOn3DSensor);
    ASSERT_TRUE(Mis3D().fOnKeyUp);
    // Key 3 comes last on purpose for what follows: it leaves the surface in view 1, the plan,
    // which the sensor input below then pans.
    const struct {
        int key, view;
    } keys[] = {{6, 2}, {5, 3}, {3, 1}};
    for (const auto& k : keys) {
        Mis3D().KeyInput(k.key, true);
        Mis3D().KeyInput(k.key, false);
        EXPECT_EQ(surface->ViewSetups().ItemIndex(), k.view) << "device key " << k.key;
    }
    const Vec3f before = surface->Camera().AbsoluteAffinePosition();
    const int redraws = surface->RedrawCount;
    Mis3D().SensorInput({200, 0, 0}, {0, 1, 0}, 0);
    EXPECT_NE(surface->Camera().AbsoluteAffinePosition().x, before.x) << "the plan view pans";
    EXPECT_GT(surface->RedrawCount, redraws);

    // The surface activated last holds the 3D mouse. When it is deleted the callbacks are cleared,
    // and they do not go back to the surface that had them before.
    auto* another = new TRenderSurfaceForm(panels[0]);
    another->Activate();
    delete another;
    EXPECT_FALSE(Mis3D().fOn3DSensor);
    EXPECT_FALSE(Mis3D().fOnKeyUp);
    // A global pointer to the active surface, cleared so that nothing after this test finds an old
    // one.
    CurrentRenderSurface = nullptr;
}

// The arrow keys move the view by the view manager's move step.
TEST_F(RoomProjectTest, ArrowKeysMoveTheViewByTheViewManagersStep)
{
    TRenderSurfaceForm* surface = room.Surface(0);
    surface->Activate();
    // Sets the global step, presses the left arrow once and returns how far the camera moved. Each
    // call measures from where the camera stands, so the second is not affected by the first.
    const auto moved = [&](int step) {
        ViewSteps.Move = step;
        const Vec3f before = surface->Camera().AbsoluteAffinePosition();
        QTest::keyClick(surface->GLPanel121, Qt::Key_Left);
        return Length(surface->Camera().AbsoluteAffinePosition() - before);
    };
    const float small = moved(100), large = moved(300);
    // Puts the shared steps back to their defaults before the checks.
    ViewSteps = {};
    EXPECT_GT(small, 0);
    // Three times the step has to give three times the way, 300 against 100. The tolerance is
    // relative to the distance, so it does not depend on the view's scale.
    EXPECT_NEAR(large, 3 * small, 1e-4f * large);
}

// A room project over a scene's 4.2 × 3.0 × 2.6 m room, made before its window is
// shown, as the project window makes it.
class RoomOfSceneTest : public ::testing::Test {
protected:
    // Unlike the fixture above, the window is shown only after Initialize, so the surfaces are
    // made while the panels do not yet have their final size.
    void SetUp() override
    {
        if (QGuiApplication::platformName() == "offscreen")
            GTEST_SKIP() << "the GL panels need a window system";
        // The scene's room is measured in metres, while the rectangles and the plane's points are
        // in millimetres.
        scene.Soba.Fduzina = 4.2f;
        scene.Soba.FWidth = 3.0f;
        scene.Soba.FHeight = 2.6f;
        scene.Soba.FHLow = 0;
        window.resize(900, 300);
        auto* row = new QHBoxLayout(&window);
        for (QWidget*& panel : panels)
            row->addWidget(panel = new QWidget(&window));
        room.SetScena(&scene);
        room.SetPlanes(&planes);
        room.SetElementList(&elements);
        room.Initialize(&window, panels[0], panels[1], panels[2]);
        window.show();
        QApplication::processEvents();
    }
    // A test's input handler may hold references to its local variables, so it is removed after
    // each test, also when the test stopped early.
    void TearDown() override { SetDesktopInputHandler(nullptr); }

    TRenderSurfaceForm& Plan() { return *room.Surface(0); }
    TBasePlane& PlanPlane() { return *Plan().ActivePlane(); }

    // Where the plan draws a point of its plane (millimetres on the plane).
    QPoint PlanPixel(const Vec3f& local)
    {
        // The projection uses whatever camera the shared renderer had last, so the plan is drawn
        // first. Without this the point would be projected through another view.
        Plan().ReDrawSurface();
        const Vec3f s = Plan().Renderer()->WorldToScreen(PlanPlane().ShapeCollection().LocalToAbsolute(local));
        // The renderer counts Y from the bottom and Qt from the top, so Y is taken from the
        // panel's height: 30 in a panel 200 high becomes 170.
        return {int(std::lround(s.x)), Plan().GLPanel121->height() - int(std::lround(s.y))};
    }

    // The elevations drawn last leave their cameras on the renderer the views share.
    void DrawElevations()
    {
        room.Surface(1)->ReDrawSurface();
        room.Surface(2)->ReDrawSurface();
    }

    void MoveTo(const QPoint& at)
    {
        // Sent straight to the panel, so the tool has handled the move when this returns.
        QWidget* panel = Plan().GLPanel121;
        QMouseEvent move(QEvent::MouseMove, at, panel->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(panel, &move);
    }

    void Click(const QPoint& at)
    {
        // A tool follows the mouse, so the pointer is brought to the place before the button is
        // pressed, as with a real mouse.
        MoveTo(at);
        QTest::mouseClick(Plan().GLPanel121, Qt::LeftButton, {}, at);
    }

    Vec3f OnPlane(TPositonObject* object)
    {
        // Turns an object's absolute position back into millimetres on the plane, the reverse of
        // the mapping in PlanPixel, so it can be compared with the points a and b.
        return PlanPlane().ShapeCollection().AbsoluteToLocal(object->AbsoluteAffinePosition());
    }

    // Pixels of the plan's picture inside the box of two panel points that differ from
    // the same pixels of another picture.
    static int ChangedInside(const QImage& a, const QImage& b, QPoint p, QPoint q)
    {
        // The box may be given by any two opposite corners and is widened by two pixels, so that
        // lines drawn on its edge count too. Pixels outside either picture are left out.
        int changed = 0;
        for (int y = std::min(p.y(), q.y()) - 2; y <= std::max(p.y(), q.y()) + 2; ++y)
            for (int x = std::min(p.x(), q.x()) - 2; x <= std::max(p.x(), q.x()) + 2; ++x)
                changed += a.valid(x, y) && b.valid(x, y) && a.pixel(x, y) != b.pixel(x, y);
        return changed;
    }

    // Two plan points 1060 × 740 mm apart, where the mouse clicks them.
    const Vec3f a{1000, 0, 500}, b{2060, 0, 1240};
    QPoint pa, pb;
    float tolerance = 0;  // a millimetre per pixel of the plan's scale

    // Gets the plan ready for a tool. The pixels of a and b are worked out while the plan's camera
    // is on the renderer, and the elevations are drawn just before the tool starts, so the tool
    // cannot rely on the camera left there.
    void ArmPlan(QAction* tool)
    {
        Plan().Activate();
        pa = PlanPixel(a);
        pb = PlanPixel(b);
        // One pixel of mouse position is the best accuracy a click can have. If the points lie 100
        // pixels apart, 1060 mm gives a tolerance of 10.6 mm.
        tolerance = (b.x - a.x) / float(std::abs(pb.x() - pa.x()));
        ASSERT_GT(std::abs(pb.x() - pa.x()), 20) << "the points lie apart on the screen";
        DrawElevations();
        tool->trigger();
    }

    // Declared before the scene, which is constructed with it, and so destroyed after it.
    TMessageManager sceneMessages;
    TscenaGL scene{sceneMessages};
    QWidget window;
    QWidget* panels[3] = {};
    TPlaneCollection planes;
    std::vector<TElement*> elements;
    TRoomProject room;
};

// The project window makes its room views before it is shown: the flat views fit the
// room once the panels have their size, and again after a project was read.
TEST_F(RoomOfSceneTest, FlatViewsFitTheRoomOnceThePanelsAreShownAndAfterALoad)
{
    // The expected scale falls with the size shown and with the panel's width against its height.
    // A view of 200 × 100 pixels over 4.2 m gives 0.05 / 4.2 / 2, about 0.006.
    const auto fitted = [&](int i, float extent) {
        const TGLPanel12& view = *room.Surface(i)->GLPanel121;
        return 0.05f / extent / (float(view.width()) / float(view.height()));
    };
    const float extents[3] = {4.2f, 4.2f, 3.0f};  // plan, front, side
    for (int i = 0; i < 3; ++i) {
        TRenderSurfaceForm& surface = *room.Surface(i);
        ASSERT_GT(surface.GLPanel121->height(), 0);
        EXPECT_FLOAT_EQ(surface.ViewSetups().ActiveView()->Scale(), fitted(i, extents[i])) << i;
        EXPECT_FLOAT_EQ(surface.Camera().SceneScale(), fitted(i, extents[i])) << "the active view shows it";
        // View 0 is the 3D one, so surfaces 0, 1 and 2 start in views 1, 2 and 3.
        EXPECT_EQ(surface.ViewSetups().ItemIndex(), i + 1);
    }
    EXPECT_TRUE(SaveScreenshot(room.Surface(0)->getBufferBitmap(), "roomview-fitted.png"));

    // Only the length changes, so the plan has to be fitted to 6.0 m while the side view still
    // fits 3.0 m.
    scene.Soba.Fduzina = 6.0f;
    room.ReinitializeAfterLoad();
    EXPECT_FLOAT_EQ(room.Surface(0)->ViewSetups().ActiveView()->Scale(), fitted(0, 6.0f));
    EXPECT_FLOAT_EQ(room.Surface(2)->ViewSetups().ActiveView()->Scale(), fitted(2, 3.0f));
}

// The sketch tools of the plan draw where the mouse is, whichever view was drawn last:
// the rectangle follows the mouse from its first click and is made at the size and
// place clicked out, then drawn in the plan.
TEST_F(RoomOfSceneTest, ARectangleClickedOutInThePlanIsMadeAndDrawnUnderTheMouse)
{
    TShapeToolBarForm toolbar;
    std::vector<std::string> asked;
    // Stands in for the input box, which would block the test. It notes the proposed values and
    // accepts them unchanged, so the rectangle has to keep the size it was clicked out with.
    SetDesktopInputHandler([&](const std::string&, const std::vector<std::string>&, std::vector<std::string>& values,
                               bool, const TValidateInput&) {
        asked = values;
        return true;
    });
    ArmPlan(toolbar.acSquare);
    const QImage before = Plan().getBufferBitmap();
    TCShapeCollection& shapes = PlanPlane().ShapeCollection();
    // New shapes are added at the end, so the old count is also the index of the shape the tool
    // makes.
    const int count = shapes.Count();
    Click(pa);
    MoveTo(pb);
    ASSERT_EQ(shapes.Count(), count + 1);
    auto* square = dynamic_cast<TShapeSquare*>(shapes.getShape(count));
    ASSERT_TRUE(square);
    // The sides are the differences of the two points: 2060 - 1000 = 1060 and 1240 - 500 = 740.
    EXPECT_NEAR(square->W(), 1060, tolerance) << "the rectangle follows the mouse";
    EXPECT_NEAR(square->H(), 740, tolerance);
    EXPECT_TRUE(SaveScreenshot(Plan().getBufferBitmap(), "roomsketch-rectangle-band.png"));
    // Puts another view's camera on the renderer between the two clicks, so the second click also
    // has to be read through the plan's own camera.
    DrawElevations();
    Click(pb);
    ASSERT_EQ(asked.size(), 4u) << "X, Y, H, W";
    // The position asked for is the centre: (1000 + 2060) / 2 = 1530 and (500 + 1240) / 2 = 870.
    // The height comes before the width.
    const float typed[4] = {1530, 870, 740, 1060};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(std::stof(asked[i]), typed[i], tolerance) << "asked with what was clicked out: " << i;
    EXPECT_NEAR(square->W(), 1060, tolerance);
    EXPECT_NEAR(square->Position().Vektor().x, 1530, tolerance);
    EXPECT_NEAR(square->Position().Vektor().z, 870, tolerance);
    Plan().ReDrawSurface();
    const QImage after = Plan().getBufferBitmap();
    EXPECT_TRUE(SaveScreenshot(after, "roomsketch-rectangle.png"));
    // The count grows with the size on the screen: for points 100 pixels apart more than 400
    // pixels must differ, so a few stray ones do not pass.
    EXPECT_GT(ChangedInside(before, after, pa, pb), 4 * std::abs(pb.x() - pa.x())) << "drawn where it was clicked";
}

// The line tool's two clicks and the XY dimension's three: both ends where clicked.
TEST_F(RoomOfSceneTest, ALineAndItsDimensionClickedInThePlanLieUnderTheMouse)
{
    TShapeToolBarForm toolbar;
    ArmPlan(toolbar.acAddLine);
    TCShapeCollection& shapes = PlanPlane().ShapeCollection();
    const int count = shapes.Count();
    Click(pa);
    MoveTo(pb);
    // Again another view is drawn between the clicks, so both ends are tested against the wrong
    // camera.
    DrawElevations();
    Click(pb);
    ASSERT_EQ(shapes.Count(), count + 1);
    auto* line = dynamic_cast<TShapeLine*>(shapes.getShape(count));
    ASSERT_TRUE(line);
    for (const auto& [point, expected] : {std::pair{line->FirstPoint(), a}, std::pair{line->LastPoint(), b}}) {
        const Vec3f at = OnPlane(point);
        EXPECT_NEAR(at.x, expected.x, tolerance);
        EXPECT_NEAR(at.z, expected.z, tolerance);
    }
    // Ends the line tool, so that the clicks below go to the dimension tool.
    toolbar.acAddLine->trigger();

    toolbar.acDimOrtho->trigger();
    TKotaList& dimensions = PlanPlane().KotaList();
    const int kotas = dimensions.Count();
    // The first two clicks give the ends to be measured, and the third sets where the dimension
    // line lies.
    Click(pa);
    Click(pb);
    // Pixel Y grows downwards, so adding 20 puts the third click below the second point.
    const QPoint below(pb.x(), pb.y() + 20);
    MoveTo(below);
    Click(below);
    ASSERT_EQ(dimensions.Count(), kotas + 1) << "the dimension joins the clicked ends";
    auto* kota = dynamic_cast<TOjectKota*>(dimensions.getKota(kotas));
    ASSERT_TRUE(kota);
    EXPECT_TRUE(kota->GetisDefined());
    // Placed below, the dimension measures along X only: 1060 mm, and not the line's own length of
    // about 1293 mm.
    EXPECT_NEAR(kota->GetValueAsFloat(), 1060, tolerance);
    toolbar.acDimOrtho->trigger();
    Plan().ReDrawSurface();
    EXPECT_TRUE(SaveScreenshot(Plan().getBufferBitmap(), "roomsketch-line-dimension.png"));
}

} // namespace
} // namespace kastro
