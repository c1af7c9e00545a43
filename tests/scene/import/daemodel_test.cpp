// The COLLADA document reader and importer on small documents: asset, libraries,
// effects, primitives, node transforms and references, damaged index lists and
// reference cycles.
#include "render/material.h"
#include "render/vboface.h"
#include "render/vboobject.h"
#include "scene/import/daeimporter.h"
#include "scene/import/daemodel.h"
#include "scene/import/modeltext.h"

#include "modelfiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace kastro {
namespace {

// The asset text always lands in an asset element ahead of the body, even when it is empty. The
// declaration spells the encoding as utf-8, and the byte-order-mark test finds and replaces that
// very word, so it must stay in the text.
std::string DaeDocument(const std::string& body, const std::string& asset = "")
{
    return R"(<?xml version="1.0" encoding="utf-8"?>
<COLLADA xmlns="http://www.collada.org/2005/11/COLLADASchema" version="1.4.1"><asset>)" +
           asset + "</asset>" + body + "</COLLADA>";
}

// A geometry of the given positions with one primitive element (VERTEX at offset 0).
std::string DaeGeometry(const std::string& id, const std::string& positions, const std::string& primitive, const std::string& sources = "")
{
    // The ids grow from the geometry's own: "g" gives "g-pos" and "g-v". The primitives built in
    // these tests name "#v" instead, so the expected corners also rely on the reader reaching the
    // positions without a match on that name. Extra sources stand before the positions.
    return R"(<geometry id=")" + id + R"("><mesh>)" + sources + R"(<source id=")" + id + R"(-pos"><float_array>)" + positions +
           R"(</float_array><technique_common><accessor stride="3"/></technique_common></source>
<vertices id=")" + id + R"(-v"><input semantic="POSITION" source="#)" + id + R"(-pos"/></vertices>)" + primitive +
           "</mesh></geometry>";
}

// The list p holds one index per corner while VERTEX is the only input. An extra input at offset 1
// makes it two, so "0 0 1 1 2 2" is then three corners and not two triangles.
std::string DaeTriangles(const std::string& p, const std::string& material = "", const std::string& extraInputs = "")
{
    return R"(<triangles material=")" + material + R"("><input semantic="VERTEX" source="#v" offset="0"/>)" + extraInputs + "<p>" + p +
           "</p></triangles>";
}

// No scene element points at the visual scene, so a document built here depends on the importer
// choosing a scene by its place in the library.
std::string DaeScene(const std::string& nodes)
{
    return "<library_visual_scenes><visual_scene id=\"s\">" + nodes + "</visual_scene></library_visual_scenes>";
}

// Corner 1, at (1, 0, 0), is the only one with x other than 0, and corner 0 is the origin. Tests
// can therefore follow a transform or a placement through a single point.
const std::string kDaeTriangle = "0 0 0 1 0 0 0 1 0";

::testing::AssertionResult DaeSame(Vec4f a, Vec4f b)
{
    // The four differences are summed before the one comparison, so small errors in several
    // components add up. A NaN in either vector makes the comparison false and so counts as a
    // difference.
    const float d = std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z) + std::abs(a.w - b.w);
    if (d < 1e-5f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") != (" << b.x << ", " << b.y << ", "
                                         << b.z << ", " << b.w << ")";
}
::testing::AssertionResult DaeSame(Vec3f a, Vec3f b) { return DaeSame(Vec4f{a.x, a.y, a.z, 0}, Vec4f{b.x, b.y, b.z, 0}); }

