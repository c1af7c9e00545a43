// The shipped program's project window as a user meets it: the context menu's side
// colours of a library cabinet, a drag of a cabinet through the window system's
// events, and the scene set up again after a graphics change.

#include "shippedprogram.h"

#include "foundation/defaultdata.h"
#include "model/daska.h"
#include "model/potrosni.h"
#include "model/selection.h"
#include "shell/ui/form1.h"
#include "shell/ui/form2.h"
#include "shell/ui/opanel.h"
#include "render/contextbuffer.h"
#include "render/glcontext.h"
#include "support/screenshot.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <functional>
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
    TForm1& Main() { return *routine->MainWindow(); }
    TForm2& Window() { return *Main().ProjectWindow(); }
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
        if (side == 0)
            EXPECT_EQ(cabinet->GetBocnaDaska(1)->TipDaske(), 0) << "the other side is left alone";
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
    // What "Postavke grafike" sets on the view's buffer: each makes a new context.
    const struct {
        const char* name;
        std::function<void()> change;
    } changes[] = {{"antialiasing", [&] { buffer.SetAntiAliasing(buffer.AntiAliasing() == aaNone ? aa4x : aaNone); }},
                   {"depth", [&] { buffer.SetDepthBits(buffer.DepthBits() == 16 ? 24 : 16); }}};
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        const TGLMyQtContext* old = buffer.Context();
        c.change();
        QApplication::processEvents();
        ASSERT_TRUE(window.Panel1->GetIsRenderingContextAvailable());
        EXPECT_NE(buffer.Context(), old) << "a new context";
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
