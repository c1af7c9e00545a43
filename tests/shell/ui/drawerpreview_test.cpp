// The drawer wizard's preview panels, drawn by the shell's preview view: the welcome
// and the finished page show the drawer turning, also after the finished drawer was
// built anew.
#include "constructionservices_support.h"
#include "construction/carcass/carcass_test_support.h"
#include "construction/carcass/carcassbuilder.h"
#include "construction/construction_test_support.h"
#include "construction/ui/ladicaform.h"
#include "model/innerbox.h"
#include "render/ui/glpanel12.h"
#include "uitest.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace kastro {
namespace {

class DrawerPreview : public carcasstest::CarcassState {
protected:
    DrawerPreview()
    {
        carcass.reset(CreateCarcass(2, 0));
        RecalcList.WaitFor();
        carcasstest::SelectOpening(*carcass);
    }
    ~DrawerPreview() override
    {
        carcass.reset();
        RecalcList.WaitFor();
        MinMaxObj = {};
    }
    // Lets the wizard's timer draw, recalculating the drawers it made as the program's
    // event loop does, until done holds; false when it still does not after 20 s.
    static bool RunUntil(const std::function<bool()>& done)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > 20000)
                return false;
            RecalcList.WaitFor();
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }
    // The pixels of the panel's picture that are not its white background.
    static int DrawnPixels(const QImage& picture)
    {
        int drawn = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                drawn += picture.pixelColor(x, y) != Qt::white;
        return drawn;
    }

    uitest::ConstructionServices services;
    std::unique_ptr<TElement> carcass;
};

TEST_F(DrawerPreview, BothPagesShowTheTurningDrawer)
{
    // Qt's offscreen platform keeps a panel's GL window at the size it was made with;
    // ctest runs this test once more on the X server as "shell_ui_gl_panels".
    if (QGuiApplication::platformName() == "offscreen")
        GTEST_SKIP() << "the GL panels need a window system";
    TLadicaForm form;
    form.Prepare(carcass.get());
    form.resize(640, 480);
    form.show();
    for (const auto& [step, name] : {std::pair{10, "GLPanel1"}, std::pair{9, "GLPanel2"}}) {
        form.ShowStep(step);
        auto* panel = form.findChild<TGLPanel12*>(name);
        ASSERT_NE(panel, nullptr) << name;
        if (!panel->Initialized())
            GTEST_SKIP() << "no OpenGL context here";
        QImage first;
        ASSERT_TRUE(RunUntil([&] {
            first = panel->CreateSnapShotBitmap();
            return DrawnPixels(first) > first.width() * first.height() / 100;
        })) << name << " shows no drawer";
        const int frames = panel->FramesDrawn();
        ASSERT_TRUE(RunUntil([&] { return panel->FramesDrawn() >= frames + 5; }));
        const QImage later = panel->CreateSnapShotBitmap();
        EXPECT_NE(first, later) << name << " turns";
        EXPECT_TRUE(SaveScreenshot(later, QString("drawer_preview_%1.png").arg(name)));
        EXPECT_TRUE(SaveScreenshot(form, QString("drawer_wizard_%1.png").arg(name)));
    }
    // Going back frees the finished drawer; the view shown again draws the new one.
    form.Natrag->click();
    form.ShowStep(9);
    auto* panel = form.findChild<TGLPanel12*>("GLPanel2");
    EXPECT_TRUE(RunUntil([&] { return DrawnPixels(panel->CreateSnapShotBitmap()) > 0; }));
}

} // namespace
} // namespace kastro
