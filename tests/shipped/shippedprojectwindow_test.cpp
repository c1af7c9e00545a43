// The shipped program's project window as a user meets it: the context menu's side
// colours of a library cabinet, a drag of a cabinet through the window system's
// events that is saved where it ends, and the scene set up again after a graphics
// change.

#include "shippedprogram.h"

#include "editor/ui/cvirtualpropertytree.h"
#include "editor/ui/graphicsetupform.h"
#include "foundation/defaultdata.h"
#include "model/daska.h"
#include "model/potrosni.h"
#include "model/selection.h"
#include "scene/scene.h"
#include "shell/ui/form1.h"
#include "shell/ui/form2.h"
#include "shell/ui/opanel.h"
#include "render/contextbuffer.h"
#include "render/glcontext.h"
#include "support/screenshot.h"

#include <QAction>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>
#include <QGuiApplication>
#include <QMenu>

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

namespace kastro::shipped {
namespace {

class ShippedProjectWindow : public ShippedProgram {
protected:
    void SetUp() override
    {
        Start();
        ASSERT_TRUE(routine->MainWindow() && routine->MainWindow()->ProjectWindow());
    }
    // The context menu opened on the cabinet alone.
    QMenu& PopupOn(TElement* cabinet)
    {
        Window().Holder()->Selekcija()->SelectOne(cabinet, nullptr);
        Window().PopupMenu1Popup();
        return *Window().PopupMenu1;
    }
};

// The edge bands' materials of a board, -1 for a side without a band.
std::array<int, 4> BandMaterials(const Tdaska& board)
{
    std::array<int, 4> bands{-1, -1, -1, -1};
    for (int side = 0; side < 4; ++side)
        if (const TDuzni* band = board.Potrosni() ? board.Potrosni()->GetTraka(side) : nullptr)
            bands[size_t(side)] = band->Matindex();
    return bands;
}

TEST_F(ShippedProjectWindow, SideColoursGiveASideBoardTheCarcassTheFrontOrItsOwnColour)
{
    ASSERT_TRUE(ProgramDefaults.DefProjekt.PromjenaBojeBoka) << "the shipped defaults switch the side colours on";
    TElement* cabinet = Place("Donji/Donji 600.E3D");
    ASSERT_TRUE(cabinet);
    const int carcass = cabinet->GetBojaKorpusa(), front = cabinet->GetBojaFronte();
    ASSERT_GE(carcass, 0);
    ASSERT_GE(front, 0);
    ASSERT_NE(carcass, front);
    // A material of neither, so that each command shows what it gave.
    const int own = std::max(carcass, front) + 1;
    const char* items[2][3] = {{"Bojakorpusa1", "Bojafronte1", "Bojaboka1"},
                               {"Bojakorpusa2", "Bojafronte2", "Bojaboka2"}};
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side ? "right" : "left");
        Tdaska* board = cabinet->GetBocnaDaska(side);
        ASSERT_TRUE(board);
        board->SetTexIndex(own);
        board->SetKantTexindex(own, {true, true, true, true});
        const std::array<int, 4> ownBands = BandMaterials(*board);
        ASSERT_NE(ownBands, (std::array<int, 4>{-1, -1, -1, -1})) << "the side board has edge bands";
        const auto bandsOf = [&](int material) {
            std::array<int, 4> bands = ownBands;
            for (int& band : bands)
                band = band == -1 ? -1 : material;
            return bands;
        };
        QMenu& menu = PopupOn(cabinet);
        auto* bokovi = menu.findChild<QMenu*>("miBokovi");
        ASSERT_TRUE(bokovi->menuAction()->isVisible());
        for (const char* sub : {"Lijevi2", "Desni2"})
            EXPECT_TRUE(bokovi->findChild<QMenu*>(sub)->menuAction()->isVisible()) << sub;
        const auto item = [&](int kind) { return bokovi->findChild<QAction*>(items[side][kind]); };
        EXPECT_TRUE(item(1)->isVisible()) << "the cabinet has a front colour";
        EXPECT_TRUE(item(0)->isChecked()) << "the board's type is the carcass's";
        // Each colour kind in turn: the board's type, material, front inheritance and
        // bands; "Boja boka" keeps the material the board had.
        const struct {
            int kind;
            std::uint8_t type;
            int material;
            bool inherits;
        } steps[] = {{1, 1, front, true}, {2, 15, front, false}, {0, 0, carcass, false}};
        for (const auto& step : steps) {
            SCOPED_TRACE(items[side][step.kind]);
            PopupOn(cabinet);
            item(step.kind)->trigger();
            EXPECT_EQ(board->TipDaske(), step.type);
            EXPECT_EQ(board->TexIndex(), step.material);
            EXPECT_EQ(board->FinheritFront, step.inherits);
            EXPECT_EQ(BandMaterials(*board), bandsOf(step.material));
            EXPECT_EQ(board->GetTipFronte(), 0);
            EXPECT_TRUE(item(step.kind)->isChecked());
            // Chosen again, the checked item stays and changes nothing.
            board->SetTexIndex(own);
            item(step.kind)->trigger();
            EXPECT_TRUE(item(step.kind)->isChecked());
            EXPECT_EQ(board->TexIndex(), own);
            board->SetTexIndex(step.material);
        }
        if (side == 0) {
            EXPECT_EQ(cabinet->GetBocnaDaska(1)->TipDaske(), 0) << "the other side is left alone";
        }
    }
    // The menu as the user sees it, "Bokovi" of the right side open.
    QMenu& menu = PopupOn(cabinet);
    menu.popup(Window().Panel1->mapToGlobal(QPoint(40, 40)));
    QApplication::processEvents();
    EXPECT_TRUE(SaveScreenshot(menu.grab().toImage(), "shipped_popup_side_colours.png"));
    auto* right = menu.findChild<QMenu*>("Desni2");
    right->popup(menu.mapToGlobal(QPoint(menu.width(), 0)));
    QApplication::processEvents();
    EXPECT_TRUE(SaveScreenshot(right->grab().toImage(), "shipped_popup_side_colours_right.png"));
    right->hide();
    menu.hide();
}

