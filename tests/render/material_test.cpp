/*
 * Checks materials and their textures, from picture files on disk to the pixels and OpenGL state
 * they lead to. The fixture gives the picture tests a temporary directory, and most of them draw a
 * coloured square that the texture multiplies. Setting a name or a parameter is followed by a
 * drawn frame before the texture is examined, because drawing is what brings the change to OpenGL.
 * Storing and copying a material is tested without any context.
 */
#include "scene_test_support.h"

#include <QImage>

namespace kastro {
namespace {

using test::Scene;
using Rgb = std::array<int, 3>;

// Writes a 4 x 4 picture of one colour in the given format and returns its path.
std::string WritePicture(const std::filesystem::path& dir, const char* name, QRgb colour)
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(colour);
    const std::string path = (dir / name).string();
    // With no format given, Qt picks it from the file suffix. Quality 100 keeps the JPEG loss
    // small enough for the colour checks.
    image.save(QString::fromStdString(path), nullptr, 100);
    return path;
}

class Materials : public testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The process id keeps test processes running at the same time out of each other's directory,
    // which TearDown deletes as a whole.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kastro_mat_" + std::to_string(::getpid()));
};

TEST_F(Materials, PicturesBecomeMipmappedTextures)
{
    // A green picture on a white square: the texture modulates the material colour.
    std::vector<std::string> files = {WritePicture(dir, "a.bmp", qRgb(0, 255, 0)),
                                      WritePicture(dir, "a.png", qRgb(0, 255, 0)),
                                      WritePicture(dir, "a.jpg", qRgb(0, 255, 0))};
    {
        // 32-bit TGA with an identification field, written by hand.
        std::vector<uint8_t> tga(18, 0);
        // The first byte gives the length of the identification field, 2 for the letters added
        // below. The pixels therefore start at byte 20, not right after the 18 byte header, and a
        // reader that ignores the field gets shifted colours.
        tga[0] = 2, tga[2] = 2, tga[12] = 4, tga[14] = 4, tga[16] = 32;
        tga.insert(tga.end(), {'i', 'd'});
        for (int i = 0; i < 16; ++i)
            tga.insert(tga.end(), {0, 255, 0, 255}); // blue, green, red, alpha
        files.push_back((dir / "a.tga").string());
        std::ofstream(files.back(), std::ios::binary).write(reinterpret_cast<const char*>(tga.data()), tga.size());
    }
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        Scene scene;
        test::Square* square = scene.AddSquare({1, 1, 1, 1}, {});
        square->material.Texture().SetTextureName(file);
        const Rgb pixel = scene.Pixel(32, 32);
        // White times green leaves green; an untextured square would show 255 in red. The margin
        // of 8 leaves room for the JPEG.
        EXPECT_NEAR(pixel[0], 0, 8);
        EXPECT_NEAR(pixel[1], 255, 8);
        TContextActivation a(scene.panel.context.Context());
        ASSERT_NE(square->material.Texture().Handle(), 0u);
        glBindTexture(GL_TEXTURE_2D, square->material.Texture().Handle());
        GLint width = 0;
        // The sides halve from 4 to 2 to 1, so level 2 is the last one of a 4 x 4 picture.
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 2, GL_TEXTURE_WIDTH, &width);
        EXPECT_EQ(width, 1) << "mipmap levels down to 1 x 1";
    }
}

TEST_F(Materials, TextureTakesChangedParametersAndAReloadedPictureTakesThemAgain)
{
    Scene scene;
    test::Square* square = scene.AddSquare({1, 1, 1, 1}, {});
    TGLCustomTexture& texture = square->material.Texture();
    texture.SetTextureName(WritePicture(dir, "w.png", qRgb(0, 255, 0)));
    auto wrapAndBorder = [&] {
        // The frame comes first so that pending changes reach the texture; the handle is asked for
        // afterwards, as a newly read picture may have another one.
        scene.Pixel(32, 32);
        TContextActivation a(scene.panel.context.Context());
        glBindTexture(GL_TEXTURE_2D, texture.Handle());
        GLint wrap = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrap);
        GLfloat border[4] = {};
        glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
        return std::pair{wrap, border[1]};
    };
    EXPECT_EQ(wrapAndBorder(), (std::pair{GLint(GL_REPEAT), 0.0f}));
    texture.TextureWrap = twNone;
    texture.BorderColor = {0, 0.5f, 0, 1};
    EXPECT_EQ(wrapAndBorder(), (std::pair{GLint(GL_CLAMP_TO_EDGE), 0.5f})) << "changed parameters reach the texture";
    // A different file name forces a new read, while the wrap mode and border colour set above
    // stay in the object.
    texture.SetTextureName(WritePicture(dir, "w2.png", qRgb(0, 0, 255)));
    EXPECT_EQ(wrapAndBorder(), (std::pair{GLint(GL_CLAMP_TO_EDGE), 0.5f})) << "a picture read anew gets them again";
}

