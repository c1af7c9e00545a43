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

namespace kastro {
namespace {

class RoomProjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() == "offscreen")
            GTEST_SKIP() << "the GL panels need a window system";
        window.resize(900, 300);
        auto* row = new QHBoxLayout(&window);
        for (QWidget*& panel : panels) {
            panel = new QWidget(&window);
            row->addWidget(panel);
        }
        window.show();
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
        EXPECT_EQ(surface->geometry(), QRect(1, 1, panels[i]->width() - 2, panels[i]->height() - 2));
        ASSERT_NE(room.ViewSquare(i), nullptr);
        EXPECT_FALSE(room.ViewSquare(i)->CanDelete());
    }
    EXPECT_EQ(room.Surface(0)->ViewSetups().Count(), 6);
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
    EXPECT_FLOAT_EQ(room.ViewSquare(0)->W(), 4200);
    EXPECT_FLOAT_EQ(room.ViewSquare(1)->W(), 4200);
    EXPECT_FLOAT_EQ(room.ViewSquare(0)->Position().Vektor().x, 2100) << "the plan's corner at the origin";
    // The room project does not answer its own messages: a rectangle drag reports.
    std::vector<TRoomSizeChange> heard;
    const int id = GetMessageManager().Subscribe(TSceneMessageKind::RoomSizeChanged,
                                                 [&](const void*, const TSceneMessage& m) { heard.push_back(m.RoomSize); });
    room.ViewSquare(2)->SetH(2500);
    room.ViewSquare(2)->OnSizeChange(room.ViewSquare(2));
    GetMessageManager().Unsubscribe(TSceneMessageKind::RoomSizeChanged, id);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].valueType, rcduzina);
    EXPECT_EQ(heard[1].valueType, rcVisina);
    EXPECT_FLOAT_EQ(heard[1].Value, 2500);
}

TEST_F(RoomProjectTest, PrintPicturesAreSixteenTilesAndAZeroTileGivesNone)
{
    TRenderSurfaceForm* surface = room.Surface(0);
    const QImage picture = surface->getPrintImage(800, 600);
    EXPECT_EQ(picture.size(), QSize(796, 596));
    EXPECT_EQ(surface->PrintTiles, 16);
    EXPECT_TRUE(surface->getPrintImage(4, 600).isNull());
    EXPECT_TRUE(surface->getPrintImage(0, 0).isNull());
}

TEST_F(RoomProjectTest, AStartingToolTakesThePanelsMouseUntilItEnds)
{
    TShapeToolBarForm toolbar;
    TRenderSurfaceForm* surface = room.Surface(0);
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
    EXPECT_EQ(planes.getPlane(0)->ShapeCollection().Count(), 2) << "the line tool got the click";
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
    TShapeLine* line = TShapeFactory::AddLine(plane.ShapeCollection(), {0, 0, 0}, {1, 0, 0});
    TOjectKota* kota = plane.KotaList().AddKota(line->FirstPoint(), line->LastPoint(), 0.3f, "TOjectKota");
    ASSERT_NE(kota, nullptr);
    surface->Activate();
    ASSERT_TRUE(surface->InEditor2D());
    // The press lands on the panel; the 2D editor reports the text it picked there.
    QTest::mouseClick(surface->GLPanel121, Qt::LeftButton, {}, QPoint(120, 80));
    EXPECT_FALSE(surface->findChild<TKoataValueEditForm*>()) << "a press on nothing opens no editor";
    surface->MouseViewAction()->OnSelect(&kota->Text(), 0);
    QPointer<TKoataValueEditForm> editor = surface->findChild<TKoataValueEditForm*>();
    ASSERT_TRUE(editor);
    const QPoint press = surface->GLPanel121->mapToGlobal(QPoint(120, 80));
    EXPECT_EQ(editor->pos(), QPoint(press.x() + 10, press.y() - editor->height() / 2)) << "beside the press";
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->Kota(), kota);
    EXPECT_TRUE(kota->Selected());
    EXPECT_TRUE(SaveScreenshot(*editor, "rendersurface-valueeditor.png"));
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
    QTest::keyClick(value, Qt::Key_Return);
    ASSERT_EQ(path->PointCount(), 3) << "Enter fixes the segment and starts the next";
    const Vec3f a = path->Points()[0]->AbsoluteAffinePosition(), b = path->Points()[1]->AbsoluteAffinePosition();
    EXPECT_NEAR(Length(b - a), 0.25f, 1e-4);
    EXPECT_EQ(TKoataValueEditForm::SharedEditor(), editor) << "open on the next segment";
    EXPECT_NE(editor->Kota(), nullptr);
    EXPECT_TRUE(SaveScreenshot(*editor, "polyline-valueeditor.png"));
    toolbar.acAddShape->trigger();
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
    const auto rightClick = [&] {
        const QPoint at = surface->GLPanel121->mapTo(&window, QPoint(60, 60));
        QTest::mouseClick(window.windowHandle(), Qt::RightButton, {}, at);
        QApplication::processEvents();
        const bool shown = toolbar.MasterPopup->isVisible();
        toolbar.MasterPopup->hide();
        return shown;
    };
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
            toolbar.MasterPopup->popup(surface->GLPanel121->mapToGlobal(QPoint(60, 60)));
            QApplication::processEvents();
            EXPECT_TRUE(SaveScreenshot(*toolbar.MasterPopup, "rendersurface-contextmenu.png"));
            toolbar.MasterPopup->hide();
            toolbar.acAddLine->trigger();
        }
    }
    EXPECT_EQ(toolbar.MasterPopup->actions().first(), toolbar.acCancelAction);
}