TEST_F(ShippedProjectWindow, SideColoursOfACabinetWithoutAFrontOrWithTheSwitchOff)
{
    OnShippedModal([](QWidget* modal) { modal->findChild<QPushButton*>("BitBtn1")->click(); });
    Main().findChild<QAction*>("NoviElement1")->trigger();
    RecalcList.WaitFor();
    TElement* cabinet = Window().Holder()->Elements().back();
    ASSERT_EQ(cabinet->GetBojaFronte(), -1);
    QMenu& menu = PopupOn(cabinet);
    auto* bokovi = menu.findChild<QMenu*>("miBokovi");
    ASSERT_TRUE(bokovi->menuAction()->isVisible());
    EXPECT_FALSE(bokovi->findChild<QAction*>("Bojafronte1")->isVisible());
    EXPECT_FALSE(bokovi->findChild<QAction*>("Bojafronte2")->isVisible());
    // Without a front colour the command stops once the board type is set.
    Tdaska* left = cabinet->GetBocnaDaska(0);
    const int material = left->TexIndex();
    bokovi->findChild<QAction*>("Bojafronte1")->trigger();
    EXPECT_EQ(left->TipDaske(), 1);
    EXPECT_EQ(left->TexIndex(), material);
    EXPECT_FALSE(left->FinheritFront);

    const bool saved = std::exchange(ProgramDefaults.DefProjekt.PromjenaBojeBoka, false);
    PopupOn(cabinet);
    EXPECT_FALSE(bokovi->menuAction()->isVisible());
    ProgramDefaults.DefProjekt.PromjenaBojeBoka = saved;
    // Nothing selected: no element to act on.
    Window().Holder()->Selekcija()->ClearList(nullptr);
    Window().PopupMenu1Popup();
    EXPECT_FALSE(bokovi->menuAction()->isVisible());
}

