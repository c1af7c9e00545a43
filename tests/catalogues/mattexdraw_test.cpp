// A material entry's OpenGL state in a headless context: picture uploads, shared
// normal maps, texture environments, coordinate planes, colours and blending.

#include "catalogues/maphandler.h"
#include "catalogues/matcatalogue.h"
#include "render/materialcatalogue.h"
#include "render/picturereaders.h"
#include "render/render_test_support.h"
#include "render/texturebumpmode.h"

#include <QImage>

#include <filesystem>

namespace kastro {
namespace {

namespace fs = std::filesystem;

// A current context and an empty program-wide catalogue whose group "G" holds pictures.
class MatTexDrawing : public testing::Test {
protected:
    // The context is made current before anything can load a texture. The bump mode is a global,
    // so it is saved here and put back by the destructor.
    MatTexDrawing()
    {
        fs::create_directories(root / "G");
        window.Context().Activate();
        catalogue = std::make_unique<Tmaterijal>(root.string());
        SetProgramMaterijal(catalogue.get());
        group = catalogue->NovaGrupa("G");
        savedBumpMode = BoardTextureBumpMode;
        BoardTextureBumpMode = 0;
    }
    ~MatTexDrawing() override
    {
        BoardTextureBumpMode = savedBumpMode;
        // The catalogue goes while the context is still current, since GL calls need one. Left to
        // member destruction, it would go after Deactivate.
        catalogue.reset();
        window.Context().Deactivate();
        fs::remove_all(root);
    }
    void Picture(const std::string& name, int width, int height) const
    {
        QImage image(width, height, QImage::Format_RGB32);
        // As a normal map this colour encodes a vector pointing straight out of the surface, so
        // the helper serves for both plain pictures and normal maps.
        image.fill(qRgb(128, 128, 255));
        image.save(QString::fromStdString((root / "G" / name).string()));
    }
    // The file need not exist when the entry is made, and the same picture may be used again: each
    // call adds a new entry at the next index.
    TMatTex& Material(const std::string& picture)
    {
        return *catalogue->NoviMaterijal(group, picture, Iveral, picture);
    }
    // A negative level asks about the bound texture as a whole, any other about that mipmap level.
    // A level that was never uploaded has width 0.
    static GLint BoundTextureInt(GLenum name, int level = -1)
    {
        GLint value = 0;
        if (level < 0)
            glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
        else
            glGetTexLevelParameteriv(GL_TEXTURE_2D, level, name, &value);
        return value;
    }
    // Reads the active texture unit, so the answer depends on which unit was selected last.
    static GLint EnvInt(GLenum name)
    {
        GLint value = 0;
        glGetTexEnviv(GL_TEXTURE_ENV, name, &value);
        return value;
    }

