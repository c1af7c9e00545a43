// The project window's views of a kitchen as the program wires them: the plan, front
// and side views and the four-view layout draw the cabinets, a drag in the 3D view
// moves one, and the view's picture is saved to a file. GL panels: under Xvfb only.
#include "mainwindowfixture.h"

#include "catalogues/ui/materialcatalogueowner.h"
#include "drafting/sketch/sketchservices.h"
#include "drafting/ui/rendersurfaceform.h"
#include "drafting/ui/roomproject.h"
#include "drafting/walls/wallservices.h"
#include "model/projectservices.h"
#include "render/render_test_support.h"
#include "render/ui/glpanel12.h"
#include "scene/scene.h"
#include "scene/scenetools.h"
#include "scene/ui/imageprinter.h"
#include "scene/ui/tmpispisforma.h"
#include "shell/ui/form2roomproject.h"
#include "shell/ui/ispisforma.h"

#include <QSet>
#include <QTest>

#include <array>
#include <cmath>
#include <filesystem>
#include <optional>
#include <utility>

namespace kastro {
namespace {

class ProjectViews : public MainWindow {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() == "offscreen")
            GTEST_SKIP() << "the GL panels need a window system";
        // What the program's start-up gives each project: drawing planes, the
        // move-and-snap tool and the room views.
        OpenProgramMaterialCatalogue(KASTRO_DATA_DIR);
        RegisterSketchServices();
        RegisterWallServices();
        RoomProjectFactory() = [] { return std::make_unique<TRoomProject>(); };
        RegisterOffscreenPictures();
        RegisterPlotnikCommands();
        form->resize(1600, 1000);
        Command("New1")->trigger();
        ASSERT_TRUE(Window());
        Window()->showMaximized();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The views go before the resource context they share.
        RecalcList.WaitFor();
        form.reset();
        RoomProjectFactory() = nullptr;
        FreeProgramMaterialCatalogue();
        TProjectServices& services = ProjectServices();
        services.NewPlaneCollection = nullptr;
        services.NewWallDimensions = nullptr;
        services.NewMoveAndSnap = nullptr;
        services.SmartPlace = nullptr;
        SceneToolWindows().NewPictureTarget = nullptr;
        SceneToolWindows().NewImagePrinter = nullptr;
        PictureTargetFaults() = {};
        MainWindowServices().SavePicture = nullptr;
        MainWindowServices().PrintToPlotnik = nullptr;
        MainWindowServices().PageLayout = nullptr;
    }
    // The render surface of plan (0), front (1) or side (2) view.
    TRenderSurfaceForm* Surface(int i)
    {
        QWidget* hosts[] = {Window()->Panel3, Window()->Panel4, Window()->Panel5};
        return hosts[i]->findChild<TRenderSurfaceForm*>();
    }
};

// Pixels of a that differ from b inside the rectangle (clipped to the pictures).
int ChangedPixels(const QImage& a, const QImage& b, QRect area)
{
    area &= a.rect();
    int changed = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            changed += a.pixel(x, y) != b.pixel(x, y);
    return changed;
}

// The cabinet's box on the screen of the view the renderer drew last (y from the top).
QRect OnScreen(const TbaseRender& renderer, TElement& cabinet, int height)
{
    const float w = float(cabinet.Sirina()) / 1000, h = float(cabinet.Visina()) / 1000,
                d = float(cabinet.Dubina()) / 1000;
    QRect box;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3f local{corner & 1 ? w : 0, corner & 2 ? h : 0, corner & 4 ? -d : 0};
        const Vec3f p = renderer.WorldToScreen(cabinet.LocalToAbsolute(local));
        const QPoint at(int(std::lround(p.x)), height - 1 - int(std::lround(p.y)));
        box = box.isNull() ? QRect(at, at) : box.united(QRect(at, at));
    }
    return box;
}