// The window system's mouse input of the 3D view: events handed to the view's GL
// window, which passes them on to the panel.
class TViewMouse {
public:
    explicit TViewMouse(TForm2& window) : gl_(window.Panel1->GLWindow()) {}
    QWindow* Window() const { return gl_; }
    void Click(QPoint at)
    {
        QTest::mouseMove(gl_, at);
        QTest::mouseClick(gl_, Qt::LeftButton, {}, at);
    }
    // Press, a move every `step` pixels along the way, release.
    void Drag(QPoint from, QPoint to, int step)
    {
        QTest::mousePress(gl_, Qt::LeftButton, {}, from);
        const QPoint way = to - from;
        const int steps = std::max(1, int(std::hypot(way.x(), way.y())) / step);
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(gl_, from + way * i / steps);
        QTest::mouseRelease(gl_, Qt::LeftButton, {}, to);
        QApplication::processEvents();
    }

private:
    QWindow* gl_;
};

// A view point (y from the top) at which the pick finds the cabinet: the middle of its
// front, else the first along the view's rows from the middle outwards.
std::optional<QPoint> FindOnScreen(TscenaGL& scene, TElement* object)
{
    const Vec3f front = scene.WorldToScreen(object->LocalToAbsolute(
        Vec3f{float(object->Sirina()) / 2, float(object->Visina()) / 2, 0} * 0.001f));
    const QPoint middle(int(std::lround(front.x)), scene.Height() - int(std::lround(front.y)));
    // A pick finds objects outside the view too: the point must lie in it.
    if (QRect(0, 0, scene.Width(), scene.Height()).contains(middle) && scene.Select(middle.x(), middle.y()) == object)
        return middle;
    for (int y = scene.Height() / 2, dy = 0; y > 0 && y < scene.Height(); dy = dy > 0 ? -(dy + 16) : -dy + 16, y += dy)
        for (int x = 8; x < scene.Width(); x += 16)
            if (scene.Select(x, y) == object)
                return QPoint(x, y);
    return std::nullopt;
}