// Googletest builds a new fixture for each test, so each has a folder of its own that goes away
// with it. Read stops at the document model, while Import runs the whole way to a render object.
class DaeFiles : public ::testing::Test {
protected:
    std::string Write(const std::string& document, const std::string& name = "")
    {
        // A fixed name is needed only where another document refers to the file. Otherwise a fresh
        // name keeps the importer from answering with a model it has cached under the same path.
        return folder.Write(name.empty() ? test::ModelFolder::Unique("m", ".dae") : name, document);
    }
    std::unique_ptr<TDAEModel> Read(const std::string& document)
    {
        // Errors thrown while loading pass through to the test, which is how the tests of damaged
        // documents see them.
        auto model = std::make_unique<TDAEModel>();
        model->LoadFromFile(Write(document));
        return model;
    }
    std::unique_ptr<TVBOObject> Import(const std::string& document, const std::string& asset = "")
    {
        // The result may be null, so the tests assert on it before they touch a face.
        return TDAEModelImporter::LoadDAE(Write(DaeDocument(document, asset)));
    }
    test::ModelFolder folder;
};

TEST_F(DaeFiles, AssetUnitAndUpAxis)
{
    // A meter of 0 and a unit without a meter both fall back to 1, which keeps a later scaling
    // from collapsing the model. An empty up_axis counts as Y_UP, just like a missing one.
    const struct {
        const char* asset;
        double meter;
        TDAEUp_Axis up;
    } cases[] = {
        {R"(<unit meter="0.0254" name="inch"/><up_axis>Z_UP</up_axis>)", 0.0254, TDAEUp_Axis::Z_UP},
        {R"(<unit meter="0"/><up_axis>X_UP</up_axis>)", 1, TDAEUp_Axis::X_UP},
        {R"(<unit name="cm"/><up_axis></up_axis>)", 1, TDAEUp_Axis::Y_UP},
        {"", 1, TDAEUp_Axis::Y_UP},
    };
    for (const auto& c : cases) {
        // A document with no libraries at all is still readable at this level. The importer is
        // stricter and throws when there is no visual scene.
        auto model = Read(DaeDocument("", c.asset));
        EXPECT_NEAR(model->fmeter, c.meter, 1e-9) << c.asset;
        EXPECT_EQ(model->fUpAxis, c.up) << c.asset;
    }
}

TEST_F(DaeFiles, FirstLibraryAndPrimitiveKindsInOrder)
{
    // This element follows the triangles in mesh "a", so file order alone would put the triangles
    // first.
    const std::string polygons = R"(<polygons><input semantic="VERTEX" source="#v" offset="0"/><p>0 1 2</p></polygons>)";
    auto model = Read(DaeDocument("<library_geometries>" + DaeGeometry("a", kDaeTriangle, DaeTriangles("0 1 2 0 1 2") + polygons) +
                                  "</library_geometries><library_geometries>" + DaeGeometry("b", kDaeTriangle, DaeTriangles("0 1 2")) +
                                  "</library_geometries>"));
    // Mesh "b" sits in a second library_geometries element and must not appear, or the count would
    // be 2.
    ASSERT_EQ(model->Meshes().size(), 1u);
    ASSERT_EQ(model->Meshes()[0]->FSubMeshes.size(), 1u);
    // TriangleCount counts corners, so 3 means one triangle. The two triangles of the other
    // element would have added six more.
    EXPECT_EQ(model->Meshes()[0]->FSubMeshes[0]->TriangleCount(), 3);  // the polygons alone
}