TEST_F(ProjectViews, PlanFrontAndSideViewsAndTheFourViewLayoutShowEveryCabinet)
{
    TForm2& window = *Window();
    Command("CetiriProzora1")->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(window.Panel3->isVisible() && window.Panel1->isVisible());
    std::array<QImage, 3> room;
    for (int i = 0; i < 3; ++i)
        room[size_t(i)] = Surface(i)->GLPanel121->CreateSnapShotBitmap();
    std::vector<TElement*> cabinets;
    for (int i = 0; i < 5; ++i)
        cabinets.push_back(NewElement());
    QApplication::processEvents();
    const char* names[] = {"plan", "front", "side"};
    for (int i = 0; i < 3; ++i) {
        TRenderSurfaceForm& surface = *Surface(i);
        const QImage kitchen = surface.GLPanel121->CreateSnapShotBitmap();
        EXPECT_TRUE(SaveScreenshot(kitchen, QString("projview_kitchen_%1.png").arg(names[i])));
        for (TElement* cabinet : cabinets) {
            const QRect box = OnScreen(*surface.Renderer(), *cabinet, kitchen.height());
            ASSERT_TRUE(kitchen.rect().contains(box.center())) << names[i] << " view: " << cabinet->Naziv();
            // Its outline: of the box's four edges (each a band 5 pixels wide) those
            // that do not lie on the room's own lines are drawn.
            const QRect bands[] = {{box.left() - 2, box.top(), 5, box.height()},
                                   {box.right() - 2, box.top(), 5, box.height()},
                                   {box.left(), box.top() - 2, box.width(), 5},
                                   {box.left(), box.bottom() - 2, box.width(), 5}};
            int drawn = 0;
            for (const QRect& band : bands)
                drawn += ChangedPixels(kitchen, room[size_t(i)], band) > std::max(band.width(), band.height()) / 2;
            EXPECT_GE(drawn, 2) << names[i] << " view: " << cabinet->Naziv();
        }
    }
    // The 3D view in its quarter draws the kitchen too.
    Shot("projview_kitchen_four_views");
    const QImage view3D = window.Panel1->CreateSnapShotBitmap();
    QSet<QRgb> shades;
    for (int y = 0; y < view3D.height(); y += 2)
        for (int x = 0; x < view3D.width(); x += 2)
            shades.insert(view3D.pixel(x, y));
    EXPECT_GT(shades.size(), 10) << "the 3D quarter is drawn";
}

void SendMouse(QWidget* view, QEvent::Type type, QPoint at, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(view->mapToGlobal(at)), button, buttons, mods);
    QApplication::sendEvent(view, &event);
}

TEST_F(ProjectViews, ADragInTheThreeDViewMovesTheSelectedCabinetInTheFloorPlane)
{
    TForm2& window = *Window();
    // Placed freely, an element goes where the mouse takes it (in a lined-up row the
    // row puts it back in its order).
    Holder().Slaganje = 1;
    TElement* cabinet = NewElement();
    ASSERT_TRUE(cabinet);
    Holder().Selekcija()->ClearList(nullptr);
    int x = 0, y = 0;
    ASSERT_TRUE(FindOnScreen(cabinet, x, y));
    QWidget* view = window.Panel1;
    // A click selects it; the press that follows grabs it.
    SendMouse(view, QEvent::MouseButtonPress, {x, y}, Qt::LeftButton);
    SendMouse(view, QEvent::MouseButtonRelease, {x, y}, Qt::NoButton);
    ASSERT_TRUE(cabinet->Selected());
    const double x0 = cabinet->XPos(), y0 = cabinet->YPos(), z0 = cabinet->ZPos();
    SendMouse(view, QEvent::MouseButtonPress, {x, y}, Qt::LeftButton);
    Vec4f from, to;
    const int h = view->height();
    ASSERT_TRUE(window.MouseToPlane(float(x), float(h - y), from));
    // Each step is longer than the 50 mm a drag must go before an axis lets go.
    for (int step = 1; step <= 3; ++step)
        SendMouse(view, QEvent::MouseMove, {x + 20 * step, y + 8 * step}, Qt::LeftButton);
    ASSERT_TRUE(window.MouseToPlane(float(x + 60), float(h - y - 24), to));
    SendMouse(view, QEvent::MouseButtonRelease, {x + 60, y + 24}, Qt::NoButton);
    // It follows the mouse on the floor plane through the grabbed point, in millimetres.
    EXPECT_NEAR(cabinet->XPos() - x0, (to.x - from.x) * 1000, 1);
    EXPECT_NEAR(cabinet->ZPos() - z0, (to.z - from.z) * 1000, 1);
    EXPECT_DOUBLE_EQ(cabinet->YPos(), y0);
    EXPECT_GT(std::fabs(cabinet->XPos() - x0), 10) << "it moved";
}

