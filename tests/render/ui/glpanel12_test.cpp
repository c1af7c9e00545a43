#include "render/ui/glpanel12.h"

#include <QApplication>
#include <cmath>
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

// The ruler spans the view from its first to its last pixel, also where nothing is
// drawn: a view of height 0.25 m shows 0.25 m, never the depth range or the far plane.
TEST_F(Panel, RulerCornersSpanTheView)
{
    panel.Ruler().RulerEnabled = true;
    const double h = panel.height(), w = panel.width();
    auto camera = [this](Vec3f eye, Vec3f up) {
        Tcamera& c = panel.Kamera();
        c.Enabled = true;
        c.ex = eye.x, c.ey = eye.y, c.ez = eye.z;
        c.cx = c.cy = c.cz = 0;
        c.ux = up.x, c.uy = up.y, c.uz = up.z;
    };
    const Vec4f& lo = panel.Ruler().FMin;
    const Vec4f& hi = panel.Ruler().Fmax;
    const double pixel = 0.25 / h;

    panel.SetWievMode(Ortho);
    panel.SetVelicinaPogleda(0.25f);
    camera({0, 0, 5}, {0, 1, 0});  // front view
    panel.ReDraw();
    EXPECT_NEAR(hi.x - lo.x, 0.25 * w / h, 1.5 * pixel);
    EXPECT_NEAR(lo.y - hi.y, 0.25, 1.5 * pixel);

    camera({0, 5, 0}, {0, 0, -1});  // top view: the vertical bar falls back to z
    panel.ReDraw();
    EXPECT_FLOAT_EQ(lo.y, hi.y);
    EXPECT_NEAR(hi.z - lo.z, 0.25, 1.5 * pixel);
    EXPECT_NEAR(hi.x - lo.x, 0.25 * w / h, 1.5 * pixel);

    // In perspective the corners lie in the plane of the point looked at (4.14 m
    // across from 5 m away with the 45 degree lens), not on the far plane.
    panel.SetWievMode(Perspektiva);
    camera({0, 0, 5}, {0, 1, 0});
    panel.ReDraw();
    EXPECT_NEAR(lo.z, 0, 0.01);
    EXPECT_NEAR(hi.z, 0, 0.01);
    EXPECT_NEAR(lo.y - hi.y, 2 * 5 * std::tan(22.5 * M_PI / 180), 0.1);
}

TEST_F(Panel, NewPixelFormatRecreatesTheContext)
{
    panel.Buffer().SetDepthBits(16);
    EXPECT_NE(panel.Context(), nullptr);
    EXPECT_TRUE(panel.Initialized());
    DrawCentreQuad(panel, -5);
    EXPECT_EQ(panel.GetHit(50, 40), 1002);
}

// A quad at depth 5 over x0..x1, y0..y1 of the view, in colour number n.
void Quad(float x0, float x1, float y0, float y1, int n)
{
    glColor3ub(uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16));
    glBegin(GL_QUADS);
    glVertex3f(x0, y0, -5);
    glVertex3f(x1, y0, -5);
    glVertex3f(x1, y1, -5);
    glVertex3f(x0, y1, -5);
    glEnd();
}

constexpr int kBlue = 255 << 16;

void Flat()
{
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
}

TEST_F(Panel, SnapshotShowsTheFrameNotThePickImage)
{
    // Above the centre only, so that a picture upside down would show.
    panel.OnDraw = [](TGLPanel12& sender) {
        Flat();
        Quad(-1, 1, 0.5f, 1.5f, sender.DrawMode() == Select ? 1002 : kBlue);
    };
    panel.ReDraw();
    EXPECT_EQ(panel.GetHit(50, 20), 1002); // leaves the pick image in the back buffer
    const QImage shown = panel.CreateSnapShotBitmap();
    ASSERT_EQ(shown.size(), QSize(100, 80));
    EXPECT_EQ(shown.pixelColor(50, 20), QColor(0, 0, 255));
    EXPECT_EQ(shown.pixelColor(50, 60), panel.BackgroundColor());
}

TEST_F(Panel, BoxHitNamesEveryObjectInsideOnce)
{
    // In window columns about 11 to 40 and 60 to 88, rows 21 to 59.
    panel.OnDraw = [](TGLPanel12& sender) {
        Flat();
        const bool select = sender.DrawMode() == Select;
        Quad(-2, -0.5f, -1, 1, select ? 101 : kBlue);
        Quad(0.5f, 2, -1, 1, select ? 1002 : kBlue);
    };
    struct Case { const char* name; QRect box; std::vector<int> names; };
    const Case cases[] = {
        {"left object", QRect(15, 30, 10, 10), {101}},
        {"whole panel, background left out", QRect(0, 0, 100, 80), {101, 1002}},
        {"gap between them", QRect(45, 0, 10, 80), {}},
        {"corners swapped, partly outside", QRect(QPoint(90, 70), QPoint(-20, 35)), {101, 1002}},
        {"wholly outside", QRect(200, 200, 5, 5), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> hits{-7};
        EXPECT_EQ(panel.GetBoxHit(c.box, hits), int(c.names.size()));
        EXPECT_EQ(hits, c.names);
        EXPECT_EQ(panel.DrawMode(), Draw);
    }
}

TEST_F(Panel, BoxHitKeepsAtMost4096Names)
{
    // Every pixel in a colour of its own: 8000 names.
    panel.OnDraw = [](TGLPanel12& sender) {
        Flat();
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(0, sender.width(), 0, sender.height(), -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glBegin(GL_POINTS);
        for (int y = 0; y < sender.height(); ++y)
            for (int x = 0; x < sender.width(); ++x) {
                const int n = 200 + y * sender.width() + x;
                glColor3ub(uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16));
                glVertex2f(x + 0.5f, y + 0.5f);
            }
        glEnd();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
    };
    std::vector<int> hits;
    ASSERT_EQ(panel.GetBoxHit(QRect(0, 0, 100, 80), hits), TGLPanel12::kMaxBoxHits);
    EXPECT_EQ(hits.front(), 200);
    EXPECT_EQ(hits.back(), 200 + TGLPanel12::kMaxBoxHits - 1);
}

} // namespace
} // namespace kastro
