#include "render/glstatecache.h"
#include "foundation/log.h"
#include "render/glcontext.h"
#include "render/texturefont.h"
#include "render_test_support.h"

namespace kastro {
namespace {

class StateCache : public testing::Test {
protected:
    void SetUp() override { w.Context().Activate(); }
    void TearDown() override { w.Context().Deactivate(); }
    test::WindowContext w;
    TGLStateCache cache;
};

TEST_F(StateCache, SwitchesReachOpenGL)
{
    cache.Enable(stBlend);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(cache.IsEnabled(stBlend));
    glDisable(GL_BLEND); // behind the cache's back: enabling again still reaches OpenGL
    cache.Enable(stBlend);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));

    // Switching colour material off restores the zero front-and-back material.
    glMaterialf(GL_FRONT, GL_SHININESS, 50);
    cache.Disable(stColorMaterial);
    float diffuse[4] = {1, 1, 1, 1}, shininess = -1;
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    glGetMaterialfv(GL_BACK, GL_SHININESS, &shininess);
    EXPECT_FLOAT_EQ(diffuse[0], 0);
    EXPECT_FLOAT_EQ(shininess, 0);

    cache.SetActivetexture(2);
    cache.DisableAllTexture(GL_TEXTURE_2D);
    GLint unit = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    EXPECT_EQ(unit, GL_TEXTURE0 + 5);
    EXPECT_EQ(cache.Activetexture(), 2);

    cache.PushState();
    cache.SetFrontFace(fwClockWise);
    cache.PopState();
    GLint face = 0;
    glGetIntegerv(GL_FRONT_FACE, &face);
    EXPECT_EQ(face, GL_CCW);
}

TEST_F(StateCache, MaterialColoursFollowTheLightSwitch)
{
    const Vec4f red{1, 0, 0, 1};
    cache.UseLight = false;
    cache.SetGLMaterialColors({}, {}, red, {}, 10);
    EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
    float colour[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[0], 1);

    cache.UseLight = true;
    cache.SetGLMaterialColors({}, {}, {0, 1, 0, 1}, {}, 10);
    EXPECT_FALSE(glIsEnabled(GL_COLOR_MATERIAL));
    float diffuse[4] = {};
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    EXPECT_FLOAT_EQ(diffuse[1], 1);
}

// A renderer that drew with two texture units may leave the second active: the text
// still takes unit 0, and the second unit is not left texturing with the font.
TEST_F(StateCache, TextTexturesUnitZeroWhicheverUnitWasActive)
{
    ASSERT_TRUE(CurrentGL().ActiveTexture);
    TTextureFont font(std::string(KASTRO_DATA_DIR) + "/System/eurofont.tga");
    CurrentGL().ActiveTexture(GL_TEXTURE1);
    font.PrepareToDraw(false);
    ASSERT_NE(font.Handle(), 0u) << "the shipped font picture";
    GLint active = 0, bound = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(active, GL_TEXTURE0);
    EXPECT_EQ(GLuint(bound), font.Handle());
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    CurrentGL().ActiveTexture(GL_TEXTURE1);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << "the second unit stays off";
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_NE(GLuint(bound), font.Handle());
    CurrentGL().ActiveTexture(GL_TEXTURE0);
    glDisable(GL_TEXTURE_2D);
}

TEST(TextureFont, AlignmentAndGlyphRanges)
{
    TTextureFont font("");
    font.Xs = 0.1f;
    font.Allign = TFontAlignment::Right;
    EXPECT_FLOAT_EQ(font.GetXpos(4, 1), 0.6f) << "right alignment ends the text at x";
    font.Allign = TFontAlignment::Center;
    EXPECT_FLOAT_EQ(font.GetXpos(4, 1), 0.8f);

    // Without ranges the grid starts at code 32; "5" lands in column 1, and its row
    // (5) wraps onto row 1 of a 4 x 4 picture, as a grid starting at "0" would have it.
    float tx = 0, ty = 0;
    font.SetTYTX('5', tx, ty);
    EXPECT_FLOAT_EQ(tx, 0.25f);
    EXPECT_FLOAT_EQ(ty + 1, 0.75f);
    // A range that maps "A".."F" onto cells from 10 on.
    font.AddAscii('A', 'F', 'A' - 10);
    font.SetTYTX('B', tx, ty);
    EXPECT_FLOAT_EQ(tx, 0.75f); // cell 11: column 3
    EXPECT_FLOAT_EQ(ty, 0.5f);  // row 2
}

// Every view makes its own font from the same picture: a missing picture is one
// warning per file in the log, however many fonts ask for it, and no message box.
TEST(TextureFont, AMissingPictureIsLoggedOncePerFile)
{
    const std::string first = "/nonexistent/kastro/System/eurofont.tga";
    const std::string second = "/nonexistent/kastro/System/font16x16n.tga";
    const int before = LogSession::Instance().Count(LogLevel::Warning);
    for (const std::string& file : {first, first, second, first}) {
        TTextureFont font(file);
        font.Prepare();
        EXPECT_EQ(font.Handle(), 0u);
        EXPECT_FALSE(font.Changed);
    }
    EXPECT_EQ(LogSession::Instance().Count(LogLevel::Warning) - before, 2);
}

} // namespace
} // namespace kastro
