// The .3d1 reader on files built byte by byte: units by version, the header's
// offset, optional records, materials, the cut-out, and files it must refuse.
#include "render/connectivity.h"
#include "render/gl3dfile.h"
#include "render/primitives.h"
#include "scene/import/modelobjects.h"
#include "scene/import/object3d1.h"

#include "modelfiles.h"
#include "render/render_test_support.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

using test::File3d1;

// Builds .3d1 files in memory, writes them to a temporary folder and checks what the reader makes
// of them. File3d1 assembles the records, Read stores its bytes and passes the path to LoadImport,
// and the tests then look at the meshes, materials, outline, bounds and connectivity of the
// resulting object. That object is shared through the fixture and replaced by each Read. The
// refusal test calls LoadImport directly to see its exceptions, and the last test goes through
// Load3DFile, where a damaged file ends in the log instead.
class Reader3d1 : public ::testing::Test {
protected:
    // Reads the bytes as a .3d1 file.
    T3DObject& Read(const File3d1& file)
    {
        // This destroys the object of the previous call, so a reference from an earlier Read
        // dangles; finish with it before reading the next file.
        object = std::make_unique<T3DObject>();
        object->LoadImport(folder.Write("m.3d1", file.Bytes()));
        return *object;
    }

    test::ModelFolder folder;
    std::unique_ptr<T3DObject> object;
};

// The tolerance is absolute. Near 1000 neighbouring floats are about 6e-5 apart, so values of that
// size have to match exactly.
void Expect3d1Near(Vec3f actual, Vec3f expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5);
    EXPECT_NEAR(actual.y, expected.y, 1e-5);
    EXPECT_NEAR(actual.z, expected.z, 1e-5);
}

TEST_F(Reader3d1, VersionOneHoldsMillimetres)
{
    // Both files hold the same numbers: version 1 has them divided by 1000, giving (1, 2, -0.5),
    // and version 3 keeps them.
    for (const auto& [version, expected] : {std::pair{1, Vec3f{1, 2, -0.5f}}, std::pair{3, Vec3f{1000, 2000, -500}}}) {
        const T3DObject& m = Read(File3d1(version).Mesh({{1000, 2000, -500}}));
        ASSERT_EQ(m.MeshList().size(), 1u) << version;
        Expect3d1Near(m.MeshList()[0].Positions[0], expected);
    }
}

TEST_F(Reader3d1, BoundsComeFromThePositionsMovedByTheOffset)
{
    const T3DObject& m = Read(File3d1(3, "Zuna Lumbra", {0.5f, 0, 0}).Mesh({{0, 0, 0}, {1, 2, 3}}));
    // The size ignores the offset, while the minimum and the centre take it: in x, 0 + 0.5 = 0.5
    // and 0.5 + 1 / 2 = 1.
    Expect3d1Near(m.Dimension(), {1, 2, 3});
    Expect3d1Near(m.MinPoint(), {0.5f, 0, 0});
    Expect3d1Near(m.Centar(), {1.0f, 1, 1.5f});

    // No mesh: zero size at the origin offset; a mesh wholly above 9999 keeps its
    // true minimum.
    const T3DObject& none = Read(File3d1(3, "Zuna Lumbra", {0.5f, 0, 0}));
    Expect3d1Near(none.Dimension(), {});
    Expect3d1Near(none.MinPoint(), {0.5f, 0, 0});
    Expect3d1Near(none.Centar(), {0.5f, 0, 0});
    const T3DObject& high = Read(File3d1(3).Mesh({{20000, 0, 0}, {30000, 1, 1}}));
    Expect3d1Near(high.MinPoint(), {20000, 0, 0});
    Expect3d1Near(high.Dimension(), {10000, 1, 1});
}