TEST_F(ShippedProjectWindow, ACabinetDraggedThroughTheWindowSystemMovesAlongTheFloorAndIsSavedThere)
{
    if (QGuiApplication::platformName() == "offscreen")
        GTEST_SKIP() << "the GL views need a window system";
    Main().resize(1366, 768);
    Main().showMaximized();
    // Placed freely (the placement button of an empty project); lined up, the row
    // keeps every cabinet at its place along the wall.
    Main().findChild<QAction*>("acSlaganje")->trigger();
    ASSERT_EQ(Window().Holder()->Slaganje, 1);
    TElement* cabinet = Place("Donji/Donji 600.E3D", 1500);
    ASSERT_TRUE(cabinet);
    // Inside the room, its back a metre from the wall.
    cabinet->SetZPos(1600);
    TForm2& window = Window();
    window.Holder()->Selekcija()->ClearList(nullptr);
    window.RedrawAll();
    QApplication::processEvents();
    const std::optional<QPoint> seen = FindOnScreen(window.Scene(), cabinet);
    ASSERT_TRUE(seen) << "the cabinet is in view";
    TViewMouse mouse(window);
    ASSERT_TRUE(mouse.Window());
    // A click selects it; a press on its body (not on its arrows, which it now shows)
    // then grabs it, and the camera stays.
    mouse.Click(*seen);
    ASSERT_TRUE(cabinet->Selected());
    const std::optional<QPoint> at = FindOnScreen(window.Scene(), cabinet);
    ASSERT_TRUE(at);
    const Vec3f camera = window.Scene().Camera.CamPosVec();
    const double x0 = cabinet->XPos(), y0 = cabinet->YPos(), z0 = cabinet->ZPos();
    const QPoint to = *at + QPoint(300, 0);
    Vec4f from{}, target{};
    const int h = window.Panel1->height();
    ASSERT_TRUE(window.MouseToPlane(float(at->x()), float(h - at->y()), from));
    ASSERT_TRUE(window.MouseToPlane(float(to.x()), float(h - to.y()), target));
    // Steps of 30 pixels are longer than the 50 mm a drag swallows first.
    mouse.Drag(*at, to, 30);
    const Vec3f still = window.Scene().Camera.CamPosVec();
    EXPECT_TRUE(still.x == camera.x && still.y == camera.y && still.z == camera.z) << "the camera did not move";
    EXPECT_NEAR(cabinet->XPos() - x0, (target.x - from.x) * 1000, 1);
    EXPECT_NEAR(cabinet->ZPos() - z0, (target.z - from.z) * 1000, 1);
    EXPECT_EQ(cabinet->YPos(), y0) << "along the floor";
    ASSERT_GT(std::abs(cabinet->XPos() - x0), 100);
    const Vec3f moved{float(cabinet->XPos()), float(cabinet->YPos()), float(cabinet->ZPos())};

    // The saved project has it where it was dragged.
    const std::string file = (folder / "pomaknut.S3D").string();
    window.Filename = file;
    ASSERT_TRUE(Main().SaveToFile());
    QFile saved(QString::fromStdString(file));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QRegularExpressionMatch position =
        QRegularExpression(R"re(ENAME="Donji 600"[^>]* EXPOX="([^"]+)" EYPOS="([^"]+)" EZPOS="([^"]+)")re")
            .match(QString::fromUtf8(saved.readAll()));
    ASSERT_TRUE(position.hasMatch());
    EXPECT_NEAR(position.captured(1).toDouble(), moved.x, 0.001);
    EXPECT_NEAR(position.captured(2).toDouble(), moved.y, 0.001);
    EXPECT_NEAR(position.captured(3).toDouble(), moved.z, 0.001);
}

TEST_F(ShippedProjectWindow, AGraphicsChangeSetsUpTheNewContextOfTheViewAgain)
{
    if (QGuiApplication::platformName() == "offscreen")
        GTEST_SKIP() << "the GL views need a window system";
    // Two cabinets the camera looks at, one behind the other's side.
    ASSERT_TRUE(Place("Donji/Donji 600.E3D", 1200));
    ASSERT_TRUE(Place("Gornji/Gornji 600.E3D", 1500));
    TForm2& window = Window();
    window.Scene().Camera.DoNulPos();
    QApplication::processEvents();
    const QImage before = window.getBufferBitmap();
    ASSERT_TRUE(SaveScreenshot(before, "shipped_graphics_before.png"));
    TContextBuffer& buffer = window.Panel1->Buffer();
    // Antialiasing as a user changes it: the main window's "Postavke grafike" opens the
    // set-up on the project view's buffer, and its grid's first row takes the choice.
    const auto antialiasingInTheWindow = [&] {
        Main().findChild<QAction*>("PostavkeGrafike1")->trigger();
        TGraphicSetupForm* form = GraphicSetupForm();
        ASSERT_TRUE(form && form->ContextBuffer() == &buffer);
        const auto was = buffer.AntiAliasing();
        for (TPropertyDataBase* row : form->VTS->AllRows())
            if (row->FpropertyName == "Antialias")
                form->VTS->ChooseInList(*row, buffer.AntiAliasing() == aaNone ? aa4x : aaNone);
        form->btnOK->click();
        EXPECT_NE(buffer.AntiAliasing(), was);
    };
    // Each change makes a new context; the depth bits' row is hidden in the window.
    const struct {
        const char* name;
        std::function<void()> change;
    } changes[] = {{"antialiasing", antialiasingInTheWindow},
                   {"depth", [&] { buffer.SetDepthBits(buffer.DepthBits() == 16 ? 24 : 16); }}};
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        c.change();
        QApplication::processEvents();
        ASSERT_TRUE(window.Panel1->GetIsRenderingContextAvailable());
        const QImage after = window.getBufferBitmap();
        ASSERT_EQ(after.size(), before.size());
        EXPECT_TRUE(SaveScreenshot(after, QString("shipped_graphics_after_%1.png").arg(c.name)));
        // Lit by the head light, the hidden faces behind the near ones, as before.
        EXPECT_LT(ChangedPixels(after, before), after.width() * after.height() / 100);
        TContextActivation active(*buffer.Context());
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
        EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    }
}

} // namespace
} // namespace kastro::shipped
