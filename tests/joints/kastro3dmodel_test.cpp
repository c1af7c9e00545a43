// Imported models with drills: the model object, its ".mdrl" companion, mirroring,
// its stored record, and the wrapper that puts it on a side and switches drilling.
#include "foundation/propertystream.h"
#include "foundation/streams.h"
#include "joints/drilllists.h"
#include "joints/kastro3dmodel.h"
#include "render/gl3dfile.h"
#include "render/vboobject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kastro {
namespace {

namespace fs = std::filesystem;

// A vertex-buffer mesh scaled in z by the number in its file.
class K3dScaledVbo : public TGl3DVBO {
protected:
    // Lets a test choose the scale through the file's text: "0.5" gives a z scale of 0.5. The
    // returned object is left empty, as the tests need a mesh to exist but never look at its
    // geometry.
    std::unique_ptr<TVBOObject> ReadVbo(const std::string& fn) override
    {
        float z = 1;
        std::ifstream(fn) >> z;
        Scale().SetAsVector({1, 1, z, 0});
        return std::make_unique<TVBOObject>();
    }
};

// A model of another kind.
class K3dPlainModel : public TGl3DFile {
public:
    // The name is how the loading test recognises that this kind was made; loading and drawing do
    // nothing.
    const char* ClassName() const override { return "K3dPlainModel"; }
    void load(const std::string&) override {}
    void RenderOld(bool, TbaseRender*) override {}
};

// ".vbo" files give a vertex-buffer mesh, ".plain" files a mesh of another kind,
// anything else nothing.
struct ModelFiles : ::testing::Test {
    ModelFiles()
    {
        fs::create_directories(dir / "sub.folder");
        // Registered in upper case while the test files end in ".vbo" and the destructor removes
        // it in lower case, so the tests also depend on extensions being matched without regard to
        // case.
        Register3DFileClass("VBO", [] { return std::make_unique<K3dScaledVbo>(); });
        Register3DFileClass("plain", [] { return std::make_unique<K3dPlainModel>(); });
    }
    // The registry of file classes is process-wide, so both entries are taken out again, and the
    // folder goes with everything the test wrote.
    ~ModelFiles() override
    {
        Register3DFileClass("vbo", nullptr);
        Register3DFileClass("plain", nullptr);
        fs::remove_all(dir);
    }

    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // on disk before its path is returned. A repeated name overwrites the earlier file.
    std::string File(const std::string& name, const std::string& text = "1")
    {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    // A ".mdrl" with `lists` drill lists of one drill each, the first drill at x.
    std::string Drills(const std::string& name, int lists, float x = 0.01f)
    {
        // Uses a model without a mesh as the writer, so the companion has the format the model
        // itself saves. Every list gets one drill at the same x.
        TKastro3DModel source;
        for (int i = 0; i < lists; ++i) {
            TSingleDrill* drill = source.Drill().NewDrillObject()->DrilListObject().NewSingleDrill();
            drill->Position().SetX(x);
        }
        const std::string path = (dir / name).string();
        source.SaveToFile(path);
        return path;
    }
    // Counts single drills over all lists, whereas Drill().GetCount() counts the lists themselves.
    static int DrillCount(TKastro3DModel& model)
    {
        std::vector<TSingleDrill*> drills;
        model.CollectSingleDrill(&drills);
        return int(drills.size());
    }
    // Needs at least one list with one drill in it; nothing here checks for that.
    static float FirstDrillX(TKastro3DModel& model)
    {
        return model.Drill().getDrillObject(0)->DrilListObject().getDril(0)->Position().X();
    }

    // The process number keeps test programs that run at the same time out of each other's
    // folders.
    fs::path dir = fs::temp_directory_path() / ("k3dmd_" + std::to_string(::getpid()));
};

// Only a dot after the last slash counts as the start of an extension. "hinge.v2.3d1" loses just
// "3d1", and the dot in "sub.folder" is left alone when the file name has none.
TEST_F(ModelFiles, CompanionNameCutsAtTheLastDotOfTheFileName)
{
    EXPECT_EQ(TKastro3DModel::CompanionFile("/m/hinge.v2.3d1"), "/m/hinge.v2.mdrl");
    EXPECT_EQ(TKastro3DModel::CompanionFile("/m/sub.folder/hinge"), "/m/sub.folder/hinge.mdrl");
}

TEST_F(ModelFiles, LoadingGivesTheMeshAndTheDrillsBesideIt)
{
    // The companion has to be on disk before the load, which looks for it by the mesh file's name.
    // Two lists of one drill each give 2 in both counts below.
    Drills("hinge.mdrl", 2);
    TKastro3DModel model;
    model.LoadFromFile(File("hinge.vbo"));
    ASSERT_NE(model.Model(), nullptr);
    EXPECT_EQ(model.Drill().GetCount(), 2);
    EXPECT_EQ(DrillCount(model), 2);

    // Again with a file without drills: the first mesh and lists are gone.
    model.LoadFromFile(File("plate.plain"));
    ASSERT_NE(model.Model(), nullptr);
    EXPECT_STREQ(model.Model()->ClassName(), "K3dPlainModel");
    // There is no "plate.mdrl", so the lists of the hinge must be dropped and not carried over.
    EXPECT_EQ(model.Drill().GetCount(), 0);

    // A name without a dot, inside a folder with one.
    Drills("sub.folder/bare.mdrl", 1);
    // No file called "bare" exists and the name has no extension, so no mesh comes, yet the drills
    // beside it are still read.
    model.LoadFromFile((dir / "sub.folder" / "bare").string());
    EXPECT_EQ(model.Model(), nullptr);
    EXPECT_EQ(model.Drill().GetCount(), 1);
}

TEST_F(ModelFiles, MirroringOnlyAVertexBufferMesh)
{
    Drills("hinge.mdrl", 1, 0.01f);
    TKastro3DModel model;
    model.LoadFromFile(File("hinge.vbo"));
    // Mirroring on axis 0 changes the drills too: x goes from 0.01 to -0.01, and switching it off
    // brings 0.01 back.
    model.setIsMirror(0, true);
    EXPECT_TRUE(model.getIsMirror(0));
    EXPECT_NEAR(FirstDrillX(model), -0.01f, 1e-6);
    model.setIsMirror(0, false);
    EXPECT_FALSE(model.getIsMirror(0));
    EXPECT_NEAR(FirstDrillX(model), 0.01f, 1e-6);

    // The first file gives a mesh of another kind, the second no mesh at all. In both cases the
    // request is ignored and the flag stays false.
    for (const char* other : {"plate.plain", "none.txt"}) {
        TKastro3DModel plain;
        plain.LoadFromFile(File(other));
        plain.setIsMirror(1, true);
        EXPECT_FALSE(plain.getIsMirror(1)) << other;
    }
}

// A z scale of 1 is left out of the record, while 0.5 is stored. The property's name stands as
// plain text in the saved bytes, so a text search is enough to tell.
TEST_F(ModelFiles, ScaleIsWrittenOnlyWhenItIsNotOne)
{
    for (const auto& [scale, written] : {std::pair{"1", false}, std::pair{"0.5", true}}) {
        TKastro3DModel model;
        model.LoadFromFile(File("m.vbo", scale));
        MemoryStream stream;
        model.SaveTostream(stream);
        const std::string bytes(stream.Bytes().begin(), stream.Bytes().end());
        EXPECT_EQ(bytes.find("mdscl") != std::string::npos, written) << scale;
    }
}

TEST_F(ModelFiles, DamagedCompanionReadsAsFarAsItCan)
{
    const std::string full = Drills("full.mdrl", 3);
    std::ifstream in(full, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // The cuts leave an empty file, a few bytes of the start, half, and all but the last byte.
    // None may keep the mesh from loading, and none may yield more than the three lists that were
    // written.
    for (std::size_t cut : {std::size_t(0), std::size_t(7), bytes.size() / 2, bytes.size() - 1}) {
        std::ofstream(dir / "cut.mdrl", std::ios::binary) << bytes.substr(0, cut);
        TKastro3DModel model;
        model.LoadFromFile(File("cut.vbo"));
        EXPECT_NE(model.Model(), nullptr);
        EXPECT_LE(model.Drill().GetCount(), 3);
    }
}

TEST_F(ModelFiles, WrapperLoadsWithItsDrillSwitch)
{
    // The switch is set before the load and must survive it: the companion holds two drills, yet
    // the wrapper hands out none.
    Drills("hinge.mdrl", 2);
    TSidedKastro3DModel off;
    off.SetDrillActive(false);
    ASSERT_TRUE(off.LoadModel(File("hinge.vbo")));
    ASSERT_NE(off.GetKastro3DModel(), nullptr);
    std::vector<TSingleDrill*> drills;
    off.CollectSingleDrill(&drills);
    EXPECT_TRUE(drills.empty());

    TSidedKastro3DModel nothing;
    EXPECT_FALSE(nothing.LoadModel(File("empty.txt")));
    // GetisEmpty answers false even here, so the result of LoadModel is what tells a caller that
    // no mesh came.
    EXPECT_FALSE(nothing.GetisEmpty());
}

TEST_F(ModelFiles, WrapperRecordKeepsMirrorsOnlyWithAModel)
{
    Drills("hinge.mdrl", 1);
    TSidedKastro3DModel source;
    source.LoadModel(File("hinge.vbo"));
    source.GetKastro3DModel()->setIsMirror(2, true);
    source.SetDrillActive(false);
    const std::string record = source.SaveToString();

    // The mesh is loaded before the record is read, because the mirror flags need a model to go
    // to. Axis 0 is checked as well, to see that the flag landed on axis 2 and not on all.
    TSidedKastro3DModel loaded;
    loaded.LoadModel(File("hinge.vbo"));
    loaded.LoadFromString(record);
    EXPECT_TRUE(loaded.GetKastro3DModel()->getIsMirror(2));
    EXPECT_FALSE(loaded.GetKastro3DModel()->getIsMirror(0));
    EXPECT_FALSE(loaded.DrillActive());

    // The opposite order: without a model the record gives its drill switch alone. Its mirrors are
    // not kept for later, so the mesh loaded afterwards starts unmirrored.
    TSidedKastro3DModel early;
    early.LoadFromString(record);
    EXPECT_FALSE(early.DrillActive());
    early.LoadModel(File("hinge.vbo"));
    EXPECT_FALSE(early.GetKastro3DModel()->getIsMirror(2));
}

TEST_F(ModelFiles, CopyingWrappersWithAndWithoutModels)
{
    Drills("hinge.mdrl", 1);
    TSidedKastro3DModel source;
    source.LoadModel(File("hinge.vbo"));
    source.GetKastro3DModel()->setIsMirror(1, true);
    source.SetDrillActive(false);
    source.SetSide(3);

    TSidedKastro3DModel withModel;
    withModel.LoadModel(File("hinge.vbo"));
    // Both sides have a model here, so the mirror flag moves from one to the other along with the
    // switch.
    withModel.Kopiraj(source);
    EXPECT_TRUE(withModel.GetKastro3DModel()->getIsMirror(1));
    EXPECT_FALSE(withModel.DrillActive());

    // Either side without a model: marker and switch only.
    TSidedKastro3DModel bare;
    // Copying does not create a model: the target takes side 3 and the switch and still has no
    // mesh.
    bare.Kopiraj(source);
    EXPECT_EQ(bare.Side(), 3);
    EXPECT_FALSE(bare.DrillActive());
    EXPECT_EQ(bare.GetKastro3DModel(), nullptr);
    // A source without a model leaves the target's mesh and its mirrors as they were.
    withModel.Kopiraj(bare);
    EXPECT_TRUE(withModel.GetKastro3DModel()->getIsMirror(1));
}

} // namespace
} // namespace kastro
