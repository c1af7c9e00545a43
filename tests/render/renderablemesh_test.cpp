/*
 * Checks what a mesh derives from its positions and index batches: normals, triangles, texture
 * coordinates and outline loops. Normals are gathered per position across all batches, so sharing
 * or copying a position decides between smooth and sharp edges. Texture and material tests install
 * a small fixed catalogue through a program-wide setter, and must remove it before the local
 * object goes away.
 */
#include "render/facematerial.h"
#include "render/renderablemesh.h"

#include <gmock/gmock.h>

namespace kastro {
namespace {

TEST(RenderableMesh, SharedPositionsSmoothAndCopiesStaySharp)
{
    // Two triangles folded along the edge (0,0,0)-(1,0,0): one in z = 0, one in y = 0.
    TRenderableMesh shared;
    shared.Points() = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}};
    shared.SmoothGroupList().NewSmoothGroup()->Indice() = {0, 2, 1};
    shared.SmoothGroupList().NewSmoothGroup()->Indice() = {0, 1, 3};
    shared.CalcNormals(false);
    // Positions 0 and 1 belong to both triangles, so their normals mix although the triangles are
    // in separate groups. Only the signs and a minimum are checked, not the exact weighting.
    const Vec3f n0 = shared.Normals()[0];
    EXPECT_GT(n0.z, 0.1f);
    EXPECT_LT(n0.y, -0.1f);  // averaged between +Z and -Y

    TRenderableMesh split;
    // Positions 3 and 4 repeat 0 and 1, so each triangle has its own and nothing is averaged.
    split.Points() = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {1, 0, 0}, {0, 0, -1}};
    split.SmoothGroupList().NewSmoothGroup()->Indice() = {0, 2, 1};
    split.SmoothGroupList().NewSmoothGroup()->Indice() = {3, 4, 5};
    split.CalcNormals(false);
    EXPECT_FLOAT_EQ(split.Normals()[0].z, 1);
    EXPECT_FLOAT_EQ(split.Normals()[3].y, -1);
}

TEST(RenderableMesh, DegenerateAndUnusedPositionsGetUpNormals)
{
    TRenderableMesh mesh;
    // The first three positions lie on one line, so their triangle has no area, and no triangle
    // uses the fourth. Neither gives a direction to normalise, so the default is used.
    mesh.Points() = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {5, 5, 5}};
    mesh.SmoothGroupList().NewSmoothGroup()->Indice() = {0, 1, 2};
    mesh.CalcNormals(true);
    for (const Vec3f& n : mesh.Normals())
        EXPECT_FLOAT_EQ(n.y, -1);  // (0, 1, 0), negated
}

TEST(RenderableMesh, BatchWithAnIndexPastThePositionsIsLeftOut)
{
    // Every batch kind, each with one bad index among good ones: the good batch
    // still gets its normal, the bad one is skipped instead of reading past the list.
    for (const GLenum type : {GLenum(GL_TRIANGLES), GLenum(GL_TRIANGLE_STRIP), GLenum(GL_TRIANGLE_FAN),
                              GLenum(GL_QUADS), GLenum(GL_QUAD_STRIP)}) {
        TRenderableMesh mesh;
        mesh.Points() = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        TsmoothGroup* good = mesh.SmoothGroupList().NewSmoothGroup();
        good->FaceType = GL_TRIANGLES;
        good->Indice() = {0, 2, 1};
        TsmoothGroup* bad = mesh.SmoothGroupList().NewSmoothGroup();
        bad->FaceType = type;
        // The bad values pass both ends of the list. The leading 0, 1, 2 is valid but wound
        // against the good batch, so counting even that part would spoil the +Z normal at position
        // 0.
        bad->Indice() = {0, 1, 2, 100000, 3, -1};
        mesh.CalcNormals(false);
        ASSERT_EQ(mesh.Normals().size(), 4u);
        EXPECT_FLOAT_EQ(mesh.Normals()[0].z, 1) << type;
    }
}

TEST(RenderableMesh, BatchesGiveTheirTriangles)
{
    struct Case {
        GLenum type;
        int indices;
        int triangles;
    };
    // Leftover indices are ignored: 7 give two triangles. Strips and fans give n - 2, each quad
    // gives two, and a quad strip of 6 holds two quads. Lines have no triangles.
    const Case cases[] = {
        {GL_TRIANGLES, 7, 2}, {GL_TRIANGLE_STRIP, 5, 3}, {GL_TRIANGLE_FAN, 5, 3},
        {GL_QUADS, 8, 4},     {GL_QUAD_STRIP, 6, 4},     {GL_LINES, 6, 0},
    };
    for (const Case& c : cases) {
        TsmoothGroup g;
        g.FaceType = c.type;
        for (int i = 0; i < c.indices; ++i)
            g.Indice().push_back(i);
        TIntegerList out;
        g.GetTriangles(&out);
        EXPECT_EQ(int(out.size()), 3 * c.triangles) << c.type;
    }
    TsmoothGroup strip;
    strip.FaceType = GL_TRIANGLE_STRIP;
    strip.Indice() = {10, 11, 12, 13};
    TIntegerList out;
    strip.GetTriangles(&out);
    // Every second triangle of a strip is wound the other way, so 11, 12, 13 comes out reversed to
    // keep one facing.
    EXPECT_THAT(out, testing::ElementsAre(10, 11, 12, 13, 12, 11));
    // A null list must be accepted without a crash.
    strip.GetTriangles(nullptr);
}