TEST_F(Materials, TruncatedPictureLogsAndDrawsUntextured)
{
    std::string file = WritePicture(dir, "big.png", qRgb(0, 255, 0));
    // Half the file keeps the PNG header intact but cuts off the data behind it.
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
    test::LogCapture log;
    Scene scene;
    test::Square* square = scene.AddSquare({1, 0, 0, 1}, {});
    square->material.Texture().SetTextureName(file);
    // The square is red and the picture green, so a texture in use would turn the pixel black;
    // pure red means none was applied.
    EXPECT_EQ(scene.Pixel(32, 32), (Rgb{255, 0, 0}));
    EXPECT_TRUE(log.Contains("PNG picture not read"));
    EXPECT_EQ(scene.Pixel(32, 32), (Rgb{255, 0, 0})) << "and is not read again at every frame";
    // The message is known to be present, so equal first and last positions mean it was logged
    // exactly once over two frames.
    EXPECT_EQ(log.Text().find("PNG picture not read"), log.Text().rfind("PNG picture not read"));
}

TEST_F(Materials, DefaultMaterialBlendsAndPassSwitchesDecide)
{
    Scene scene;
    TContextActivation a(scene.panel.context.Context());
    TGL_Material material;
    TbaseRender& r = scene.renderer;
    r.GLStates.UseTexture = true;
    // Switched on by hand so that the check below shows the material turning it off.
    glEnable(GL_ALPHA_TEST);
    material.Apply(&r);
    GLint src = 0, dst = 0;
    glGetIntegerv(GL_BLEND_SRC, &src);
    glGetIntegerv(GL_BLEND_DST, &dst);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_EQ(src, GL_SRC_ALPHA);
    EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);

    // With textures and materials off nothing changes.
    r.GLStates.UseTexture = false;
    r.GLStates.UseMaterial = false;
    glDisable(GL_BLEND);
    glColor4f(0.1f, 0.2f, 0.3f, 1);
    material.Apply(&r);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    float colour[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[0], 0.1f);
}

// A view closed before the owner of its texture: the texture, freed with no context
// current, goes from the resource context all views share with, not left behind.
TEST_F(Materials, TextureFreedAfterItsViewClosedLeavesTheSharedResources)
{
    test::WindowContext resources(8, 8);
    if (!resources.Context().IsValid())
        GTEST_SKIP() << "no OpenGL context on this display";
    SetResourceContext(&resources.Context());
    const std::string file = WritePicture(dir, "a.png", qRgb(0, 255, 0));
    GLuint name = 0;
    {
        auto texture = std::make_unique<TGLCustomTexture>();
        texture->SetTextureName(file);
        {
            test::ScenePanel view(16, 16);
            // Sharing is settled when a context is created, so the panel's first context is
            // released and a new one made with the resource context as its partner.
            view.context.buffer.ReleaseContext();
            view.context.buffer.ShareRC = ResourceRC();
            view.context.buffer.CreateContext(&view.context.window);
            TbaseRender renderer(&view);
            renderer.GLStates.UseTexture = true;
            TContextActivation active(view.context.Context());
            texture->DoRender(renderer.GLStates);
            name = texture->Handle();
        }
        ASSERT_NE(name, 0u);
        // This is the condition under test: the view is gone, and the texture object must be freed
        // at the end of the outer block with no context current.
        ASSERT_EQ(CurrentContext(), nullptr);
        TContextActivation active(resources.Context());
        ASSERT_TRUE(glIsTexture(name)) << "the view's texture lives on in the shared resources";
    }
    TContextActivation active(resources.Context());
    EXPECT_FALSE(glIsTexture(name));
    // The resource window is local to this test, so the global pointer to its context is cleared
    // before the window goes.
    SetResourceContext(nullptr);
}

TEST(Material, StoresAndCopiesWithoutItsTexture)
{
    TGL_Material a;
    a.LibraryIndex = 4;
    a.SetBlendingMode(bmAdditive);
    a.FaceProperties().Diffuse().SetDirectColor({0.1f, 0.2f, 0.3f, 1});
    a.FaceProperties().SetShininess(77);
    a.BlendingParams().SetUseAlphaFunc(true);
    a.BlendingParams().SetBlendFuncDFactor(bfOne);
    a.Texture().SetTextureName("wood.jpg");

    TGL_Material b;
    // The stored string carries the library index along with the colours and blending, but not the
    // texture name.
    b.LoadFromString(a.SaveToString());
    EXPECT_TRUE(b.Equals(&a));
    EXPECT_EQ(b.LibraryIndex, 4);
    EXPECT_TRUE(b.Texture().TextureName().empty()) << "the texture is not stored";

    TGL_Material c;
    c.Texture().SetTextureName("own.png");
    c.Assign(a);
    // Equality holds although the texture names and library indices differ, so neither takes part
    // in the comparison. Assign leaves both as they were in the target.
    EXPECT_TRUE(c.Equals(&a));
    EXPECT_EQ(c.Texture().TextureName(), "own.png");
    EXPECT_EQ(c.LibraryIndex, 0);
}

} // namespace
} // namespace kastro