    const fs::path root = fs::temp_directory_path() / ("kastro_matdraw_" + std::to_string(::getpid()));
    // Declared before the catalogue, so the window is destroyed after it.
    test::WindowContext window;
    std::unique_ptr<Tmaterijal> catalogue;
    int group = 0;
    int savedBumpMode = 0;
};

TEST_F(MatTexDrawing, SquarePicturesUploadAsOneLevelOthersWithMipmaps)
{
    Picture("kvadrat.png", 512, 512);
    Picture("traka.png", 512, 256);
    const struct {
        // Level 1 of the 512 wide strip is 256 wide, while the square picture has no level 1 and
        // reports 0. Its filter must therefore not use mipmaps, or the texture would be
        // incomplete.
        const char* file;
        GLint minFilter, secondLevelWidth;
    } cases[] = {{"kvadrat.png", GL_LINEAR, 0}, {"traka.png", GL_LINEAR_MIPMAP_LINEAR, 256}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TMatTex& entry = Material(c.file);
        entry.redraw(Vert, 600, 2000);
        ASSERT_NE(entry.Hnadle(), 0);
        glBindTexture(GL_TEXTURE_2D, GLuint(entry.Hnadle()));
        EXPECT_EQ(BoundTextureInt(GL_TEXTURE_MIN_FILTER), c.minFilter);
        EXPECT_EQ(BoundTextureInt(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
        EXPECT_EQ(BoundTextureInt(GL_TEXTURE_WRAP_S), GL_REPEAT);
        EXPECT_EQ(BoundTextureInt(GL_TEXTURE_WIDTH, 1), c.secondLevelWidth);
        EXPECT_EQ(EnvInt(GL_TEXTURE_ENV_MODE), GL_MODULATE) << "a plain picture";
    }
    TMatTex& missing = Material("nema.png");
    missing.redraw(Vert, 600, 2000);
    // A picture that cannot be loaded leaves the handle at 0.
    EXPECT_EQ(missing.Hnadle(), 0);
}

TEST_F(MatTexDrawing, RowsNamingOneNormalMapShareOneTextureAndBumpModeOffLoadsNone)
{
    Picture("drvo.png", 64, 64);
    Picture("normal.png", 64, 64);
    std::vector<TCjDimData*> rows;
    for (int i = 0; i < 2; ++i) {
        TMatTex& entry = Material("drvo.png");
        TCjDimData* row = entry.Materijal().CijeneIDimenzije().AddNewCjDimData();
        // The size has to equal the one given to redraw, or the row's normal map is not chosen.
        row->sirina = 600;
        row->duzina = 2000;
        row->BumpImage = "normal.png";
        rows.push_back(row);
        entry.redraw(Vert, 600, 2000);
        // The normal map sits on unit 0 and the picture on unit 1. redraw leaves unit 1 active, so
        // the first query reads the picture's environment and the map's needs a switch to unit 0.
        EXPECT_EQ(entry.ARB_norm, 0);
        EXPECT_EQ(entry.Arb_tex, 1);
        EXPECT_EQ(EnvInt(GL_COMBINE_RGB), GL_ADD_SIGNED) << "the picture over the normal map";
        CurrentGL().ActiveTexture(GL_TEXTURE0);
        EXPECT_EQ(EnvInt(GL_TEXTURE_ENV_MODE), GL_COMBINE);
        EXPECT_EQ(EnvInt(GL_COMBINE_RGB), GL_DOT3_RGB);
    }
    EXPECT_EQ(catalogue->Maps().Count(), 1);
    EXPECT_NE(rows[0]->FbumpHandle, 0u);
    // The second row gets the texture of the first, and its index 0 points to the single stored
    // map.
    EXPECT_EQ(rows[1]->FbumpHandle, rows[0]->FbumpHandle);
    EXPECT_EQ(rows[1]->FBumpIndex, 0);

    BoardTextureBumpMode = 1;
    // This entry has no rows, so its map can come only from the material-wide refpic. It is the
    // third one added, hence index 2 in the next line.
    Material("drvo.png").Materijal().AddonData.refpic = "normal.png";
    catalogue->Materijali().GetMatTex(2)->redraw(Hor, 600, 2000);
    EXPECT_EQ(EnvInt(GL_COMBINE_RGB), GL_MODULATE);
    GLfloat scale = 0;
    glGetTexEnvfv(GL_TEXTURE_ENV, GL_RGB_SCALE, &scale);
    EXPECT_EQ(scale, 2.0f);
    EXPECT_EQ(catalogue->Maps().Count(), 1) << "the material-wide map is the same file";

    BoardTextureBumpMode = -1;
    TMatTex& off = Material("drvo.png");
    off.Materijal().AddonData.refpic = "drugi.png";
    // The file exists, so the unchanged map count below is the work of the mode and not of a
    // missing picture.
    Picture("drugi.png", 64, 64);
    off.redraw(Vert, 600, 2000);
    EXPECT_EQ(off.ARB_norm, 1);
    EXPECT_EQ(off.FBumpIndex, -1);
    EXPECT_EQ(catalogue->Maps().Count(), 1);
}

TEST_F(MatTexDrawing, CoordinatePlanesFollowTheBoardDirection)
{
    TMatTex& entry = Material("x.png");
    // Sizes are divided by 1000, so 1, 2 and 3 in the planes below show which of TexX, TexY and
    // TexZ was used.
    entry.Materijal().TexX = 1000, entry.Materijal().TexY = 2000, entry.Materijal().TexZ = 3000;
    using Plane = std::array<GLfloat, 4>;
    const struct {
        TSmjertex direction;
        Plane s, t;
    } cases[] = {
        {Vert, {1, 0, 1, 0}, {0, 2, 0, 0}}, {vertb90, {0, 2, 0, 0}, {1, 0, 1, 0}}, {Hor, {0, 0, 2, 0}, {1, 2, 0, 0}},
        {Hor90, {1, 0, 0, 0}, {0, 2, 2, 0}}, {eyetex, {1, 0, 2, 0}, {0, 2, 0, 0}},
    };
    for (const auto& c : cases) {
        // OpenGL transforms an eye plane by the inverse modelview matrix when it is set, so these
        // comparisons hold with an identity matrix.
        entry.SettexCoord(c.direction);
        Plane s{}, t{};
        glGetTexGenfv(GL_S, GL_EYE_PLANE, s.data());
        glGetTexGenfv(GL_T, GL_EYE_PLANE, t.data());
        EXPECT_EQ(s, c.s) << int(c.direction);
        EXPECT_EQ(t, c.t) << int(c.direction);
    }
    Plane r{};
    glGetTexGenfv(GL_R, GL_EYE_PLANE, r.data());
    EXPECT_EQ(r, (Plane{3, 0, 1, 0}));
}

TEST_F(MatTexDrawing, ColoursBlendingAndTextureGeneration)
{
    TMatTex& entry = Material("x.png");
    TMaterijalObj& m = entry.Materijal();
    auto blend = [] {
        GLint src = 0, dst = 0;
        glGetIntegerv(GL_BLEND_SRC, &src);
        glGetIntegerv(GL_BLEND_DST, &dst);
        return std::pair<GLint, GLint>(src, dst);
    };
    auto genMode = [] {
        GLint mode = 0;
        glGetTexGeniv(GL_S, GL_TEXTURE_GEN_MODE, &mode);
        return mode;
    };

    m.Tip = Metal;
    // The alpha of 0.5 is what calls for blending in the first Draw.
    m.MatProp.Diffuse = {0.2f, 0.4f, 0.6f, 0.5f};
    entry.Draw();
    // While colour tracking is on, the current colour overwrites the material's own, and the
    // diffuse check below would fail.
    EXPECT_FALSE(glIsEnabled(GL_COLOR_MATERIAL));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_GEN_S));
    EXPECT_EQ(genMode(), GL_SPHERE_MAP);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(blend(), std::make_pair(GLint(GL_SRC_ALPHA), GLint(GL_ONE_MINUS_SRC_ALPHA)));
    std::array<GLfloat, 4> diffuse{};
    glGetMaterialfv(GL_BACK, GL_DIFFUSE, diffuse.data());
    EXPECT_EQ(diffuse, m.MatProp.Diffuse);

    m.Tip = Iveral;
    // With this mode the alpha test replaces blending, although the diffuse alpha is still 0.5.
    m.MatProp.AlfaMode = 1;
    entry.Draw();
    EXPECT_EQ(genMode(), GL_EYE_LINEAR);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
    entry.Draw(0, 0, 0);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S)) << "only metal and plastic generate here";
    m.Tip = Staklo;
    entry.Draw();
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S)) << "glass brings its own coordinates";

    const std::pair<GLint, GLint> factors[] = {
        {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}, {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}, {GL_SRC_ALPHA, GL_DST_ALPHA},
        {GL_ONE, GL_DST_ALPHA},           {GL_ONE, GL_SRC_COLOR},           {GL_SRC_ALPHA, GL_SRC_COLOR}};
    for (int kind = 0; kind < 6; ++kind) {
        m.AddonData.TipBlendanja = kind;
        // TipBlendanja indexes the pairs above; the loop leaves it at 5.
        entry.SetBlendTip();
        EXPECT_EQ(blend(), factors[kind]) << kind;
    }

    m.AddonData.Refleksija = true;
    m.AddonData.Tiprefleksije = 51;
    // Reflections hang on a global switch, so it is on just for this call.
    ShowMaterialReflections = true;
    entry.DrawReflekt();
    ShowMaterialReflections = false;
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    // This is the pair of kind 5, left over from the loop.
    EXPECT_EQ(blend(), std::make_pair(GLint(GL_SRC_ALPHA), GLint(GL_SRC_COLOR)));
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse.data());
    // The material's own alpha is 0.5, so this value was set for the reflection; 0.8 equals 1 - 51
    // / 255.
    EXPECT_FLOAT_EQ(diffuse[3], 0.8f);

    // Drawing through the list stops while it is disabled.
    TMatTexList& list = catalogue->Materijali();
    list.SetEnabled(false);
    list.SetArb_x(0, 1);
    EXPECT_EQ(list.GetMatTex(0)->Arb_tex, 0);
}

