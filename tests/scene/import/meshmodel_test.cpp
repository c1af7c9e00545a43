// The neutral mesh model and the text helpers the model readers share.
#include "render/vboobject.h"
#include "scene/import/meshmodel.h"
#include "scene/import/modeltext.h"

#include "modelfiles.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

TEST(ModelText, NumberListsTable)
{
    // Each number in a list may use its own decimal sign, so "1.5 2,5" is two numbers, and an
    // empty text is an empty list, not an error.
    const struct {
        const char* text;
        std::vector<float> numbers;
    } cases[] = {
        {"1.5 2,5", {1.5f, 2.5f}},
        {"  1 \t2\r\n3  ", {1, 2, 3}},
        {"", {}},
        {"-1e3 .5", {-1000, 0.5f}},
        {"1,5 2 3.25", {1.5f, 2, 3.25f}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseFloatList(c.text), c.numbers) << c.text;
    // A point and a comma in one number are refused, so there is no thousands separator. The value
    // 1e39 is beyond the range of a float and is refused instead of becoming infinite.
    for (const char* bad : {"1x", "1.000,5", "nan", "inf", "1e39", "--1"})
        EXPECT_THROW(ParseFloatList(bad), ModelConversionError) << bad;

    EXPECT_EQ(ParseIntList(" 3\t-4 "), (std::vector<int>{3, -4}));
    // 3000000000 does not fit a signed 32-bit integer, whose largest value is 2147483647.
    for (const char* bad : {"1.5", "3000000000", "a"})
        EXPECT_THROW(ParseIntList(bad), ModelConversionError) << bad;
    // Control characters such as 0x01 separate words just as blanks do.
    EXPECT_EQ(ParseStringList(" a\x01 b\tc "), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(ModelText, ColoursTakeTheCommaFromAnyOfTheirTexts)
{
    // The comma in the first text makes it the decimal sign for all three, unlike in a list. Alpha
    // is not passed and comes out as 1.
    const Vec4f c = ParseColor("0,5", "1", "0");
    EXPECT_FLOAT_EQ(c.x, 0.5f);
    EXPECT_FLOAT_EQ(c.y, 1);
    EXPECT_FLOAT_EQ(c.w, 1);
    EXPECT_FLOAT_EQ(ParseColor("0.25", "0", "0").x, 0.25f);
    EXPECT_THROW(ParseColor("0.5", "0,5", "0"), ModelConversionError);  // the point is then out of place
    EXPECT_THROW(ParseColor("1", "1", ""), ModelConversionError);
}

TEST(ModelText, TextureFilesInTheirOrderOfCandidates)
{
    test::ModelFolder dir;
    std::string found;
    // Only the last element, in the folder.
    dir.Write("Oak.jpg", "x");
    // The file is "Oak.jpg" and the request ends in "oak.jpg", so the search ignores case and
    // returns the spelling on disk.
    EXPECT_TRUE(FindTextureFile(dir.Folder(), "textures/oak.jpg", found));
    EXPECT_EQ(found, dir.Path("Oak.jpg"));
    // The name in the folder comes before it.
    dir.Write("textures/oak.jpg", "x");
    EXPECT_TRUE(FindTextureFile(dir.Folder(), "textures/oak.jpg", found));
    EXPECT_EQ(found, dir.Path("textures/oak.jpg"));
    // The name as it stands (here absolute) comes first.
    EXPECT_TRUE(FindTextureFile("/nowhere/", dir.Path("Oak.jpg"), found));
    EXPECT_EQ(found, dir.Path("Oak.jpg"));
    EXPECT_FALSE(FindTextureFile(dir.Folder(), "maps/pine.jpg", found));
    // A failed search still writes to its result: the name asked for, with backslashes.
    EXPECT_EQ(found, "maps\\pine.jpg");
}

TEST(ModelText, RowMajorMatricesAreTransposed)
{
    // The translation 5, 6, 7 stands in the last column of the row-major input and must end up in
    // m[3].
    const float a[16] = {1, 0, 0, 5, 0, 1, 0, 6, 0, 0, 1, 7, 0, 0, 0, 1};
    const Mat4f m = TransposeMatrix(a);
    EXPECT_FLOAT_EQ(m[3][0], 5);
    EXPECT_FLOAT_EQ(m[3][2], 7);
    EXPECT_FLOAT_EQ(m[0][3], 0);
}

TEST(MeshModel, SourcesTakeCompleteGroups)
{
    TGEVertexSource source;
    // The seventh number starts a third point that is never completed, so it is dropped.
    source.SetPositionSource({1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(source.points.size(), 2u);
    // With a step of 3 the second pair starts at number 3, and the third value of each group is
    // skipped.
    source.SetTextue0Source({0, 1, 2, 3, 4, 5}, 3);
    ASSERT_EQ(source.texCoord.size(), 2u);
    EXPECT_FLOAT_EQ(source.texCoord[1].s, 3);
    EXPECT_FLOAT_EQ(source.texCoord[1].t, 4);
}

// Meshes are given the address of the source, so it lives in the fixture and outlasts those made
// in a test.
struct MeshModelSquare : ::testing::Test {
    MeshModelSquare()
    {
        source.SetPositionSource({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0});
        source.SetNormalSource({0, 0, 1});
    }
    static TGEVertexID Corner(int position, int normal = -1, int texture = -1)
    {
        return {position, normal, texture, -1};
    }
    // The positions of the mesh's corners by their x + 2 y (0 to 3 round the square).
    static std::vector<int> Order(const TGEMesh& mesh)
    {
        // The codes run 0, 1, 3, 2 for corners 0 to 3, as corner 2 at (1, 1) gives 1 + 2 = 3.
        std::vector<int> out;
        for (const TGEVertex& v : mesh.Triangles())
            out.push_back(int(v.Pos.x + 2 * v.Pos.y));
        return out;
    }
    TGEVertexSource source;
};

TEST_F(MeshModelSquare, TrianglesAndPolygonsAreWoundBackwards)
{
    TGEMesh mesh(&source);
    mesh.AddTriangle(Corner(0), Corner(1), Corner(2));
    EXPECT_EQ(Order(mesh), (std::vector<int>{0, 3, 1}));
    TGEMesh quad(&source);
    quad.AddPoligon({Corner(0), Corner(1), Corner(2), Corner(3)});
    // The fan (0, 1, 2), (0, 2, 3) is stored as corners 0 2 1 and 0 3 2, which in codes is 0 3 1
    // and 0 2 3.
    EXPECT_EQ(Order(quad), (std::vector<int>{0, 3, 1, 0, 2, 3}));
    quad.AddPoligon({Corner(0), Corner(1)});
    quad.AddPoligon({Corner(0), Corner(1), Corner(9)});         // a corner past the positions
    quad.AddTriangle(Corner(0), Corner(1, -1, 0), Corner(2));  // no texture coordinates at all
    EXPECT_EQ(quad.TriangleCount(), 6);
    // AddVertex throws on a bad position, while the triangle and polygon calls above drop the
    // whole shape quietly.
    EXPECT_THROW(quad.AddVertex(Corner(-1)), std::out_of_range);
}

TEST_F(MeshModelSquare, ANormalPastTheListIsGenerated)
{
    TGEMesh mesh(&source);
    mesh.AddTriangle(Corner(0, 0), Corner(1, 1), Corner(2, -1));
    EXPECT_FALSE(mesh.Triangles()[0].GenerateNormal);
    EXPECT_FLOAT_EQ(mesh.Triangles()[0].Nor.z, 1);
    EXPECT_TRUE(mesh.Triangles()[1].GenerateNormal);  // corner 2 (no normal) comes second
    EXPECT_TRUE(mesh.Triangles()[2].GenerateNormal);  // index 1 is one past the end
    EXPECT_FLOAT_EQ(mesh.Triangles()[2].Nor.z, 0);
}

TEST_F(MeshModelSquare, FaceGroupsWithTheirMaterial)
{
    TGEMaterials materials;
    materials.Add({"Wood04ID", {0, 0, 1, 1}, {}, {}, {}});
    materials.Add({"Wood04", {1, 0, 0, 1}, {}, {}, {}});
    materials.Add({"Glass", {0, 1, 0, 1}, {}, {}, {}});
    // Names must match in full, ignoring case: "wood04" passes over the earlier "Wood04ID", and
    // "Wood0" finds nothing.
    const struct {
        const char* meshMaterial;
        const char* applied;  // empty: none
    } cases[] = {{"wood04", "Wood04"}, {"Wood0", ""}, {"WOOD04ID", "Wood04ID"}, {"glass", "Glass"}};
    for (const auto& c : cases) {
        TGEMesh mesh(&source);
        mesh.SetMaterialName(c.meshMaterial);
        mesh.AddPoligon({Corner(0), Corner(1), Corner(2), Corner(3)});
        TVBOObject owner;
        TVBOFace* face = mesh.CreateFace(owner, Mat4f::Translation({10, 0, 0}), materials);
        ASSERT_EQ(owner.FaceCount(), 1);
        EXPECT_EQ(face->LocalMaterial()->Name(), c.applied) << c.meshMaterial;
        // Each corner has its own vertex, so the two triangles of the square use six indices in
        // plain order.
        EXPECT_EQ(face->Indice(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
        EXPECT_FLOAT_EQ(face->Points()[1].x, 11);  // moved as a point
        EXPECT_FLOAT_EQ(face->Normals()[0].x, 0);  // turned as a direction
    }
}

} // namespace
} // namespace kastro