TEST_F(ProjectViews, UnderLinedUpRowsADragMovesByTheGridAndTheRowKeepsEveryCabinetInPlace)
{
    TForm2& window = *Window();
    ASSERT_EQ(Holder().Slaganje, 0) << "new projects line their cabinets up along the walls";
    struct StepGuard {
        int saved = std::exchange(MoveStep, 50); // as "Promjeni pomak" sets it
        ~StepGuard() { MoveStep = saved; }
    } step;
    std::vector<TElement*> row;
    for (int i = 0; i < 3; ++i)
        row.push_back(NewElement());
    ASSERT_TRUE(row.back());
    TElement* cabinet = row[1];
    const auto along = [&] {
        std::vector<std::pair<double, double>> xz;
        for (TElement* e : row)
            xz.emplace_back(e->XPos(), e->ZPos());
        return xz;
    };
    const auto lined = along();
    ASSERT_GT(lined[1].first, lined[0].first) << "side by side";
    // Mouse steps in pixels; with Ctrl the drag goes upright. The row sets X and Z, so
    // along the floor a cabinet keeps its place however far it is dragged; upright it
    // moves by whole grid steps, and a drag shorter than half a step leaves it.
    const struct {
        const char* name;
        int dx, dy;
        Qt::KeyboardModifiers mods;
        bool rises;
    } drags[] = {{"along the floor, far", 60, 24, Qt::NoModifier, false},
                 {"along the floor, short", 1, 1, Qt::NoModifier, false},
                 {"upright, short", 0, -1, Qt::ControlModifier, false},
                 {"upright, far", 0, -45, Qt::ControlModifier, true}};
    QWidget* view = window.Panel1;
    for (const auto& d : drags) {
        Holder().Selekcija()->ClearList(nullptr);
        int x = 0, y = 0;
        ASSERT_TRUE(FindOnScreen(cabinet, x, y)) << d.name;
        SendMouse(view, QEvent::MouseButtonPress, {x, y}, Qt::LeftButton);
        SendMouse(view, QEvent::MouseButtonRelease, {x, y}, Qt::NoButton);
        ASSERT_TRUE(cabinet->Selected()) << d.name;
        SendMouse(view, QEvent::MouseButtonPress, {x, y}, Qt::LeftButton, d.mods);
        for (int i = 1; i <= 3; ++i)
            SendMouse(view, QEvent::MouseMove, {x + d.dx * i / 3, y + d.dy * i / 3}, Qt::LeftButton, d.mods);
        SendMouse(view, QEvent::MouseButtonRelease, {x + d.dx, y + d.dy}, Qt::NoButton, d.mods);
        EXPECT_EQ(along(), lined) << d.name;
        EXPECT_EQ(row[0]->YPos(), 0) << d.name;
        EXPECT_EQ(row[2]->YPos(), 0) << d.name;
        if (d.rises) {
            EXPECT_GE(cabinet->YPos(), 50) << d.name;
            EXPECT_EQ(std::fmod(cabinet->YPos(), 50.0), 0) << d.name << ": " << cabinet->YPos();
        } else {
            EXPECT_EQ(cabinet->YPos(), 0) << d.name;
        }
    }
}

// "Spremi sliku" of the 3D view under the name the user chose, asked for one picture
// per row; the picture file it writes (the name gets "1" before its extension).
QImage SavePictureAs(QAction& command, const std::string& chosen, const std::string& written)
{
    std::filesystem::create_directories(std::filesystem::path(chosen).parent_path());
    std::filesystem::remove(written);
    const auto saved = IspisInputHandler;
    IspisInputHandler = [](const std::string&, const std::string&, const std::string&) {
        return std::optional<std::string>("1");
    };
    AnswerFileDialog(chosen);
    command.trigger();
    IspisInputHandler = saved;
    return QImage(QString::fromStdString(written));
}