TEST_F(MatTexDrawing, ThumbnailsComeFromTheGroupStripOrThePictureFittedOnGrey)
{
    QImage picture(128, 32, QImage::Format_RGB32);
    picture.fill(qRgb(200, 10, 10));
    picture.save(QString::fromStdString((root / "G" / "siroka.png").string()));
    const Tmatdata& folder = *catalogue->GetFolderMat(group);
    // No strip exists yet, so the picture itself is used. 128 by 32 shrinks to 64 by 16 in a 64 by
    // 64 tile, so row 5 is background and row 32 lies inside the picture.
    std::unique_ptr<TPicture> fitted = folder.MakeBmp("siroka.png", 0);
    ASSERT_TRUE(fitted);
    ASSERT_EQ(fitted->pixels.size(), 64u * 64u);
    const TColorRGBA grey{0xF2, 0xF2, 0xF2, 0xFF};
    EXPECT_EQ(fitted->pixels[5 * 64 + 32], grey) << "above and below the fitted picture";
    EXPECT_EQ(fitted->pixels[32 * 64 + 32].r, 200);
    // A missing picture still gives a thumbnail, with the grey showing in its middle.
    EXPECT_EQ(folder.MakeBmp("nema.png", 0)->pixels[32 * 64 + 32], grey);

    QImage strip(128, 64, QImage::Format_RGB32);
    // Tile 0 is blue and tile 1 green, so the colour tells which tile was cut out.
    strip.fill(qRgb(0, 0, 255));
    for (int x = 64; x < 128; ++x)
        for (int y = 0; y < 64; ++y)
            strip.setPixel(x, y, qRgb(0, 255, 0));
    // Once this file is in the group's folder, the number passed to MakeBmp selects a tile and the
    // red picture is no longer drawn.
    strip.save(QString::fromStdString((root / "G" / "KImage.bmp").string()));
    std::unique_ptr<TPicture> tile = folder.MakeBmp("siroka.png", 1);
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->pixels[10].g, 255);
    EXPECT_EQ(tile->pixels[10].b, 0);
    // Tile 2 would start at 128, the strip's right edge. The answer is null, not a fitted picture.
    EXPECT_FALSE(folder.MakeBmp("siroka.png", 2)) << "no such tile";
}

