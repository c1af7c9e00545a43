// The OBJ reader: the face walk, groups and materials, units, normals, the load
// buffer, and what it drops or refuses.
#include "foundation/textfile.h"
#include "render/vboobject.h"
#include "scene/import/modeltext.h"
#include "scene/import/objfile.h"

#include "modelfiles.h"
#include "render/render_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kastro {
namespace {

// Nine positions (k, 10 k, 100 k) mm, nine coordinates (k, -k) and nine normals (0, 0, k).
std::string ObjNineOfEach()
{
    std::string s;
    for (int k = 1; k <= 9; ++k)
        s += "v " + std::to_string(k) + " " + std::to_string(10 * k) + " " + std::to_string(100 * k) + "\n";
    for (int k = 1; k <= 9; ++k)
        s += "vt " + std::to_string(k) + " " + std::to_string(-k) + "\n";
    for (int k = 1; k <= 9; ++k)
        s += "vn 0 0 " + std::to_string(k) + "\n";
    return s;
}

class ObjReader : public ::testing::Test {
protected:
    // Reads the text as a new OBJ file (beside the given MTL text, when any).
    std::unique_ptr<TVBOObject> Read(const std::string& text, const std::string& mtl = "")
    {
        const std::string name = test::ModelFolder::Unique("m", ".obj");
        if (!mtl.empty())
            folder.Write(std::filesystem::path(name).replace_extension(".mtl").string(), mtl);
        return TOBJFile::LoadObj(folder.Write(name, text));
    }
    // The position numbers (1-based, as in the file) of the group's corners; the
    // positions are (k, 10 k, 100 k) mm.
    static std::vector<int> Corners(const TVBOFace& face)
    {
        std::vector<int> out;
        for (int i : face.Indice())
            out.push_back(int(std::lround(face.Points()[std::size_t(i)].x * 1000)));
        return out;
    }

