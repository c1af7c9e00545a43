/*
 * Draws the ruler in the context of a small window and checks the tick step and range it works
 * out. The tests set the visible corners, call Draw and then read the results, since a changed
 * view takes effect only in the next Draw.
 */
#include "render/ruler.h"
#include "render_test_support.h"

namespace kastro {
namespace {

class Ruler : public testing::Test {
protected:
    // Drawing issues GL calls, so the context stays current for the whole test.
    void SetUp() override { w.Context().Activate(); }
    void TearDown() override { w.Context().Deactivate(); }
    test::WindowContext w;
    float aspect = 1;
    // The aspect is read through the callback, so a test can change it between draws. It is
    // declared before the ruler and so outlives it.
    TRuler ruler{[this] { return aspect; }};
};

TEST_F(Ruler, StepFollowsTheVisibleSpan)
{
    ruler.RulerEnabled = true;
    ruler.VerticalR().SetVisible(false);
    struct Case { float width; float step; };
    for (const Case c : {Case{0.5f, 0.001f}, Case{1.5f, 0.01f}, Case{5, 0.1f}, Case{20, 1.0f}}) {
        SCOPED_TRACE(c.width);
        ruler.FMin = {-c.width / 2, -1, 0, 1};
        ruler.Fmax = {c.width / 2, 1, 0, 1};
        ruler.Draw({});
        EXPECT_FLOAT_EQ(ruler.StepMM(), c.step);
    }

    // The vertical bar multiplies its span by the aspect ratio, so an undistorted view agrees.
    aspect = 2;
    ruler.VerticalR().SetVisible(true);
    ruler.FMin = {-1.0f, -0.25f, 0, 1};
    ruler.Fmax = {1.0f, 0.25f, 0, 1};
    ruler.Draw({});
    // The spans, 0.5 * 2 = 1 and 2, differ but fall in the same step.
    EXPECT_FLOAT_EQ(ruler.VerticalR().StepMark, ruler.HoriznotalR().StepMark);

    // A view with no extent along x measures along z.
    ruler.FMin = {0.3f, -1, -1, 1};
    ruler.Fmax = {0.3f, 1, 9, 1};
    ruler.Draw({});
    // The z span from -1 to 9 is 10.
    EXPECT_FLOAT_EQ(ruler.HoriznotalR().StepMark, 0.1f);

    // Decreasing coordinates flip the range so that ticks still run across the band.
    ruler.FMin = {1, -1, 0, 1};
    ruler.Fmax = {-1, 1, 0, 1};
    ruler.Draw({});
    EXPECT_LT(ruler.HoriznotalR().Fmin, ruler.HoriznotalR().Fmax);
}

TEST_F(Ruler, DisabledRulerDrawsNothingAndKeepsTheMouse)
{
    ruler.Draw({1, 2, 3, 1});
    // A disabled ruler returns before it stores the mouse position.
    EXPECT_FLOAT_EQ(ruler.MouseCord().x, 0);
    ruler.RulerEnabled = true;
    ruler.Draw({1, 2, 3, 1});
    EXPECT_FLOAT_EQ(ruler.MouseCord().x, 1);
}

TEST_F(Ruler, SettingsKeepTheirRules)
{
    ruler.SetRulerHeight(0.1f);
    EXPECT_FLOAT_EQ(ruler.RulerHeight(), 0.1f);
    EXPECT_FALSE(ruler.Changed) << "both bars already were 0.1 high";
    ruler.SetRulerHeight(0.05f);
    EXPECT_TRUE(ruler.Changed);
    EXPECT_FLOAT_EQ(ruler.HoriznotalR().Height(), 0.05f);

    ruler.SetGridEvery(0);
    // Values below 1 become 1.
    EXPECT_EQ(ruler.GridEvery(), 1);
    ruler.SetGridEvery(-3);
    EXPECT_EQ(ruler.GridEvery(), 1);

    ruler.SetFontEnabled(true);
    EXPECT_FALSE(ruler.FontEnabled()) << "no font picture";
    ruler.SetFontBitmap("/nonexistent/font.tga");
    ruler.SetFontEnabled(true);
    // A font file that fails to load leaves the font off.
    EXPECT_FALSE(ruler.FontEnabled());
}

} // namespace
} // namespace kastro