TEST_F(ProjectViews, SavePictureWritesTheKitchenWithoutTheMoveArrows)
{
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(NewElement());
    // The arrows are on the view.
    Holder().Selekcija()->SelectOne(Holder().Elements()[2], nullptr);
    const std::string chosen = folder + "/kuhinja.jpg";
    // The picture is drawn in frame buffers, which the test display's software
    // renderer accepts: no fallback to a window and no frame-buffer error.
    test::LogCapture log;
    bool fromFrameBuffers = false;
    const auto made = SceneToolWindows().NewPictureTarget;
    SceneToolWindows().NewPictureTarget = [&](int w, int h, TMyGLContext* share) {
        std::unique_ptr<IPictureTarget> target = made(w, h, share);
        fromFrameBuffers = static_cast<TTmpIspisForma&>(*target).fboOK;
        return target;
    };
    const QImage picture = SavePictureAs(*Command("SpremiSliku1"), chosen, folder + "/kuhinja1.jpg");
    ASSERT_FALSE(picture.isNull()) << "written under the chosen name with 1 before the extension";
    EXPECT_EQ(picture.size(), QSize(Window()->getWidth(), Window()->getHeight()));
    EXPECT_TRUE(SaveScreenshot(picture, "projview_saved_picture.png"));
    // Not blank: the room and the cabinets in several greys, less than half of it white.
    QSet<QRgb> shades;
    int white = 0, arrows = 0;
    for (int y = 0; y < picture.height(); y += 2)
        for (int x = 0; x < picture.width(); x += 2) {
            const QColor c = picture.pixelColor(x, y);
            shades.insert(c.rgb() & 0xF0F0F0);
            white += c.lightness() > 245;
            // The arrows are pure red, green and blue.
            arrows += (c.red() > 200 && c.green() < 60 && c.blue() < 60) || (c.green() > 200 && c.red() < 60 && c.blue() < 60) ||
                      (c.blue() > 200 && c.red() < 60 && c.green() < 60);
        }
    const int samples = (picture.width() / 2) * (picture.height() / 2);
    EXPECT_GT(shades.size(), 5);
    EXPECT_LT(white, samples / 2);
    EXPECT_LT(arrows, 10) << "no move arrows in a picture";
    EXPECT_TRUE(fromFrameBuffers);
    EXPECT_FALSE(log.Contains("Framebuffer error")) << log.Text();
    EXPECT_TRUE(messages.empty()) << messages.front();
}

TEST_F(ProjectViews, APictureThatCannotBeDrawnIsReportedAndNothingIsWritten)
{
    ASSERT_TRUE(NewElement());
    // No drawing target can be made: as when neither frame buffers nor a window of
    // its own get a context.
    SceneToolWindows().NewPictureTarget = [](int, int, TMyGLContext*) -> std::unique_ptr<IPictureTarget> {
        return std::make_unique<TTmpIspisForma>();
    };
    const QImage picture = SavePictureAs(*Command("SpremiSliku1"), folder + "/neuspjelo.jpg", folder + "/neuspjelo1.jpg");
    EXPECT_TRUE(picture.isNull());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Slika"), std::string::npos) << messages[0];
}

TEST_F(ProjectViews, WhenFrameBuffersAndThePictureWindowBothFailTheUserIsToldAndNothingIsSaved)
{
    ASSERT_TRUE(NewElement());
    // The program's own picture target, with both of its ways to draw refused.
    PictureTargetFaults() = {true, true};
    test::LogCapture log;
    const std::string chosen = folder + "/bez_slike/kuhinja.jpg";
    const QImage picture = SavePictureAs(*Command("SpremiSliku1"), chosen, folder + "/bez_slike/kuhinja1.jpg");
    EXPECT_TRUE(picture.isNull());
    EXPECT_TRUE(std::filesystem::is_empty(std::filesystem::path(chosen).parent_path())) << "nothing is saved";
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Slika nije nacrtana: crtanje izvan ekrana nije uspjelo.");
    EXPECT_TRUE(log.Contains("no context on the picture window")) << "the window fallback was tried: " << log.Text();
}

} // namespace
} // namespace kastro
