/*
 * Runs a TOPanel inside a real, shown window and checks what it reports and what it draws. Each
 * test builds a PanelInWindow, fetches the panel by its object name and, where it listens, sets
 * lambdas as the panel's handlers, so the results land in locals of the test. The last test joins
 * the panel to a TbaseRender through PanelView, takes a snapshot with a drawing handler in place
 * and reads pixels at points that the renderer itself projects. The two tests that depend on
 * OpenGL skip themselves when the panel has no rendering context.
 */
#include "shell/ui/opanel.h"

#include "model/daska.h"
#include "model/element.h"
#include "render/camera.h"
#include "render/contextbuffer.h"
#include "render/glcontext.h"
#include "render/renderer.h"
#include "support/boarddrawing.h"
#include "support/kitchen.h"
#include "support/modalwindows.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace kastro {
namespace {

struct PanelInWindow {
    PanelInWindow()
    {
        // The window is the panel's parent and deletes it, so the pointer kept here owns nothing.
        panel = new TOPanel(&window);
        panel->setObjectName("OPanel1");
        panel->setGeometry(0, 0, 160, 120);
        // The window gets the panel's size, so the panel fills it. The 160 x 120 returns in the
        // size checks and the pixel arithmetic further down.
        window.resize(160, 120);
        window.show();
        // focus goes only to widgets of the active window
        (void)QTest::qWaitForWindowExposed(&window);
        (void)kastro::test::TakeKeyboard(window);
        QApplication::processEvents();
    }
    TOPanel& Found() { return *window.findChild<TOPanel*>("OPanel1"); }
    QWidget window;
    TOPanel* panel;
};

TEST(OPanel, DrawsOnlyWhenVisibleWithAHandler)
{
    PanelInWindow w;
    TOPanel& panel = w.Found();
    panel.ReDraw();  // no handler: nothing happens
    int draws = 0;
    panel.OnDraw = [&](TOPanel& sender) {
        EXPECT_EQ(&sender, &panel);
        ++draws;
    };
    panel.ReDraw();
    EXPECT_EQ(draws, 1);
    // The handler stays set, so the count that remains at 1 comes from the hidden state alone.
    panel.hide();
    panel.ReDraw();
    EXPECT_EQ(draws, 1);
}

TEST(OPanel, SnapshotHasThePanelsSize)
{
    PanelInWindow w;
    // No OnDraw is set here: the size and format must be right even when nobody draws.
    const QImage shot = w.Found().CreateSnapShotBitmap();
    EXPECT_EQ(shot.size(), QSize(160, 120));
    EXPECT_EQ(shot.format(), QImage::Format_RGB888);
}

TEST(OPanel, ClickTakesFocusAndArrowKeysReachTheOwner)
{
    PanelInWindow w;
    QLineEdit* other = new QLineEdit(&w.window);
    other->setGeometry(0, 0, 10, 10);
    other->show();
    // The line edit takes the focus first, so a focused panel afterwards is the work of the click.
    // It covers only the 10 x 10 corner, clear of the click at (80, 60).
    other->setFocus();
    TOPanel& panel = w.Found();
    std::vector<int> keys;
    panel.OnKeyDown = [&](TOPanel&, QKeyEvent& e) { keys.push_back(e.key()); };
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(80, 60));
    EXPECT_TRUE(panel.hasFocus());
    for (int key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
        QTest::keyClick(&panel, Qt::Key(key));
    EXPECT_EQ(keys, (std::vector<int>{Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}));
}

TEST(OPanel, MouseEnterAndLeaveAreReported)
{
    PanelInWindow w;
    TOPanel& panel = w.Found();
    std::string seen;
    panel.OnMouseEnter = [&](TOPanel&) { seen += "enter "; };
    panel.OnMouseLeave = [&](TOPanel&) { seen += "leave"; };
    // The events are sent by hand, so the result does not depend on where the real pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&panel, &enter);
    EXPECT_TRUE(panel.MouseInControl());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&panel, &leave);
    EXPECT_FALSE(panel.MouseInControl());
    EXPECT_EQ(seen, "enter leave");
}

TEST(OPanel, NewPixelFormatRecreatesTheContext)
{
    PanelInWindow w;
    TOPanel& panel = w.Found();
    if (!panel.GetIsRenderingContextAvailable())
        GTEST_SKIP() << "no OpenGL context on this display";
    struct ResizeCounter : QObject {
        bool eventFilter(QObject*, QEvent* e) override
        {
            count += e->type() == QEvent::Resize;
            // False lets the event go on to the panel, so counting does not change how it handles
            // the resize.
            return false;
        }
        int count = 0;
    } resizes;
    panel.installEventFilter(&resizes);
    // Picks a depth that differs from the current one, 16 to 24 or anything else to 16, so that
    // the setter has a real change to act on.
    panel.Buffer().SetDepthBits(panel.Buffer().DepthBits() == 16 ? 24 : 16);
    EXPECT_TRUE(panel.GetIsRenderingContextAvailable());
    EXPECT_EQ(resizes.count, 2) << "the height is nudged down and back";
    EXPECT_EQ(panel.height(), 120);
}