TEST_F(Reader3d1, OptionalNormalsAndCoordinatesHoldOneEntryPerVertex)
{
    std::vector<Vec3f> ten(10, Vec3f{1, 1, 1});
    // Ten vertices need 30 floats for normals and 20 for coordinates. The 7 and 0 passed to Extra
    // below do not match that ten, and ten entries are still expected.
    const std::vector<float> normals(30, 0.5f), coords(20, 0.25f);
    const T3DObject& m = Read(File3d1(3)
                                  .Material()
                                  .Mesh(ten)
                                  .Extra('N', 7, normals)
                                  .Extra('T', 0, coords)
                                  .Indices(0, {0, 1, 9}));
    ASSERT_EQ(m.MeshList().size(), 1u);
    const T3d1Mesh& mesh = m.MeshList()[0];
    EXPECT_EQ(mesh.Normals.size(), 10u);
    EXPECT_EQ(mesh.TexCoords.size(), 10u);
    EXPECT_FLOAT_EQ(mesh.TexCoords[9].t, 0.25f);
    ASSERT_EQ(mesh.Lists.size(), 1u);
    EXPECT_EQ(mesh.Lists[0].Indices, (std::vector<std::uint32_t>{0, 1, 9}));

    // Without them the next tag follows the positions directly.
    const T3DObject& bare = Read(File3d1(3).Material().Mesh(ten).Indices(0, {2, 3, 4}));
    EXPECT_TRUE(bare.MeshList()[0].Normals.empty());
    EXPECT_EQ(bare.MeshList()[0].Lists.size(), 1u);
}

TEST_F(Reader3d1, MaterialRecordsBySizeOfTheirVersion)
{
    // Version 2: 617 bytes, the planes read as zero; the texture slot of the file is none.
    const T3DObject& v2 = Read(File3d1(2).Material("oak.jpg", 77, 0.5f, 9).Byte('X').Material());
    ASSERT_EQ(v2.matlist().size(), 2u);
    EXPECT_EQ(v2.matlist()[0].TextureName, "oak.jpg");
    EXPECT_EQ(v2.matlist()[0].Texture, 0u);
    EXPECT_FLOAT_EQ(v2.matlist()[0].TPlane.x, 0);
    EXPECT_FLOAT_EQ(v2.matlist()[0].Ambient.w, 0.5f);
    EXPECT_EQ(v2.matlist()[0].ShadeModel, 0x1D01);

    const T3DObject& v4 = Read(File3d1(4).Material("", 0, 0, 9));
    EXPECT_FLOAT_EQ(v4.matlist()[0].TPlane.x, 9);

    // Version 1: the tag alone, the next record follows at once.
    const T3DObject& v1 = Read(File3d1(1).Material().Mesh({{1000, 0, 0}}).Indices(0, {0, 0, 0}));
    EXPECT_EQ(v1.matlist().size(), 1u);
    EXPECT_EQ(v1.MeshList().size(), 1u);
}

TEST_F(Reader3d1, OnlyTheLastOutlineIsKept)
{
    EXPECT_TRUE(Read(File3d1(3)).CopyRupadata().empty());
    const T3DObject& m = Read(File3d1(3).Outline({{1, 2, 3}}).Outline({{4, 5, 6}, {7, 8, 9}}));
    const std::vector<Vec3f> points = m.CopyRupadata();
    // Two points and not three: the second outline replaces the first instead of adding to it.
    ASSERT_EQ(points.size(), 2u);
    Expect3d1Near(points[1], {7, 8, 9});
}

TEST_F(Reader3d1, ConnectivityReversesTheWindingAndTakesTheOffset)
{
    // The corners 0, 1, 2 come out as 0, 2, 1. Corner 2 at (0, 1, 0) plus the offset (1, 0, 0) is
    // the (1, 1, 0) expected in second place.
    const T3DObject& m =
        Read(File3d1(3, "Zuna Lumbra", {1, 0, 0}).Material().Mesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}).Indices(0, {0, 1, 2, 0}));
    std::unique_ptr<TConnectivity> connectivity;
    m.GetConnectivity(connectivity);
    ASSERT_NE(connectivity, nullptr);
    EXPECT_EQ(connectivity->FaceCount(), 1);  // the fourth index makes no triangle
    ASSERT_EQ(connectivity->Vertices().size(), 3u);
    Expect3d1Near(connectivity->Vertices()[0], {1, 0, 0});
    Expect3d1Near(connectivity->Vertices()[1], {1, 1, 0});  // corner 2 comes second
}