// A catalogue with one material, "Oak" at index 3, and constant repeat factors, so expected
// coordinates can be worked out by hand. The drawing calls do nothing.
class FixedCatalogue : public TMaterialCatalogue {
public:
    bool bump = false;
    void GetTexRepeatFactor(int, float, float, float& tX, float& tY, bool& haveBump) const override
    {
        tX = 2;
        tY = 3;
        haveBump = bump;
    }
    std::string GetNormalMapName(int, float, float) const override { return "n.png"; }
    void Render(TbaseRender*, int, float, float, bool) const override {}
    void DrawMatProp(TbaseRender*, int) const override {}
    int IndexOfName(const std::string& name) const override { return name == "Oak" ? 3 : -1; }
    std::string NameOfIndex(int index) const override { return index == 3 ? "Oak" : ""; }
    bool TexSize(int index, float& x, float& y) const override
    {
        x = 2000;
        y = 1000;
        // The size is filled in for any index, so only the return value tells a known material
        // from an unknown one.
        return index == 3;
    }
    void DrawFaceTexture(TbaseRender*, int) const override {}
};

TEST(RenderableMesh, TextureProjectionSwapsAxesWhenRotated)
{
    FixedCatalogue catalogue;
    SetMaterialCatalogue(&catalogue);
    TMaterialProxyMesh mesh;
    mesh.Points() = {{1, 1, 0}, {2, 5, 0}};
    // Projects on x and y, measured from the smallest corner (1, 1).
    mesh.CalcTexCoord(0, 1, false);
    EXPECT_FLOAT_EQ(mesh.TexCoord()[1].s, 2);   // (2 - 1) * 2
    EXPECT_FLOAT_EQ(mesh.TexCoord()[1].t, 12);  // (5 - 1) * 3
    mesh.CalcTexCoord(0, 1, true);
    EXPECT_FLOAT_EQ(mesh.TexCoord()[1].s, 8);   // (5 - 1) * 2
    EXPECT_FLOAT_EQ(mesh.TexCoord()[1].t, 3);   // (2 - 1) * 3
    EXPECT_TRUE(mesh.Tex1Coord().empty());

    catalogue.bump = true;
    mesh.CalcTexCoord(0, 2, false);  // no extent along Z
    // With a bump map the repeated coordinates move to the second set, and the first runs from 0
    // to 1 over the extent. Along z the extent is 0, and the result must be 0 instead of a
    // division by zero.
    EXPECT_FLOAT_EQ(mesh.Tex1Coord()[1].s, 2);
    EXPECT_FLOAT_EQ(mesh.TexCoord()[1].s, 1);
    EXPECT_FLOAT_EQ(mesh.TexCoord()[1].t, 0);
    // The catalogue is a local object, so it is unregistered before it is destroyed.
    SetMaterialCatalogue(nullptr);

    mesh.CalcTexCoord(0, 1, false);  // without a catalogue the factors are 0
    EXPECT_FLOAT_EQ(mesh.TexCoord()[1].s, 0);
}

TEST(RenderableMesh, FaceMaterialFollowsTheCatalogue)
{
    FixedCatalogue catalogue;
    SetMaterialCatalogue(&catalogue);
    TFaceMaterial material;
    material.SetS(0.5f);
    int changes = 0;
    material.OnMatChange = [&] { ++changes; };
    EXPECT_FLOAT_EQ(material.S(), 0.5f);
    material.SetTexName("Oak");
    EXPECT_EQ(material.TexIndex(), 3);
    // The catalogue's size takes over from the material's own value: 2000 / 1000 = 2.
    EXPECT_FLOAT_EQ(material.S(), 2);
    EXPECT_FLOAT_EQ(material.T(), 1);
    material.SetTexName("Oak");  // unchanged: no event
    // An unknown index is a change as well and clears the name, which makes the second event.
    material.SetTexIndex(7);
    EXPECT_EQ(material.TexName(), "");
    EXPECT_EQ(changes, 2);
    material.SetTexName("Missing");
    EXPECT_EQ(material.TexIndex(), -1);
    // An unknown name gives -1, and the material's own value applies again.
    EXPECT_FLOAT_EQ(material.S(), 0.5f);
    SetMaterialCatalogue(nullptr);
}

TEST(RenderableMesh, ProxyColourSplitsIntoChannels)
{
    TMaterialProxy proxy;
    // Red is the lowest byte: 0x00 red, 0x80 = 128 green, 0xFF blue.
    proxy.setColor(2, 0x00FF8000);
    EXPECT_FLOAT_EQ(proxy.SlotColor(2).x, 0);
    EXPECT_NEAR(proxy.SlotColor(2).y, 128.0f / 255, 1e-6f);
    EXPECT_FLOAT_EQ(proxy.SlotColor(2).z, 1);
}

TEST(RenderableMesh, OutlinesConnectToTheLoopBefore)
{
    TAffineVectorList back, front;
    for (int i = 0; i < 12; ++i) {
        back.push_back({float(i), 0, 0});
        front.push_back({float(i), 0, 1});
    }
    TRenderableLines lines;
    lines.AddEdge(back, true);
    lines.AddEdgeAndConnectToLast(front, false);
    ASSERT_EQ(lines.SmoothGroupList().Count(), 3);
    const TsmoothGroup& joins = *lines.SmoothGroupList().getSmoothGroup(0);
    EXPECT_EQ(joins.FaceType, GLenum(GL_LINES));
    // Twelve joins of two indices. The second loop's points follow the first twelve, so the first
    // join runs from 0 to 12.
    EXPECT_EQ(joins.Indice().size(), 24u);
    EXPECT_EQ(joins.Indice()[1], 12);
    EXPECT_EQ(lines.SmoothGroupList().getSmoothGroup(2)->FaceType, GLenum(GL_LINE_LOOP));

    TRenderableLines open;
    open.AddEdge(back, false);
    // Left open, 12 points make 11 segments of two indices.
    EXPECT_EQ(open.SmoothGroupList().getSmoothGroup(0)->Indice().size(), 22u);
}

} // namespace
} // namespace kastro
