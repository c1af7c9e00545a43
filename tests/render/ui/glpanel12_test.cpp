#include "render/ui/glpanel12.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace kastro {
namespace {

class Panel : public testing::Test {
protected:
    void SetUp() override
    {
        panel.resize(100, 80);
        panel.Kamera().Enabled = false;
        panel.show();
        QApplication::processEvents();
    }
    TGLPanel12 panel;
};

// A quad over the panel's centre at the given depth, in pick colour 1002 when selecting.
void DrawCentreQuad(TGLPanel12& p, float z)
{
    p.OnDraw = [z](TGLPanel12& sender) {
        glDisable(GL_CULL_FACE);
        glDisable(GL_LIGHTING);
        glEnable(GL_DEPTH_TEST);
        if (sender.DrawMode() == Select)
            glColor3ub(234, 3, 0);
        else
            glColor3f(0, 0, 1);
        glBegin(GL_QUADS);
        glVertex3f(-1, -1, z);
        glVertex3f(1, -1, z);
        glVertex3f(1, 1, z);
        glVertex3f(-1, 1, z);
        glEnd();
    };
}

TEST_F(Panel, RedrawsAndPicksTheOwnersDrawing)
{
    ASSERT_TRUE(panel.Initialized());
    DrawCentreQuad(panel, -5);
    const int frames = panel.FramesDrawn();
    panel.ReDraw();
    EXPECT_EQ(panel.FramesDrawn(), frames + 1);

    EXPECT_EQ(panel.GetHit(50, 40), 1002);
    EXPECT_EQ(panel.FramesDrawn(), frames + 1) << "a pick pass is no frame";
    EXPECT_EQ(panel.DrawMode(), Draw);
    const int background = panel.GetHit(2, 2);
    EXPECT_NE(background, 1002);

    // The depth buffer of the last frame gives the world point under a window point.
    panel.ReDraw();
    double x = 50, y = 40, z = 0;
    ASSERT_TRUE(panel.GetFullXYZ(x, y, z));
    EXPECT_NEAR(z, -5, 0.05);
    EXPECT_NEAR(x, 0, 0.1);
    // Window points outside the panel are clamped first.
    double ox = -30, oy = 500, oz = 0;
    EXPECT_TRUE(panel.GetFullXYZ(ox, oy, oz));
}

TEST_F(Panel, SettingsIgnoreInvalidValues)
{
    panel.SetFov(0);
    panel.SetDepth(-1);
    EXPECT_EQ(panel.Fov(), 45);
    EXPECT_EQ(panel.Depth(), 50);
}

TEST_F(Panel, RulerOverlayDrawsOverTheFrame)
{
    DrawCentreQuad(panel, -5);
    panel.Ruler().RulerEnabled = true;
    panel.Ruler().SetRulerHeight(0.2f);
    panel.ReDraw();
    EXPECT_GT(panel.Ruler().StepMM(), 0);
    EXPECT_LT(panel.Ruler().FMin.x, panel.Ruler().Fmax.x);
}

TEST_F(Panel, NewPixelFormatRecreatesTheContext)
{
    panel.Buffer().SetDepthBits(16);
    EXPECT_NE(panel.Context(), nullptr);
    EXPECT_TRUE(panel.Initialized());
    DrawCentreQuad(panel, -5);
    EXPECT_EQ(panel.GetHit(50, 40), 1002);
}

} // namespace
} // namespace kastro
