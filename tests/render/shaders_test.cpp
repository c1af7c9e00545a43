/*
 * Builds GLSL programs from good and broken source texts in a live OpenGL context and checks what
 * the user is told and which program stays current. The fixture collects every user message in a
 * list, so a test can count the reports of a failed compile. The last test swaps files in a
 * scratch directory to see where the sun shadow's texts come from.
 */
#include "render/shaders.h"
#include "render/usermessage.h"
#include "render_test_support.h"

namespace kastro {
namespace {

constexpr const char* kVertex = "void main() { gl_Position = ftransform(); }";
// The sampler has to feed the output colour: a linker may drop a uniform that has no effect, and
// DifuseTex would then have no location.
constexpr const char* kFragment = "uniform sampler2D DifuseTex;\n"
                                  "void main() { gl_FragColor = texture2D(DifuseTex, vec2(0.5)); }";

class Shaders : public testing::Test {
protected:
    void SetUp() override
    {
        previous_ = SetUserMessageHandler([this](const std::string& text) { messages.push_back(text); });
        w.Context().Activate();
    }
    void TearDown() override
    {
        w.Context().Deactivate();
        // The handler captures this fixture, so it must be replaced before the fixture is
        // destroyed.
        SetUserMessageHandler(previous_);
    }
    test::WindowContext w;
    std::vector<std::string> messages;
    TUserMessageHandler previous_;
};

TEST_F(Shaders, CompileErrorShowsOnceAndSwitchesTheProgramOff)
{
    TshaderProgram p;
    p.SetSources("void main() { this is not glsl }", kFragment);
    p.Use();
    // The second Use must not report the same broken source again, so the count stays at one.
    p.Use();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("Vert contains errors!\n", 0), 0u) << messages[0];
    EXPECT_EQ(p.ShaderProgram(), 0u);
    // Starts at -1 so that the 0 expected below can only come from OpenGL.
    GLint current = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(current, 0);

    p.SetSources(kVertex, "void main() { broken }");
    p.Reset();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].rfind("Frag contains errors!\n", 0), 0u);

    p.SetSources(kVertex, kFragment);
    p.Reset();
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_NE(p.ShaderProgram(), 0u);
}

TEST_F(Shaders, SamplersSetTheirUseFlags)
{
    TshaderProgram p;
    p.SetSources(kVertex, kFragment);
    p.Use();
    ASSERT_NE(p.ShaderProgram(), 0u);
    p.SetDifuseTex(1);
    EXPECT_TRUE(p.UsesDifuseTex());
    p.SetDifuseTex(-1);
    EXPECT_FALSE(p.UsesDifuseTex()) << "a negative unit counts as no sampler";
    // Unit 0 is a valid unit, so only the missing uniform can keep this flag off.
    p.SetBumpTex(0);
    EXPECT_FALSE(p.UsesBumpTex()) << "the program declares no BumpTex";
    p.Disable();
}

TEST_F(Shaders, SunShadowFallsBackToBuiltInTextsAndCompiles)
{
    const auto dir = std::filesystem::temp_directory_path() / ("kastro_sh_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // InitSunShadow looks for it.
    std::ofstream(dir / "SShadow.vert") << kVertex;
    Tshaders list;
    list.InitSunShadow(dir.string()); // only one of the two files: built-in texts
    EXPECT_TRUE(list.SunShadow()->VertexFile().empty());
    list.SunShadow()->Use();
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_NE(list.SunShadow()->ShaderProgram(), 0u);

    std::ofstream(dir / "SShadow.frag") << kFragment;
    list.InitSunShadow(dir.string());
    EXPECT_EQ(list.SunShadow()->VertexFile(), (dir / "SShadow.vert").string());
    list.SunShadow()->Disable();
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace kastro
