/*
 * Checks the drawing helpers by rendering into a small window and reading single pixels and state
 * values back. The arrow and gizmo tests share one projection that maps metres along X to pixel
 * columns, so a column number tells which part of the shape was hit. The display switches and the
 * settings pointer are globals that outlive a test, so the test that changes them ends with both
 * drawing switches on and no settings.
 */
#include "foundation/settings.h"
#include "render/glhelpers.h"
#include "render_test_support.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace kastro {
namespace {

struct HelperRgb {
    int r, g, b;
    bool operator==(const HelperRgb&) const = default;
};

HelperRgb PixelAt(int x, int y)
{
    // A single row of three bytes gets no padding, so the default pack alignment of 4 cannot
    // overrun the array.
    GLubyte p[3] = {};
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2]};
}

// The first value of a state (polygon mode answers two).
GLint Integer(GLenum what)
{
    GLint values[4] = {};
    glGetIntegerv(what, values);
    return values[0];
}

// A thin band around the X axis from 0 to 0.64 m, one pixel per centimetre.
void LookAlongX()
{
    glViewport(0, 0, 64, 64);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The height is 2 cm over 64 rows, so the centre of row 32 lies about 0.16 mm above the axis
    // and still meets a thin shaft.
    glOrtho(0, 0.64, -0.01, 0.01, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Lighting and dithering would alter the colours, which the tests compare exactly.
    glDisable(GL_LIGHTING);
    glDisable(GL_DITHER);
}

TEST(GlHelpers, AxisArrowsPickAsTheirAxisNumbers)
{
    test::WindowContext window;
    TContextActivation active(window.Context());
    LookAlongX();
    DrawAxisArrows(true, true);
    // Picking codes the axis number as a colour: the low byte in red, the next byte in green.
    const HelperRgb axisX{kPickAxisX & 255, kPickAxisX >> 8 & 255, 0};
    EXPECT_EQ(PixelAt(20, 32), axisX);  // the shaft
    EXPECT_EQ(PixelAt(50, 32), axisX);  // the cone
    EXPECT_EQ(PixelAt(60, 32), (HelperRgb{255, 255, 255}));
    EXPECT_EQ(Integer(GL_DEPTH_FUNC), GL_LEQUAL);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));

    // The small arrows end before 0.22 m.
    LookAlongX();
    DrawAxisArrows(false, false);
    EXPECT_EQ(PixelAt(10, 32), (HelperRgb{237, 28, 36}));
    EXPECT_EQ(PixelAt(30, 32), (HelperRgb{255, 255, 255}));
}

TEST(GlHelpers, DisplaySwitchesSetTheDrawingState)
{
    test::WindowContext window;
    TContextActivation active(window.Context());
    DrawFilled = false;
    SetTextureMode();
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_EQ(Integer(GL_POLYGON_MODE), GL_LINE);
    DrawAxisArrows(false, false); // drawn filled, the wireframe comes back
    EXPECT_EQ(Integer(GL_POLYGON_MODE), GL_LINE);
    // Texturing was off before the arrows and is on after them, so unlike the polygon mode it is
    // not put back.
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));

    DrawFilled = true;
    DrawTextures = false;
    SetTextureMode();
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(Integer(GL_POLYGON_MODE), GL_FILL);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    DrawTextures = true;
    SetTextureMode();
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));

    WConfig = std::make_unique<TKastroSettings>("Kastro.ini", "/nonexistent/");
    WConfig->AAline = true;
    WConfig->AAPoly = false;
    WConfig->AAPersp = true;
    SetLineSmoothing();
    EXPECT_TRUE(glIsEnabled(GL_LINE_SMOOTH));
    EXPECT_EQ(Integer(GL_LINE_SMOOTH_HINT), GL_NICEST);
    EXPECT_FALSE(glIsEnabled(GL_POLYGON_SMOOTH));
    EXPECT_EQ(Integer(GL_PERSPECTIVE_CORRECTION_HINT), GL_NICEST);
    // Without settings the call must still work, and it switches smoothing off.
    WConfig.reset();
    SetLineSmoothing();
    EXPECT_FALSE(glIsEnabled(GL_LINE_SMOOTH));
}

TEST(GlHelpers, GizmoArmsPickAsTheirAxes)
{
    test::WindowContext window;
    TContextActivation active(window.Context());
    LookAlongX();
    DrawAxisGizmoAt({0.1f, 0, 0}, true, 0.3f);
    // Column 25 lies at 0.255 m, past the gizmo's start at 0.1 m; column 5 lies at 0.055 m, before
    // it.
    EXPECT_EQ(PixelAt(25, 56), (HelperRgb{kPickAxisX & 255, kPickAxisX >> 8 & 255, 0})); // the strip beside the arm
    EXPECT_EQ(PixelAt(5, 56), (HelperRgb{255, 255, 255}));
}

TEST(GlHelpers, WireBoxOutlinesTheElement)
{
    test::WindowContext window;
    TContextActivation active(window.Context());
    glViewport(0, 0, 64, 64);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-0.1, 0.54, -0.1, 0.54, -1, 1); // one pixel per centimetre
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Taken as millimetres, 400 by 300 spans columns 10 to 50 and rows 10 to 40, because the view
    // begins 10 cm before the origin.
    DrawElementWireBox(400, 300, 0);
    EXPECT_GT(PixelAt(30, 10).g, 100);  // the bottom edge at y 0
    EXPECT_EQ(PixelAt(30, 25), (HelperRgb{0, 0, 0})); // inside the box
    EXPECT_FALSE(glIsEnabled(GL_LINE_SMOOTH)); // state restored
}

} // namespace
} // namespace kastro