TEST_F(DaeFiles, CornersOfEachPrimitiveKind)
{
    // Ten positions (i, 0, 0); the corners' position indexes name the expected x.
    std::string positions;
    // Because x equals the index of the position, the x values read back spell out which indexes
    // the reader used.
    for (int i = 0; i < 10; ++i)
        positions += std::to_string(i) + " 0 0 ";
    // Normal 0 points along z, normal 1 along y and normal 2 along x, so one component is enough
    // to tell which was taken.
    const std::string normals = R"(<source id="n"><float_array>0 0 1 0 1 0 1 0 0</float_array></source>)";
    // With offsets 0 and 1 each corner takes two numbers from the list, and a reader stepping by
    // one would take normal indexes for positions.
    const std::string twoInputs = R"(<input semantic="VERTEX" source="#v" offset="0"/><input semantic="NORMAL" source="#n" offset="1"/>)";
    // In the polylist, the four corners 3 4 5 6 fan from 3 into (3, 4, 5) and (3, 5, 6), each
    // stored reversed as 3 5 4 and 3 6 5. A damaged list loses only what cannot be built: index 50
    // drops its own triangle, and 7 8 9 after it is kept. A vcount that asks for more corners than
    // remain adds nothing.
    const struct {
        const char* what;
        std::string primitive;
        std::vector<float> xs;  // corners as stored: each triangle reversed (0, 2, 1)
    } cases[] = {
        {"triangles", DaeTriangles("0 0 1 1 2 2", "", R"(<input semantic="NORMAL" source="#n" offset="1"/>)"), {0, 2, 1}},
        {"polylist 3 4 3", R"(<polylist count="3">)" + twoInputs + "<vcount>3 4 3</vcount><p>0 0 1 0 2 0  3 0 4 0 5 0 6 0  7 0 8 0 9 0</p></polylist>",
         {0, 2, 1, 3, 5, 4, 3, 6, 5, 7, 9, 8}},
        // corners at the step of the inputs, fanned
        {"polygons of four corners", R"(<polygons count="1">)" + twoInputs + "<p>4 0 5 0 6 0 7 0</p></polygons>", {4, 6, 5, 4, 7, 6}},
        // damaged lists: a short tail, indexes past the source, vcount past the list
        {"triangles list short", DaeTriangles("1 2 3 4 5"), {1, 3, 2}},
        {"triangles index past source", DaeTriangles("1 2 3 4 50 6 7 8 9"), {1, 3, 2, 7, 9, 8}},
        {"polylist vcount past list", R"(<polylist count="3"><input semantic="VERTEX" source="#v" offset="0"/><vcount>3 4 3</vcount><p>0 1 2 3 4</p></polylist>)",
         {0, 2, 1}},
        {"polylist count below vcount", R"(<polylist count="1"><input semantic="VERTEX" source="#v" offset="0"/><vcount>3 3</vcount><p>0 1 2 3 4 5</p></polylist>)",
         {0, 2, 1}},
        {"negative offset", R"(<triangles><input semantic="VERTEX" source="#v" offset="-4"/><p>0 1 2</p></triangles>)", {0, 2, 1}},
        // inputs sharing an offset share the corner's one index (as exporters write them)
        {"triangles sharing offset 0", DaeTriangles("0 1 2 3 4 5", "", R"(<input semantic="NORMAL" source="#n" offset="0"/>)"), {0, 2, 1, 3, 5, 4}},
        {"polylist sharing offset 0",
         R"(<polylist count="2"><input semantic="VERTEX" source="#v" offset="0"/><input semantic="NORMAL" source="#n" offset="0"/>)"
         "<vcount>3 3</vcount><p>0 1 2 3 4 5</p></polylist>",
         {0, 2, 1, 3, 5, 4}},
        // a polygon count far beyond the list is not made
        {"polylist vcount beyond any list", R"(<polylist count="2"><input semantic="VERTEX" source="#v" offset="0"/><vcount>3 2000000000</vcount><p>0 1 2 3 4</p></polylist>)",
         {0, 2, 1}},
    };
    // Each row is a document of its own, read afresh, so one damaged list cannot affect the next
    // row.
    for (const auto& c : cases) {
        auto read = Read(DaeDocument("<library_geometries>" + DaeGeometry("g", positions, c.primitive, normals) + "</library_geometries>"));
        ASSERT_EQ(read->Meshes().size(), 1u) << c.what;
        // The at() call throws when the primitive gave no submesh, which fails the test instead of
        // reading past an empty list.
        const TGEMesh& sub = *read->Meshes()[0]->FSubMeshes.at(0);
        std::vector<float> xs;
        for (const TGEVertex& v : sub.Triangles())
            xs.push_back(v.Pos.x);
        EXPECT_EQ(xs, c.xs) << c.what;
        // In both of these rows every corner has the same index for its position and its normal,
        // once written twice and once shared at offset 0, so the same checks fit both.
        if (std::string(c.what) == "triangles" || std::string(c.what) == "triangles sharing offset 0") {
            // Stored corner 1 is corner 2 of the file. Had the reversal moved the positions but
            // left the normals, normal 1 would be here and y would be 1.
            EXPECT_EQ(sub.Triangles()[1].Nor.y, 0);
            EXPECT_EQ(sub.Triangles()[1].Nor.x, 1);  // normal 2 with corner 2
            EXPECT_FALSE(sub.Triangles()[0].GenerateNormal);
        }
    }
}

TEST_F(DaeFiles, EffectsGiveTheMaterialsColoursAndTextures)
{
    const std::string images = R"(<library_images><image id="wood" name="Wood"><init_from>file://wood.png</init_from></image>
<image id="stone"><init_from>stone.png</init_from></image></library_images>)";
    // The params go beside the technique and not inside it, since the sampler and surface
    // definitions belong to the profile.
    auto effect = [](const std::string& id, const std::string& sid, const std::string& shaders, const std::string& params = "") {
        return R"(<effect id=")" + id + R"("><profile_COMMON>)" + params + R"(<technique sid=")" + sid + R"(">)" + shaders +
               "</technique></profile_COMMON></effect>";
    };
    // The texture "samp" is followed step by step: the sampler names the surface, the surface
    // names the image "stone", and the image gives stone.png. The sampler writes SURF for the sid
    // "surf", so that step must ignore case.
    const std::string stoneParams = R"(<newparam sid="surf"><surface type="2D"><init_from>stone</init_from></surface></newparam>
<newparam sid="samp"><sampler2D><source>SURF</source></sampler2D></newparam>)";
    // The effects "red" and "plain" have the same shader and differ only in the technique's sid.
    // The sid "default" is not accepted, which is why the second material keeps its defaults. The
    // texture "wood-sampler" has no newparam, yet must still lead to the image "wood".
    const std::string effects = "<library_effects>" +
                                effect("red", "COMMON", "<phong><diffuse><color>0.8 0.1 0.1 1</color></diffuse></phong>") +
                                effect("plain", "default", "<phong><diffuse><color>0.8 0.1 0.1 1</color></diffuse></phong>") +
                                effect("woody", "common", R"(<lambert><diffuse><texture texture="wood-sampler"/></diffuse></lambert>
<phong><diffuse><color>0 1 0 1</color></diffuse></phong>)") +
                                effect("stony", "blinn", R"(<blinn><diffuse><texture texture="samp"/></diffuse></blinn>)", stoneParams) +
                                "</library_effects>";
    // The reference "#WOODY" meets an effect whose id is "woody", so effect ids are matched
    // without regard to case.
    const std::string materials = R"(<library_materials><material id="m1"><instance_effect url="#red"/></material>
<material id="m2"><instance_effect url="#plain"/></material><material id="m3"><instance_effect url="#WOODY"/></material>
<material id="m4"><instance_effect url="#stony"/></material></library_materials>)";
    auto model = Read(DaeDocument(images + effects + materials));
    const TGEMaterials& m = model->Materials();
    ASSERT_EQ(m.Count(), 4);
    // A material's name is its id with "#" in front. Once a technique is read, the ambient becomes
    // black with alpha 1. A texture leaves the diffuse white, while "#m2", whose technique is
    // passed over, is white throughout.
    const struct {
        int index;
        const char* name;
        Vec4f ambient, diffuse, specular;
        const char* map;  // the end of the diffuse map's name
    } cases[] = {
        {0, "#m1", {0, 0, 0, 1}, {0.8f, 0.1f, 0.1f, 1}, {1, 1, 1, 1}, ""},
        {1, "#m2", {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, ""},
        {2, "#m3", {0, 0, 0, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, "wood.png"},  // the later phong colour does not win
        {3, "#m4", {0, 0, 0, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, "stone.png"},
    };
    for (const auto& c : cases) {
        const TGEMaterial& mat = m.Items(c.index);
        EXPECT_EQ(mat.FName, c.name);
        EXPECT_TRUE(DaeSame(mat.FAmbient, c.ambient)) << c.name;
        EXPECT_TRUE(DaeSame(mat.FDiffuse, c.diffuse)) << c.name;
        EXPECT_TRUE(DaeSame(mat.FSpecular, c.specular)) << c.name;
        EXPECT_TRUE(mat.FDiffuseMap.ends_with(c.map)) << c.name << " " << mat.FDiffuseMap;
    }
}

TEST_F(DaeFiles, UnresolvedReferencesNameWhatIsMissing)
{
    // The message repeats the reference as written, with its "#", its case and any file name. A
    // missing node is reported with the words "Mesh id", as a missing geometry is, and so is a
    // node in a document that does not exist.
    const struct {
        std::string body;
        const char* message;
    } cases[] = {
        {R"(<library_materials><material id="x"><instance_effect url="#Mat"/></material></library_materials>)",
         "Effect id #Mat not found. File is corrupt."},
        {DaeScene(R"(<node><instance_geometry url="#nowhere"/></node>)"), "Mesh id #nowhere not found. File is corrupt."},
        {DaeScene(R"(<node><instance_controller url="#skin"/></node>)"), "Controller id #skin not found. File is corrupt."},
        {DaeScene(R"(<node><instance_node url="#ghost"/></node>)"), "Mesh id #ghost not found. File is corrupt."},
        {DaeScene(R"(<node><instance_node url="gone.dae#door"/></node>)"), "Mesh id gone.dae#door not found. File is corrupt."},
    };
    for (const auto& c : cases) {
        // Only EDAEError is caught here. Another exception type would leave the loop and fail the
        // test, and ADD_FAILURE covers the case where nothing is thrown.
        try {
            Read(DaeDocument(c.body));
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const EDAEError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // Well-formed XML is not enough, as the root element has to be COLLADA.
    EXPECT_THROW(Read("<notcollada/>"), EDAEError);
    // A word among the numbers is refused by the list parsing, so it surfaces as
    // ModelConversionError and not as an error about the document's structure.
    EXPECT_THROW(Read(DaeDocument(R"(<library_geometries><geometry id="g"><mesh><source id="p"><float_array>1 x 2</float_array></source></mesh></geometry></library_geometries>)")),
                 ModelConversionError);
}

TEST_F(DaeFiles, TransformsApplyRotationsThenTranslationThenScale)
{
    const std::string geometry = "<library_geometries>" + DaeGeometry("g", kDaeTriangle, DaeTriangles("0 1 2")) + "</library_geometries>";
    // The first two rows differ only in order and agree: (1, 0, 0) turns to (0, 1, 0) and then
    // moves to (5, 1, 0). In the third the two turns of 45 degrees add up, the axis of length 2 is
    // normalised, and the later translate replaces the earlier. In the fourth the point is scaled
    // before it is moved, 1 * 2 + 1 = 3, where the reverse would give 4. A matrix replaces the
    // translate before it, so x stays 1.
    const struct {
        const char* transforms;
        Vec3f corner1;  // where (1, 0, 0) goes
    } cases[] = {
        {"<rotate>0 0 1 90</rotate><translate>5 0 0</translate>", {5, 1, 0}},
        {"<translate>5 0 0</translate><rotate>0 0 1 90</rotate>", {5, 1, 0}},
        {"<translate>5 0 0</translate><rotate>0 0 2 45</rotate><rotate>0 0 1 45</rotate><translate>7 0 0</translate>", {7, 1, 0}},
        {"<scale>2 3 4</scale><translate>1 0 0</translate>", {3, 0, 0}},
        {"<translate>5 0 0</translate><matrix>1 0 0 0  0 1 0 9  0 0 1 0  0 0 0 1</matrix>", {1, 9, 0}},
    };
    for (const auto& c : cases) {
        auto mesh = Import(geometry + DaeScene(std::string("<node>") + c.transforms + R"(<instance_geometry url="#g"/></node>)"));
        ASSERT_NE(mesh, nullptr) << c.transforms;
        const Vec3f p = mesh->getFace(0)->Points()[2];  // corners are stored 0, 2, 1
        EXPECT_NEAR(p.x, c.corner1.x, 1e-5) << c.transforms;
        EXPECT_NEAR(p.y, c.corner1.y, 1e-5) << c.transforms;
        EXPECT_NEAR(p.z, c.corner1.z, 1e-5) << c.transforms;
    }
}

TEST_F(DaeFiles, ImporterBringsDocumentsIntoMetresWithYUp)
{
    const std::string geometry = "<library_geometries>" + DaeGeometry("g", "0 0 2 100 0 0 0 0 0", DaeTriangles("0 1 2")) + "</library_geometries>";
    const std::string scene = DaeScene(R"(<node><instance_geometry url="#g"/></node>)");
    // With Z_UP the height 2 moves from z to y, while X_UP is left unturned just like Y_UP. A unit
    // of 0.01 shrinks 100 to 1 and 2 to 0.02.
    const struct {
        const char* asset;
        Vec3f first, second;
    } cases[] = {
        {"<up_axis>Z_UP</up_axis>", {0, 2, 0}, {100, 0, 0}},
        {"<up_axis>Y_UP</up_axis>", {0, 0, 2}, {100, 0, 0}},
        {"<up_axis>X_UP</up_axis>", {0, 0, 2}, {100, 0, 0}},
        {R"(<unit meter="0.01"/>)", {0, 0, 0.02f}, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        auto mesh = Import(geometry + scene, c.asset);
        ASSERT_NE(mesh, nullptr) << c.asset;
        const auto& points = mesh->getFace(0)->Points();
        // Stored point 0 is corner 0 of the file and stored point 2 is its corner 1, because each
        // triangle is kept reversed.
        EXPECT_NEAR(points[0].y, c.first.y, 1e-6) << c.asset;
        EXPECT_NEAR(points[0].z, c.first.z, 1e-6) << c.asset;
        EXPECT_NEAR(points[2].x, c.second.x, 1e-5) << c.asset;
    }
}

TEST_F(DaeFiles, NodeTreesPlaceEveryInstanceOfTheFirstScene)
{
    // The triangles carry the symbol "sym" and not a material's id, so they have no colour until
    // an instance binds the symbol.
    const std::string geometry = "<library_geometries>" + DaeGeometry("g", kDaeTriangle, DaeTriangles("0 1 2", "sym")) + "</library_geometries>";
    const std::string materials = R"(<library_effects><effect id="e"><profile_COMMON><technique sid="common"><phong><diffuse><color>0 0 1 1</color></diffuse></phong></technique></profile_COMMON></effect></library_effects>
<library_materials><material id="blue"><instance_effect url="#e"/></material></library_materials>)";
    // The symbol is written in capitals here and in small letters in the geometry, so binding must
    // ignore case. Only the parent's instance gets this binding, yet all three faces are expected
    // to be blue.
    const std::string bind = R"(<bind_material><technique_common><instance_material symbol="SYM" target="#blue"/></technique_common></bind_material>)";
    // Nodes in the library are placed only through an instance_node. The node "unused" would add a
    // face if the library were drawn by itself.
    const std::string library = R"(<library_nodes><node id="unused"><instance_geometry url="#g"/></node><node id="lib"><translate>0 0 7</translate><instance_geometry url="#g"/></node></library_nodes>)";
    // The second scene holds one more instance, so a fourth face would show that more than the
    // first scene had been placed.
    const std::string scenes = R"(<library_visual_scenes><visual_scene id="first">
<node><translate>1 0 0</translate><instance_geometry url="#g">)" + bind + R"(</instance_geometry>
  <node><translate>0 2 0</translate><instance_geometry url="#g"/><instance_node url="#lib"/></node></node>
</visual_scene><visual_scene id="second"><node><instance_geometry url="#g"/></node></visual_scene></library_visual_scenes>)";
    auto mesh = Import(geometry + materials + library + scenes);
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->FaceCount(), 3);  // the parent, its child, the instanced library node
    // Translations add up along the path: the child stands at (1, 0, 0) + (0, 2, 0), and the
    // library node it instances adds (0, 0, 7) to that. Corner 0 of the triangle is the origin, so
    // its stored point is the placement itself.
    const Vec3f origins[] = {{1, 0, 0}, {1, 2, 0}, {1, 2, 7}};
    for (int i = 0; i < 3; ++i) {
        const Vec3f p = mesh->getFace(i)->Points()[0];
        EXPECT_TRUE(DaeSame(p, origins[i])) << i;
        EXPECT_TRUE(DaeSame(mesh->getFace(i)->LocalMaterial()->FaceProperties().Diffuse().Color(), {0, 0, 1, 1})) << "renamed material, face " << i;
    }
}

TEST_F(DaeFiles, NodesOfOtherDocumentsKeepTheirMaterials)
{
    // The red material exists only in the second document. The importing one has no materials, so
    // the colour must come across with the node.
    const std::string red = R"(<library_effects><effect id="e"><profile_COMMON><technique sid="common"><phong><diffuse><color>1 0 0 1</color></diffuse></phong></technique></profile_COMMON></effect></library_effects>
<library_materials><material id="paint"><instance_effect url="#e"/></material></library_materials>)";
    // The triangles name "#paint" directly, which is the form material names take in the model, so
    // no binding is needed. The file goes into the folder of the importing document, where the
    // relative reference is looked for.
    Write(DaeDocument(red + "<library_geometries>" + DaeGeometry("g", kDaeTriangle, DaeTriangles("0 1 2", "#paint")) +
                      R"(</library_geometries><library_nodes><node id="door"><translate>0 0 3</translate><instance_geometry url="#g"/></node></library_nodes>)"),
          "parts.dae");
    auto mesh = Import(DaeScene(R"(<node><translate>1 0 0</translate><instance_node url="parts.dae#door"/></node>)"));
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->FaceCount(), 1);
    // The translate of the instancing node and that of the node in the other document both apply,
    // giving (1, 0, 3).
    EXPECT_TRUE(DaeSame(mesh->getFace(0)->Points()[0], Vec3f{1, 0, 3}));
    EXPECT_TRUE(DaeSame(mesh->getFace(0)->LocalMaterial()->FaceProperties().Diffuse().Color(), {1, 0, 0, 1}));
}

TEST_F(DaeFiles, ReferenceCyclesEnd)
{
    const std::string geometry = "<library_geometries>" + DaeGeometry("g", kDaeTriangle, DaeTriangles("0 1 2")) + "</library_geometries>";
    // A node that instances itself and its parent: each placed once per path.
    auto mesh = Import(geometry + DaeScene(R"(<node id="top"><instance_geometry url="#g"/><node id="inner"><instance_geometry url="#g"/><instance_node url="#inner"/><instance_node url="#top"/></node></node>)"));
    ASSERT_NE(mesh, nullptr);
    // One face comes from "top" and one from "inner". The two instances inside "inner" name nodes
    // already on the path and add nothing, but they are no error either.
    EXPECT_EQ(mesh->FaceCount(), 2);

    // Nesting past the limit, and instances that multiply without end, are refused.
    std::string deep;
    for (int i = 0; i < kDAEMaxNodeDepth + 1; ++i)
        deep += "<node>";
    for (int i = 0; i < kDAEMaxNodeDepth + 1; ++i)
        deep += "</node>";
    EXPECT_THROW(Import(DaeScene(deep)), EDAEError);
    // Each node instances the next one twice, so node i is reached 2^i times. No node repeats on a
    // path and a check for cycles finds nothing here, so a limit on the number of placed meshes
    // has to stop it.
    std::string doubling = "<library_nodes>";
    for (int i = 0; i < 40; ++i)
        doubling += "<node id=\"n" + std::to_string(i) + "\"><instance_geometry url=\"#g\"/><instance_node url=\"#n" + std::to_string(i + 1) +
                    "\"/><instance_node url=\"#n" + std::to_string(i + 1) + "\"/></node>";
    // The empty last node gives the references in n39 something to resolve to; without it the
    // error could be about a missing id.
    doubling += "<node id=\"n40\"/></library_nodes>";
    try {
        Import(geometry + doubling + DaeScene(R"(<node><instance_node url="#n0"/></node>)"));
        ADD_FAILURE() << "no error for 2^40 instances";
    } catch (const EDAEError& e) {
        EXPECT_STREQ(e.what(), "Too many placed meshes. File is corrupt.");
    }

    // Two documents that name each other are not read round and round.
    Write(DaeDocument(R"(<library_nodes><node id="b"><instance_node url="a.dae#a"/></node></library_nodes>)"), "b.dae");
    // The empty scene is there because the importer demands one, and its absence would raise a
    // different error from the one expected.
    const std::string a = Write(DaeDocument(R"(<library_nodes><node id="a"><instance_node url="b.dae#b"/></node></library_nodes>)" + DaeScene("")), "a.dae");
    try {
        TDAEModelImporter::LoadDAE(a);
        ADD_FAILURE() << "no error for the cycle";
    } catch (const EDAEError& e) {
        // Loading a.dae leads to b.dae, whose reference back to a.dae is not opened a second time.
        // It stays unresolved, and the error names it as b.dae wrote it.
        EXPECT_STREQ(e.what(), "Mesh id a.dae#a not found. File is corrupt.");
    }
}

TEST_F(DaeFiles, LoadsCacheMissingFilesAndByteOrderMarks)
{
    const std::string document = DaeDocument("<library_geometries>" + DaeGeometry("g", kDaeTriangle, DaeTriangles("0 1 2")) + "</library_geometries>" +
                                             DaeScene(R"(<node><instance_geometry url="#g"/></node>)"));
    const std::string path = Write(document);
    auto first = TDAEModelImporter::LoadDAE(path);
    auto second = TDAEModelImporter::LoadDAE(path);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The two loads return separate objects that share one mesh list. The comparison is of
    // identity, since the third load below has equal content but must differ.
    EXPECT_EQ(first->MeshList(), second->MeshList());
    // The cache keys on the path as given: another spelling of it reads the file again.
    const std::string respelled = folder.Folder() + "./" + std::filesystem::path(path).filename().string();
    auto third = TDAEModelImporter::LoadDAE(respelled);
    ASSERT_NE(third, nullptr);
    EXPECT_NE(third->MeshList(), first->MeshList());

    // A missing file gives null, while a file that can be read but has no scene throws, so callers
    // have to handle both.
    EXPECT_EQ(TDAEModelImporter::LoadDAE(folder.Path("missing.dae")), nullptr);
    EXPECT_THROW(TDAEModelImporter::LoadDAE(Write(DaeDocument(""))), EDAEError);  // no visual scene

    // UTF-16 little-endian with its byte-order mark.
    std::string declared = document;
    // The declaration has to agree with the bytes that follow, or the reader would be told two
    // different encodings.
    declared.replace(declared.find("utf-8"), 5, "utf-16");
    std::string utf16 = "\xFF\xFE";
    // The document is plain ASCII, so each character becomes a 16-bit unit by adding a zero byte
    // after it, low byte first as the mark FF FE announces.
    for (char ch : declared) {
        utf16 += ch;
        utf16 += '\0';
    }
    auto wide = TDAEModelImporter::LoadDAE(Write(utf16));
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->FaceCount(), 1);
}

} // namespace
} // namespace kastro
