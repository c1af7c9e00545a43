// The model classes registered at start-up, checked against an outside reader
// (assimp, from Debian's assimp-utils) on its sample models, and drawn.
#include "foundation/folders.h"
#include "render/glhelpers.h"
#include "render/vboobject.h"
#include "scene/import/modelobjects.h"

#include "modelfiles.h"
#include "render/scene_fixture.h"
#include "support/screenshot.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>

namespace kastro {
namespace {

namespace fs = std::filesystem;

// Loads models through Load3DFile and checks their class, name, triangle count, bounds and drawn
// pixels. Triangle counts are held against what the assimp command prints for the same samples,
// and the tests that need the sample folder skip when it is missing. RegisterModelImporters runs
// before the first load, in the fixture's SetUp or early in a drawing test. The drawing tests hand
// their models to the renderer, draw a frame and read single pixels back.
const fs::path kAssimpModels = "/usr/share/assimp/models";

// The cast is unchecked, so the model must be of a class derived from TGl3DVBO. Three indices make
// a triangle, so a face with 36 indices adds 12.
int ModelTriangles(const TGl3DFile& model)
{
    const TVBOObject* vbo = static_cast<const TGl3DVBO&>(model).Vbo();
    int n = 0;
    for (int i = 0; i < vbo->FaceCount(); ++i)
        n += int(std::as_const(*vbo->getFace(i)).Indice().size() / 3);
    return n;
}

// The "Faces" that `assimp info` prints for the file; -1 when it prints none.
int AssimpFaces(const fs::path& file)
{
    const std::string command = "assimp info '" + file.string() + "' 2>/dev/null";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    std::string out;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        out.append(buffer, n);
    ::pclose(pipe);
    std::smatch m;
    // The first match counts: "Faces:   12" gives 12. Without the assimp command the output is
    // empty and the result is -1 too.
    return std::regex_search(out, m, std::regex(R"(Faces:\s+(\d+))")) ? std::stoi(m[1]) : -1;
}

class ModelClasses : public ::testing::Test {
protected:
    void SetUp() override { RegisterModelImporters(); }
    test::ModelFolder folder;
};

TEST_F(ModelClasses, ExtensionsTable)
{
    // Each file written gets this same triangle, so the name alone decides the outcome.
    const std::string obj = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    const struct {
        const char* file;
        const char* className;  // null: no model
        const char* meshName;
    } cases[] = {
        {"Sink.OBJ", "TGL3DOBJ", "Sink"},
        {"sub/sink.obj", "TGL3DOBJ", "sink"},
        {"sub2/sink.Obj", "TGL3DOBJ", "sink"},
        {"sink", nullptr, nullptr},
        {"sink.3ds", nullptr, nullptr},
        {"sink.stl", nullptr, nullptr},
        {"sink.ase", nullptr, nullptr},  // recognised, never a model
        {"gone.obj", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        // gone.obj gets a path but is not written, which covers a known extension on a missing
        // file.
        const std::string path = std::string(c.file) == "gone.obj" ? folder.Path(c.file) : folder.Write(c.file, obj);
        auto model = Load3DFile(path);
        if (!c.className) {
            EXPECT_EQ(model, nullptr) << c.file;
            continue;
        }
        ASSERT_NE(model, nullptr) << c.file;
        EXPECT_STREQ(model->ClassName(), c.className);
        // The mesh takes the file's name without folder and extension, its case kept: Sink.OBJ
        // gives Sink.
        EXPECT_EQ(static_cast<TGl3DVBO&>(*model).Vbo()->Name(), c.meshName);
        EXPECT_EQ(model->FileName(), path);
    }
}

TEST_F(ModelClasses, TriangleCountsAgreeWithTheOutsideReader)
{
    if (!fs::exists(kAssimpModels / "OBJ/box.obj"))
        GTEST_SKIP() << "assimp-testmodels not installed (scripts/setup-deps.sh)";
    for (const char* name : {"OBJ/box.obj", "OBJ/WusonOBJ.obj", "Collada/duck.dae", "Collada/sphere.dae", "Collada/COLLADA.dae",
                             "Collada/teapots.DAE"}) {
        const fs::path file = kAssimpModels / name;
        const int faces = AssimpFaces(file);
        // Stops on -1, so a failed run of the outside reader is not reported as a wrong triangle
        // count.
        ASSERT_GT(faces, 0) << "assimp info gave no face count for " << name;
        auto model = Load3DFile(file.string());
        ASSERT_NE(model, nullptr) << name;
        EXPECT_EQ(ModelTriangles(*model), faces) << name;
    }
    // The outside reader reads no VRML; the sample's OBJ twin is the same mesh.
    auto wuson = Load3DFile((kAssimpModels / "WRL/Wuson.wrl").string());
    ASSERT_NE(wuson, nullptr);
    // -1 needs no check of its own: the loop above has already got a positive count for this OBJ
    // file.
    EXPECT_EQ(ModelTriangles(*wuson), AssimpFaces(kAssimpModels / "OBJ/WusonOBJ.obj"));
}

// A null model is an accepted refusal. What fails the test is a crash, an escaping exception or a
// loaded model whose bounds are the wrong way round.
TEST_F(ModelClasses, EveryOutsideSampleLoadsOrIsRefused)
{
    if (!fs::exists(kAssimpModels))
        GTEST_SKIP() << "assimp-testmodels not installed (scripts/setup-deps.sh)";
    int files = 0;
    for (const char* sub : {"OBJ", "Collada", "WRL", "invalid"})
        for (const auto& entry : fs::directory_iterator(kAssimpModels / sub)) {
            auto model = Load3DFile(entry.path().string());
            if (model) {
                EXPECT_LE(model->MinPoint().x, model->MaxPoint().x) << entry.path();
            }
            ++files;
        }
    // Keeps the test from passing on nearly empty folders; refused files count as well.
    EXPECT_GT(files, 30);
}

// A picture of the OBJ sample box and a textured .3d1 square, kept for looking at.
class ModelPicture : public test::SceneFixture {};

TEST_F(ModelPicture, BoxAndTexturedModelAreDrawn)
{
    if (!fs::exists(kAssimpModels / "OBJ/box.obj"))
        GTEST_SKIP() << "assimp-testmodels not installed (scripts/setup-deps.sh)";
    RegisterModelImporters();
    test::ModelFolder folder;
    QImage checker(64, 64, QImage::Format_RGB32);
    // Cells of 32 pixels give a 2 by 2 board: (0, 0) sums to 0 and is yellow, (40, 0) to 1 and is
    // red, (40, 40) to 2 and is yellow again.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            checker.setPixel(x, y, ((x / 32 + y / 32) % 2) ? qRgb(200, 40, 40) : qRgb(240, 240, 60));
    ASSERT_TRUE(checker.save(QString::fromStdString(folder.Path("checker.png"))));
    test::File3d1 square(3);
    // The material and the mesh come before the index list, because the reader refuses a list that
    // refers to something not yet read.
    square.Material("checker.png")
        .Mesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}})
        .Extra('N', 4, {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1})
        .Extra('T', 4, {0, 0, 1, 0, 1, 1, 0, 1})
        .Indices(0, {0, 1, 2, 0, 2, 3});