class PanelView : public IGLPanel {
public:
    explicit PanelView(TOPanel& panel) : panel_(panel) {}
    // The context is asked for on each call and not kept, because the buffer can replace it when
    // its pixel format changes.
    void AktivirajGl() override { panel_.Buffer().Context()->Activate(); }
    void DeAktivirajGl() override { panel_.Buffer().Context()->Deactivate(); }
    int PanelWidth() const override { return panel_.width(); }
    int PanelHeight() const override { return panel_.height(); }

private:
    TOPanel& panel_;
};

TEST(OPanel, KitchenCabinetShowsItsFrontColour)
{
    PanelInWindow w;
    TOPanel& panel = w.Found();
    if (!panel.GetIsRenderingContextAvailable())
        GTEST_SKIP() << "no OpenGL context on this display";
    // fronts (material 1) in red, everything else grey
    testdrawing::ColourCatalogue catalogue(
        [](int index) { return index == 1 ? Vec3f{1, 0, 0} : Vec3f{0.6f, 0.6f, 0.6f}; });
    // The catalogue is a local object handed over by address, so the global pointer is cleared at
    // the end of the test before the object goes.
    SetMaterialCatalogue(&catalogue);
    auto kitchen = testkitchen::MakeKitchen(1);
    TElement& cabinet = *kitchen->ElmList().GetElement(0);
    for (int i = 0; i < cabinet.ChildDaska().Count(); ++i)
        if (cabinet.ChildDaska().GetDaska(i)->TipDaske() == 1)
            cabinet.ChildDaska().GetDaska(i)->SetTexIndex(1);

    PanelView view(panel);
    TbaseRender renderer(&view);
    TGLCamera camera;
    TdummyCube target;
    // a short focal length: the cabinet takes a small part of the 160 x 120 view
    camera.SetFocalLength(20);
    // Camera and target share x and y, so the view runs straight along the z axis from 2.5 m away
    // and the fronts are not slanted.
    camera.Position().SetVektor({0.3f, 0.45f, 2.5f});
    target.Position().SetVektor({0.3f, 0.45f, 0});
    camera.SetTargetObject(&target);
    camera.Up().SetDirectVector({0, 1, 0, 0});
    camera.TransformationChanged();
    renderer.Camera = &camera;
    renderer.FillingSet = fmFill;
    renderer.GlobalLight = {1, 1, 1, 1};
    renderer.ManualRender = [&](TbaseRender& r) { kitchen->Redraw(&r); };
    panel.OnDraw = [&](TOPanel& p) {
        // The guard spans the whole handler, since glClear, the rendering and the buffer swap need
        // the panel's context to be current.
        TContextActivation active(*p.Buffer().Context());
        renderer.FViewPort = {0, 0, p.width(), p.height()};
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        renderer.Render();
        p.SwapBuffers();
    };
    const QImage shot = panel.CreateSnapShotBitmap();
    // a widget grab does not see the native GL window: the snapshot is the picture
    EXPECT_TRUE(SaveScreenshot(shot, "opanel_kitchen.png"));

    // The left door's middle (cabinet at y 100, door 298 x 560 at x 1) shows the
    // front's colour where the camera puts it; 0.3 m right of the cabinet is background.
    auto pixelAt = [&](Vec3f world) {
        // Screen y counts from the bottom and image rows from the top, hence 119 - y: y 0 is read
        // from row 119 and y 119 from row 0.
        const Vec3f s = renderer.WorldToScreen(world);
        EXPECT_TRUE(s.x >= 0 && s.x < 160 && s.y >= 0 && s.y < 120) << s.x << ", " << s.y;
        return shot.pixelColor(int(s.x), 119 - int(s.y));
    };
    // In metres: x is 1 + 298 / 2 = 150 mm and y is 100 + 560 / 2 = 380 mm.
    const Vec3f doorMiddle{0.150f, 0.380f, 0.018f};
    const Vec3f beside{0.9f, 0.380f, 0};
    EXPECT_LT(std::abs(renderer.WorldToScreen(doorMiddle).x - renderer.WorldToScreen(beside).x), 60)
        << "both points lie well inside the view";
    const QColor front = pixelAt(doorMiddle);
    // The 0.6 grey of the other boards is 153 of 255, so it could pass the test for red. The limit
    // on green is what tells the front from a grey board.
    EXPECT_GT(front.red(), 150);
    EXPECT_LT(front.green(), 60);
    const QColor background = pixelAt(beside);
    EXPECT_LT(background.red(), 30);
    EXPECT_LT(background.green(), 30);
    SetMaterialCatalogue(nullptr);
}

} // namespace
} // namespace kastro
