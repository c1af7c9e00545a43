// Model objects: the class chosen by the file's extension, the mesh name, bounds
// and box, world extremes, and failures that give no model.
#include "render/gl3dfile.h"
#include "render/primitives.h"
#include "render/vboobject.h"

#include "render_test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kastro {
namespace {

bool Gl3dNear(Vec4f a, Vec4f b)
{
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z) + std::abs(a.w - b.w) < 1e-5f;
}
bool Gl3dNear(Vec3f a, Vec3f b)
{
    return Gl3dNear(Vec4f{a.x, a.y, a.z, 0}, Vec4f{b.x, b.y, b.z, 0});
}

// A vertex-buffer model whose file name says what the reader gives: "none" no
// mesh, "empty" a mesh without faces, "bad" a failure, anything else one triangle
// spanning x 0 to 0.6, y 0 to 0.9 and z -0.3 to 0.
class Gl3dFakeVbo : public TGl3DVBO {
protected:
    std::unique_ptr<TVBOObject> ReadVbo(const std::string& fileName) override
    {
        if (fileName.find("none") != std::string::npos)
            return nullptr;
        if (fileName.find("bad") != std::string::npos)
            throw std::runtime_error("damaged");
        auto mesh = std::make_unique<TVBOObject>();
        if (fileName.find("empty") == std::string::npos) {
            mesh->NewFace();  // a face group without points does not widen the bounds
            mesh->NewFace()->Points() = {{0, 0, -0.3f}, {0.6f, 0.9f, 0}, {0.6f, 0, 0}};
        }
        return mesh;
    }
};

// A model of another kind, returned whatever its load did.
class Gl3dFakePlain : public TGl3DFile {
public:
    void load(const std::string&) override {}
    void RenderOld(bool, TbaseRender*) override {}
};

struct Gl3dFactory : ::testing::Test {
    Gl3dFactory()
    {
        Register3DFileClass("VBO", [] { return std::make_unique<Gl3dFakeVbo>(); });
        Register3DFileClass("plain", [] { return std::make_unique<Gl3dFakePlain>(); });
    }
    ~Gl3dFactory() override
    {
        Register3DFileClass("vbo", nullptr);
        Register3DFileClass("plain", nullptr);
    }
};

TEST_F(Gl3dFactory, ExtensionPicksTheClassAndTheFirstOccurrenceLeavesTheName)
{
    const struct {
        const char* file;
        const char* meshName;  // null: no model
    } cases[] = {
        {"/m/Sink.VBO", "Sink"},
        {"/m/sink.vbo", "sink"},
        {"/m/sink.Vbo", "sink"},
        {"C:\\m\\a.b.vbo", "a.b"},
        {"/m/my.vbomon.vbo", "mymon.vbo"},
        {"/m.vbo/sink", nullptr},
        {"/m/sink.3ds", nullptr},
        {"/m/sink.stl", nullptr},
        {"/m/none.vbo", nullptr},
        {"/m/bad.vbo", nullptr},
    };
    for (const auto& c : cases) {
        auto model = Load3DFile(c.file);
        if (!c.meshName) {
            EXPECT_EQ(model, nullptr) << c.file;
            continue;
        }
        ASSERT_NE(model, nullptr) << c.file;
        auto* vbo = dynamic_cast<TGl3DVBO*>(model.get());
        ASSERT_NE(vbo, nullptr);
        ASSERT_NE(vbo->Vbo(), nullptr);
        EXPECT_EQ(vbo->Vbo()->Name(), c.meshName) << c.file;
        EXPECT_EQ(vbo->FileName(), c.file);
        EXPECT_FALSE(vbo->Vbo()->Pickable());
    }
    // Another kind is returned even without a mesh.
    auto plain = Load3DFile("/m/x.PLAIN");
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->FileName().empty());
}

TEST_F(Gl3dFactory, AFailedReadIsLoggedAsALoadError)
{
    test::LogCapture log;
    EXPECT_EQ(Load3DFile("/m/bad.vbo"), nullptr);
    EXPECT_TRUE(log.Contains("Load error damaged\r\n/m/bad.vbo")) << log.Text();
    EXPECT_EQ(Load3DFile("/m/none.txt"), nullptr);
    EXPECT_FALSE(log.Contains("none.txt"));
}

TEST_F(Gl3dFactory, BoundsAndTheBoxOneMillimetreLarger)
{
    auto model = Load3DFile("/m/sink.vbo");
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(Gl3dNear(model->Dimension(), {0.6f, 0.9f, 0.3f}));
    EXPECT_TRUE(Gl3dNear(model->MinPoint(), {0, 0, -0.3f}));
    EXPECT_TRUE(Gl3dNear(model->MaxPoint(), {0.6f, 0.9f, 0}));
    TGlCube& box = model->Box();
    EXPECT_TRUE(Gl3dNear(box.Size().Vektor(), {0.601f, 0.901f, 0.301f}));
    EXPECT_TRUE(Gl3dNear(box.Position().Vektor(), {0.3f, 0.45f, -0.15f}));
    EXPECT_TRUE(box.Centered());
    EXPECT_FALSE(box.Pickable());
    EXPECT_FALSE(model->ShowBox());
    EXPECT_TRUE(Gl3dNear(box.LocalMaterial().FaceProperties().Diffuse().Color(), {0, 1, 0, 0.4f}));
    model->SetShowBox(true);
    model->setBoxColor({1, 0, 0, 1});
    EXPECT_TRUE(model->ShowBox());
    EXPECT_TRUE(Gl3dNear(box.LocalMaterial().FaceProperties().Diffuse().Color(), {1, 0, 0, 1}));
    // The box is drawn after the mesh.
    EXPECT_EQ(model->getChild(model->Children().Count() - 1), &box);

    // A mesh without faces has zero bounds, not the extremes of an empty search.
    auto empty = Load3DFile("/m/empty.vbo");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(Gl3dNear(empty->MinPoint(), {}));
    EXPECT_TRUE(Gl3dNear(empty->Dimension(), {}));
    EXPECT_TRUE(Gl3dNear(empty->Box().Size().Vektor(), {0.001f, 0.001f, 0.001f}));
}

TEST_F(Gl3dFactory, WorldExtremesFromTheTwoCornersPerAxis)
{
    auto model = Load3DFile("/m/sink.vbo");
    ASSERT_NE(model, nullptr);
    model->Position().SetVektor({1, 2, 3});
    model->Scale().SetAsVector({-1, 1, 1, 0});  // mirrored in x: the minimum corner lands highest
    model->TransformationChanged();
    const Vec3f max = model->GetMaxPos(), min = model->GetMinPos();
    EXPECT_NEAR(max.x, 1, 1e-5);
    EXPECT_NEAR(min.x, 0.4, 1e-5);
    EXPECT_NEAR(max.y, 2.9, 1e-5);
    EXPECT_NEAR(min.z, 2.7, 1e-5);
}

} // namespace
} // namespace kastro