TEST_F(MatTexDrawing, TheEngineReadsTheProgramCatalogueWhileItExists)
{
    TMatTex& entry = Material("x.png");
    entry.SetUID("hrast");
    entry.Materijal().Tip = Fronte;
    entry.Materijal().TexY = 1500;
    const TMaterialCatalogue* engine = MaterialCatalogue();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->IndexOfName("x"), -1) << "filed under its UID when added";
    float x = 0, y = 0, tX = 0, tY = 0;
    bool bump = true;
    ASSERT_TRUE(engine->TexSize(0, x, y));
    EXPECT_EQ(y, 1500);
    // Index 1 is just past the single entry; the size query answers false and the name is empty.
    EXPECT_FALSE(engine->TexSize(1, x, y));
    EXPECT_EQ(engine->NameOfIndex(1), "");
    engine->GetTexRepeatFactor(0, 500, 1000, tX, tY, bump);
    // 1000 / 500 = 2 and 1000 / 1000 = 1: for this type the board size decides, and the TexY of
    // 1500 does not enter.
    EXPECT_EQ(std::make_pair(tX, tY), std::make_pair(2.0f, 1.0f));
    // The engine pointer is not used after this, since the object behind it is gone; asking again
    // gives null.
    catalogue.reset();
    EXPECT_EQ(MaterialCatalogue(), nullptr);
}

} // namespace
} // namespace kastro