    auto box = Load3DFile((kAssimpModels / "OBJ/box.obj").string());
    auto textured = Load3DFile(folder.Write("square.3d1", square.Bytes()));
    ASSERT_NE(box, nullptr);
    ASSERT_NE(textured, nullptr);
    box->Scale().SetAsVector({900, 900, 900, 0});  // the sample is one millimetre wide
    box->Position().SetVektor({-0.8f, 0.5f, 0});
    box->TransformationChanged();
    box->SetShowBox(true);
    textured->Position().SetVektor({0.1f, 0, 0});
    // release() leaves both pointers null, so everything set through them has to come before this.
    renderer->Objects().Add(box.release());
    renderer->Objects().Add(textured.release());
    renderer->GlobalLight = {1, 1, 1, 1};
    LookAt({0, 12, 36}, {0, 0.4f, 0});  // the fixture's view is narrow
    DrawFrame({0.2f, 0.3f, 0.4f, 1});

    const auto background = PixelAtWindow(1, 1);  // a corner nothing covers
    // 1 mm times 900 is 0.9 m, so the front of the box, centred on its position, lies at z = 0.45.
    EXPECT_NE(PixelAt({-0.8f, 0.5f, 0.45f}), background);
    // The texture's two colours on the two halves of its lower row.
    const auto left = PixelAt({0.1f + 0.25f, 0.25f, 0}), right = PixelAt({0.1f + 0.75f, 0.25f, 0});
    // Compares the channels with each other, not with exact colours. (240, 240, 60) passes; (200,
    // 40, 40) fails, as 40 is not above 80.
    const auto yellowish = [](std::array<int, 3> c) { return c[1] > c[2] + 40 && c[1] * 2 > c[0]; };
    const auto reddish = [](std::array<int, 3> c) { return c[0] > 2 * c[1] + 20; };
    EXPECT_TRUE((yellowish(left) && reddish(right)) || (reddish(left) && yellowish(right)))
        << left[0] << " " << left[1] << " " << left[2] << " / " << right[0] << " " << right[1] << " " << right[2];