// The active drawing surface takes the 3D mouse; its device keys choose views.
TEST_F(RoomProjectTest, TheActiveSurfaceTakesThe3DMouseUntilAViewCloses)
{
    TRenderSurfaceForm* surface = room.Surface(0);
    Mis3D().fOn3DSensor = nullptr;
    Mis3D().fOnKeyUp = nullptr;
    surface->Activate();
    ASSERT_TRUE(Mis3D().fOn3DSensor);
    ASSERT_TRUE(Mis3D().fOnKeyUp);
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

    auto* another = new TRenderSurfaceForm(panels[0]);
    another->Activate();
    delete another;
    EXPECT_FALSE(Mis3D().fOn3DSensor);
    EXPECT_FALSE(Mis3D().fOnKeyUp);
    CurrentRenderSurface = nullptr;
}

// The arrow keys move the view by the view manager's move step.
TEST_F(RoomProjectTest, ArrowKeysMoveTheViewByTheViewManagersStep)
{
    TRenderSurfaceForm* surface = room.Surface(0);
    surface->Activate();
    const auto moved = [&](int step) {
        ViewSteps.Move = step;
        const Vec3f before = surface->Camera().AbsoluteAffinePosition();
        QTest::keyClick(surface->GLPanel121, Qt::Key_Left);
        return Length(surface->Camera().AbsoluteAffinePosition() - before);
    };
    const float small = moved(100), large = moved(300);
    ViewSteps = {};
    EXPECT_GT(small, 0);
    EXPECT_NEAR(large, 3 * small, 1e-4f * large);
}

// The project window makes its room views before it is shown: the flat views fit the
// room once the panels have their size, and again after a project was read.
TEST(RoomViewsFitTest, FlatViewsFitTheRoomOnceThePanelsAreShownAndAfterALoad)
{
    if (QGuiApplication::platformName() == "offscreen")
        GTEST_SKIP() << "the GL panels need a window system";
    TMessageManager sceneMessages;
    TscenaGL scene(sceneMessages);
    scene.Soba.Fduzina = 4.2f;
    scene.Soba.FWidth = 3.0f;
    scene.Soba.FHeight = 2.6f;
    scene.Soba.FHLow = 0;
    QWidget window;
    window.resize(900, 300);
    auto* row = new QHBoxLayout(&window);
    QWidget* panels[3];
    for (QWidget*& panel : panels)
        row->addWidget(panel = new QWidget(&window));
    TPlaneCollection planes;
    std::vector<TElement*> elements;
    TRoomProject room;
    room.SetScena(&scene);
    room.SetPlanes(&planes);
    room.SetElementList(&elements);
    room.Initialize(&window, panels[0], panels[1], panels[2]);
    window.show();
    QApplication::processEvents();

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
        EXPECT_EQ(surface.ViewSetups().ItemIndex(), i + 1);
    }
    EXPECT_TRUE(SaveScreenshot(room.Surface(0)->getBufferBitmap(), "roomview-fitted.png"));

    scene.Soba.Fduzina = 6.0f;
    room.ReinitializeAfterLoad();
    EXPECT_FLOAT_EQ(room.Surface(0)->ViewSetups().ActiveView()->Scale(), fitted(0, 6.0f));
    EXPECT_FLOAT_EQ(room.Surface(2)->ViewSetups().ActiveView()->Scale(), fitted(2, 3.0f));
}

} // namespace
} // namespace kastro