TEST_F(Reader3d1, FilesThatDoNotFitAreRefused)
{
    // Its length lets the cases below cut a file at a chosen distance past the header.
    const std::string header = File3d1(3).Bytes();
    // Counts come from the file and may be negative or far beyond the bytes that follow. At four
    // bytes an index, 1 << 29 indices make 2^31 bytes, one more than a signed 32-bit int can hold.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"short header", header.substr(0, 100)},
        {"ends inside a mesh", File3d1(3).Mesh({{1, 2, 3}, {4, 5, 6}}).Bytes().substr(0, header.size() + 270)},
        {"count the file cannot hold", File3d1(3).Mesh({{1, 2, 3}}, 0x7FFFFFFF).Bytes()},
        {"negative count", File3d1(3).Mesh({}, -5).Bytes()},
        {"normals cut short", File3d1(3).Mesh({{1, 2, 3}, {4, 5, 6}}).Extra('N', 2, {1, 2, 3}).Bytes()},
        {"index list before any mesh", File3d1(3).Material().Indices(0, {0, 0, 0}).Bytes()},
        {"material not read", File3d1(3).Mesh({{1, 2, 3}}).Indices(0, {0, 0, 0}).Bytes()},
        {"negative material", File3d1(3).Material().Mesh({{1, 2, 3}}).Indices(-1, {0, 0, 0}).Bytes()},
        {"vertex past the mesh", File3d1(3).Material().Mesh({{1, 2, 3}}).Indices(0, {0, 1, 0}).Bytes()},
        {"index count too large", File3d1(3).Material().Mesh({{1, 2, 3}}).Indices(0, {0, 0, 0}, 1 << 29).Bytes()},
        {"material cut short", File3d1(3).Bytes() + "M" + std::string(300, '\0')},
        {"outline cut short", File3d1(3).Outline({{1, 2, 3}}).Bytes().substr(0, header.size() + 10)},
    };
    for (const auto& c : cases) {
        T3DObject m;
        // A std::bad_alloc from an oversized count would fail the case, since it is not a
        // std::runtime_error.
        EXPECT_THROW(m.LoadImport(folder.Write("bad.3d1", c.bytes)), std::runtime_error) << c.what;
    }
    T3DObject missing;
    EXPECT_THROW(missing.LoadImport(folder.Path("missing.3d1")), std::runtime_error);
}

TEST_F(Reader3d1, ModelObjectKeepsTheObjectWhateverTheFile)
{
    RegisterModelImporters();
    test::LogCapture log;

    // A wrong signature: a model without mesh, its box 1 mm at the origin, nothing logged.
    auto wrong = Load3DFile(folder.Write("wrong.3d1", File3d1(3, "Zuna Lumbrb").Mesh({{1, 1, 1}}).Bytes()));
    ASSERT_NE(wrong, nullptr);
    EXPECT_STREQ(wrong->ClassName(), "TGL3Ds");
    Expect3d1Near(wrong->Dimension(), {});
    Expect3d1Near(wrong->MaxPoint(), {});
    // The box does not shrink to nothing: each zero side becomes 0.001.
    Expect3d1Near(wrong->Box().Size().Vektor(), {0.001f, 0.001f, 0.001f});
    Expect3d1Near(wrong->Box().Position().Vektor(), {});
    ASSERT_NE(static_cast<TGL3Ds&>(*wrong).import(), nullptr);
    EXPECT_TRUE(static_cast<TGL3Ds&>(*wrong).import()->MeshList().empty());

    // A garbage file: logged, returned without its mesh.
    const std::string garbage = folder.Write("garbage.3d1", std::string(50, 'V'));
    // LoadImport throws on files too short for their header; through Load3DFile the error only
    // reaches the log, and import() is null.
    auto bad = Load3DFile(garbage);
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(static_cast<TGL3Ds&>(*bad).import(), nullptr);
    EXPECT_TRUE(log.Contains("Load error Read beyond end of file\r\n" + garbage)) << log.Text();

    // A good one: bounds in the model object, the box round them.
    auto good = Load3DFile(folder.Write("good.3d1", File3d1(3, "Zuna Lumbra", {0, 0, 1}).Mesh({{0, 0, 0}, {0.6f, 0.9f, 0.3f}}).Bytes()));
    ASSERT_NE(good, nullptr);
    Expect3d1Near(good->MinPoint(), {0, 0, 1});
    Expect3d1Near(good->MaxPoint(), {0.6f, 0.9f, 1.3f});
    // The box's position is its centre: z runs from 0 + 1 to 0.3 + 1, so the middle is 1.15.
    Expect3d1Near(good->Box().Position().Vektor(), {0.3f, 0.45f, 1.15f});
}

} // namespace
} // namespace kastro