    {
        TContextActivation active(window.Context());
        QImage shot(kSize, kSize, QImage::Format_RGBA8888);
        glReadBuffer(GL_BACK);
        // GL delivers the bottom row first, hence the mirrored() before saving.
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, shot.bits());
        EXPECT_TRUE(SaveScreenshot(shot.mirrored(), "model_import.png"));
    }

    // The wire model: the square's triangles as lines, its inside empty.
    DrawFilled = false;
    DrawFrame({0.2f, 0.3f, 0.4f, 1});
    DrawFilled = true;
    // This is (0.25, 0.7) within the square: inside triangle 0 2 3, clear of its edges and of the
    // diagonal.
    EXPECT_EQ(PixelAt({0.1f + 0.25f, 0.7f, 0}), PixelAtWindow(1, 1));
}

TEST_F(ModelPicture, ColladaAndVrmlSamplesAreDrawn)
{
    if (!fs::exists(kAssimpModels / "Collada/duck.dae"))
        GTEST_SKIP() << "assimp-testmodels not installed (scripts/setup-deps.sh)";
    RegisterModelImporters();
    auto duck = Load3DFile((kAssimpModels / "Collada/duck.dae").string());
    auto wuson = Load3DFile((kAssimpModels / "WRL/Wuson.wrl").string());
    ASSERT_NE(duck, nullptr);
    ASSERT_NE(wuson, nullptr);
    // Each centred on its spot: the duck is some 1.6 m long in its own units
    // (centimetres), the figure some 3 mm tall and moved by the file's lamp and camera.
    const auto place = [](TGl3DFile& model, float scale, Vec3f spot) {
        const Vec3f middle = (model.MinPoint() + model.MaxPoint()) * 0.5f;
        model.Scale().SetAsVector({scale, scale, scale, 0});
        // A point p is drawn at p * scale + position, so this puts the middle on the spot. With
        // scale 250, middle 0.002 and spot 0.9 the position is 0.4, and 0.4 + 0.5 is 0.9 again.
        model.Position().SetVektor(spot - middle * scale);
        model.TransformationChanged();
    };
    place(*duck, 1, {-0.9f, 0.5f, 0});
    place(*wuson, 250, {0.9f, 0.5f, 0});
    renderer->Objects().Add(duck.release());
    renderer->Objects().Add(wuson.release());
    renderer->GlobalLight = {1, 1, 1, 1};
    LookAt({0, 10, 36}, {0, 0.5f, 0});
    DrawFrame({0.2f, 0.3f, 0.4f, 1});
    EXPECT_NE(PixelAt({-0.9f, 0.5f, 0}), PixelAtWindow(1, 1));
    EXPECT_NE(PixelAt({0.9f, 0.5f, 0}), PixelAtWindow(1, 1));
    {
        TContextActivation active(window.Context());
        QImage shot(kSize, kSize, QImage::Format_RGBA8888);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, shot.bits());
        EXPECT_TRUE(SaveScreenshot(shot.mirrored(), "collada_vrml.png"));
    }
}

TEST_F(ModelPicture, TexturesAreFoundBesideTheFileOrInTheModelsFolder)
{
    RegisterModelImporters();
    test::ModelFolder program, models;
    // ProgramFolder outlives the test, so its value is kept here and put back at the end.
    const std::string savedProgram = ProgramFolder;
    ProgramFolder = program.Folder();
    QImage plain(8, 4, QImage::Format_RGB32);
    plain.fill(qRgb(10, 200, 10));
    std::filesystem::create_directories(program.Path("Modeli"));
    ASSERT_TRUE(plain.save(QString::fromStdString(program.Path("Modeli/pine.png"))));
    ASSERT_TRUE(plain.save(QString::fromStdString(models.Path("oak.png"))));
    test::File3d1 file(3);
    file.Material("oak.png").Material("pine.png").Material("gone.png").Mesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    for (int m = 0; m < 3; ++m)
        file.Indices(m, {0, 1, 2});
    auto model = Load3DFile(models.Write("three.3d1", file.Bytes()));
    ASSERT_NE(model, nullptr);
    // The reference stays usable after release() below, because the model lives on in the
    // renderer's list.
    T3DObject& mesh = *static_cast<TGL3Ds&>(*model).import();
    renderer->Objects().Add(model.release());
    LookAt({0, 0, 30}, {0, 0, 0});

    DrawFrame();
    // Drawing has loaded both textures: oak.png from beside the model, pine.png from Modeli in the
    // program folder.
    EXPECT_NE(mesh.matlist()[0].Texture, 0u);
    EXPECT_NE(mesh.matlist()[1].Texture, 0u);
    EXPECT_TRUE(mesh.matlist()[2].TextureName.empty());  // not looked for again
    {
        TContextActivation active(window.Context());
        // Deleting textures needs the context current. The next frame loads them again.
        mesh.KillMaps();
    }
    EXPECT_EQ(mesh.matlist()[0].Texture, 0u);
    DrawFrame();
    EXPECT_NE(mesh.matlist()[0].Texture, 0u);
    ProgramFolder = savedProgram;
}

} // namespace
} // namespace kastro