    test::ModelFolder folder;
};

TEST_F(ObjReader, FaceLinesTable)
{
    const struct {
        const char* face;
        std::vector<int> corners;  // positions in file numbering, as added
    } cases[] = {
        {"f 1/2/3 4/5/6 7/8/9", {1, 7, 4}},
        {"f 1//3 2//4 3//5", {1, 3, 2}},
        {"f -1 -2 -3", {1, 3, 2}},
        {"f 1 2 3 4", {1, 3, 2, 1, 4, 3}},
        {"f\t1\t2\t3", {}},               // tabs run the digits together: one corner
        {"f 1 2", {}},
        {"f 0 1 2", {}},                   // no position 0
        {"f 1 2 10", {}},                  // past the positions
        {"f 1/10 2/1 3/1", {}},            // past the coordinates
        {"  f 1 2 3  ", {}},               // the first character decides
        {"f 1 2 3\r\nf 4 5 6", {1, 3, 2, 4, 6, 5}},
    };
    for (const auto& c : cases) {
        auto mesh = Read(ObjNineOfEach() + c.face + "\n");
        ASSERT_NE(mesh, nullptr) << c.face;
        ASSERT_LE(mesh->FaceCount(), 1) << c.face;
        EXPECT_EQ(mesh->FaceCount() ? Corners(*mesh->getFace(0)) : std::vector<int>(), c.corners) << c.face;
    }
}

TEST_F(ObjReader, CornersTakeTheirCoordinatesAndNormals)
{
    auto mesh = Read(ObjNineOfEach() + "f 1/2/3 4/5/6 7/8/9\n");
    const TVBOFace& face = *mesh->getFace(0);
    ASSERT_EQ(face.TexCoord().size(), 3u);
    EXPECT_FLOAT_EQ(face.TexCoord()[1].s, 8);  // corner 3 comes second
    EXPECT_FLOAT_EQ(face.Normals()[1].z, 1);   // normalised
    // Positions in metres: 50 mm is 0.05.
    EXPECT_FLOAT_EQ(face.Points()[0].z, 0.1f);

    auto noTexture = Read(ObjNineOfEach() + "f 1//3 2//4 3//5\n");
    EXPECT_FLOAT_EQ(noTexture->getFace(0)->TexCoord()[0].s, 0);
    EXPECT_FLOAT_EQ(noTexture->getFace(0)->TexCoord()[0].t, 0);
}

TEST_F(ObjReader, NormalsAreComputedUnlessEveryCornerHasOne)
{
    const std::string square = "v 0 0 0\nv 1000 0 0\nv 0 1000 0\nvn 0 0 -1\n";
    for (const std::string& face : {std::string("f 1 2 3"), std::string("f 1//1 2 3")}) {
        auto mesh = Read(square + face + "\n");
        const TVBOFace& f = *mesh->getFace(0);
        ASSERT_EQ(f.Normals().size(), 3u) << face;
        EXPECT_NEAR(std::abs(f.Normals()[2].z), 1, 1e-5) << face;
    }
}

TEST_F(ObjReader, ShortPositionLinesAreSkipped)
{
    auto mesh = Read("v 1 2\nv 1 0 0\nv 2 0 0\nv 3 0 0\nf 1 2 3\n");
    EXPECT_EQ(Corners(*mesh->getFace(0)), (std::vector<int>{1, 3, 2}));  // "v 1 2" added nothing
}

TEST_F(ObjReader, GroupsAndTheirMaterialNames)
{
    const std::string v = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
    auto mesh = Read(v + "f 1 2 3\nusemtl Oak\ng Door\nf 1 2 3\no  door \nf 1 2 3\ng Frame\nusemtl Pine\n");
    ASSERT_EQ(mesh->FaceCount(), 3);
    EXPECT_EQ(mesh->getFace(0)->Name(), "default");
    EXPECT_EQ(mesh->getFace(0)->MaterialName(), "Oak");
    EXPECT_EQ(mesh->getFace(1)->Name(), "Door");
    EXPECT_EQ(mesh->getFace(1)->Indice().size(), 6u);
    EXPECT_EQ(mesh->getFace(2)->MaterialName(), "Pine");

    auto plain = Read(v + "f 1 2 3\n");
    EXPECT_EQ(plain->getFace(0)->MaterialName(), "Default");
}

TEST_F(ObjReader, MaterialsOfTheLibraryByExactName)
{
    folder.Write("tex/Oak.JPG", "not read here");
    const std::string mtl = "Kd 1 1 1\n"  // before any newmtl: ignored
                            "newmtl Oak\nKa 0 0 0\nKd 0,5 1 0\nmap_Kd tex\\oak.jpg\n"
                            "newmtl oak\nKa 0.1 0.2 0.3\n"
                            "newmtl Pine\nKs 1 0 0\n";
    // The library the file names is found beside it.
    folder.Write("lib.mtl", mtl);
    auto withLib = Read("mtllib LIB.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl Oak\nf 1 2 3\ng b\nusemtl Pine\nf 1 2 3\n"
                        "g c\nusemtl OAK\nf 1 2 3\n");
    TGL_Material& oak = *withLib->getFace(0)->LocalMaterial();
    EXPECT_EQ(oak.Name(), "Oak");
    EXPECT_FLOAT_EQ(oak.FaceProperties().Ambient().Color().x, 0.3f);  // "Ka 0 0 0"
    EXPECT_FLOAT_EQ(oak.FaceProperties().Ambient().Color().w, 0);
    EXPECT_FLOAT_EQ(oak.FaceProperties().Diffuse().Color().x, 0.5f);
    EXPECT_EQ(oak.Texture().TextureName(), folder.Path("tex/Oak.JPG"));
    EXPECT_FLOAT_EQ(withLib->getFace(1)->LocalMaterial()->FaceProperties().Specular().Color().x, 1);
    // Without a "Ka" line the ambient stays (0, 0, 0, 0); "OAK" matches nothing.
    EXPECT_FLOAT_EQ(withLib->getFace(1)->LocalMaterial()->FaceProperties().Ambient().Color().x, 0);
    EXPECT_TRUE(withLib->getFace(2)->LocalMaterial()->Name().empty());
}

// Windows editors start a text with a byte-order mark, or write UTF-16: the first
// line of the file and of its library keeps its meaning.
TEST_F(ObjReader, TextsWithAByteOrderMark)
{
    for (TextEncoding encoding : {TextEncoding::Utf8Bom, TextEncoding::Utf16LE, TextEncoding::Utf16BE}) {
        folder.Write("marked.mtl", EncodeText("newmtl Red\nKd 1 0 0\n", encoding));
        auto mesh = Read(EncodeText("v 1 0 0\nv 2 0 0\nv 3 0 0\nmtllib marked.mtl\nusemtl Red\nf 1 2 3\n", encoding));
        ASSERT_NE(mesh, nullptr) << int(encoding);
        EXPECT_EQ(Corners(*mesh->getFace(0)), (std::vector<int>{1, 3, 2})) << int(encoding);
        EXPECT_FLOAT_EQ(mesh->getFace(0)->LocalMaterial()->FaceProperties().Diffuse().Color().x, 1) << int(encoding);
    }
}

TEST_F(ObjReader, ASecondFileOfTheSameNameComesFromTheLoadBuffer)
{
    const std::string name = test::ModelFolder::Unique("chair", ".obj");
    const std::string first = folder.Write("a/" + name, "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    std::string upper = name;
    for (char& c : upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    const std::string second = folder.Write("b/" + upper, "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\nf 1 2 3\n");
    auto a = TOBJFile::LoadObj(first);
    auto b = TOBJFile::LoadObj(second);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->MeshList(), a->MeshList());
    EXPECT_EQ(b->getFace(0)->Indice().size(), 3u);
}

TEST_F(ObjReader, MissingFilesAndBadNumbers)
{
    test::LogCapture log;
    EXPECT_EQ(TOBJFile::LoadObj(folder.Path("none.obj")), nullptr);
    EXPECT_TRUE(log.Contains("Missing file: " + folder.Path("none.obj")));
    for (const char* text : {"v 1 2 x\n", "vn 1 nan 0\n", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 99999999999\n"})
        EXPECT_THROW(Read(text), ModelConversionError) << text;
    EXPECT_THROW(Read("v 0 0 0\nf 1 1 1\n", "newmtl a\nKa 1 1\n"), ModelConversionError);
}

} // namespace
} // namespace kastro
