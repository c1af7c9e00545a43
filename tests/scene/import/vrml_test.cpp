// The VRML parser's tokens and node tree, and the VRML model reader's face groups
// on small VRML 1.0 and VRML97 texts.
#include "render/material.h"
#include "render/vboface.h"
#include "render/vboobject.h"
#include "scene/import/modelobjects.h"
#include "scene/import/modeltext.h"
#include "scene/import/vrmlfile.h"
#include "scene/import/vrmlparser.h"

#include "modelfiles.h"
#include "render/render_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kastro {
namespace {

// The parsed tree's nodes in document order, as "Name" or "Name:def".
void VrmlWalk(const TVRMLNode& node, std::vector<const TVRMLNode*>& out)
{
    // Pre-order walk: a node goes into the list before its children. The node passed in is left
    // out, so a walk from the root lists no root.
    for (int i = 0; i < node.Count(); ++i) {
        // The list holds pointers into the parser's own tree, so they can be used only while that
        // parser and its tree exist.
        out.push_back(&node.GetNode(i));
        VrmlWalk(node.GetNode(i), out);
    }
}

// Matches by dynamic_cast, so a class derived from Node counts too, and with TVRMLNode as the type
// the name alone decides. An empty name accepts the first node of the type. The result is null
// when nothing matches, hence the ASSERT_NE checks before it is used.
template <class Node>
const Node* VrmlFirst(TVRMLParser& parser, const std::string& name = "")
{
    std::vector<const TVRMLNode*> all;
    VrmlWalk(parser.RootNode(), all);
    for (const TVRMLNode* n : all)
        if (const auto* typed = dynamic_cast<const Node*>(n); typed && (name.empty() || n->Name() == name))
            return typed;
    return nullptr;
}

// Parses a text and flattens its tree to one line for comparison. "@" marks the direct children of
// the root, and each name is followed by a space, so an expected string that isn't empty must end
// in a space too.
std::string VrmlShape(const std::string& text)
{
    std::vector<const TVRMLNode*> all;
    TVRMLParser parser;
    parser.Parse(text);
    VrmlWalk(parser.RootNode(), all);
    std::string out;
    for (const TVRMLNode* n : all)
        out += n->Name() + (n->Parent() == &parser.RootNode() ? "@ " : " ");
    return out;
}

// Covers the splitting itself and then the values that reach a node. The header goes as a comment
// because it starts with "#", commas only separate, and brackets are tokens even without spaces
// around them. Names come out in lower case, and a quoted string stays one token without its
// quotes: "A b" becomes a b.
TEST(VrmlParser, TokensSplitAtBracketsCommasAndComments)
{
    EXPECT_EQ(SplitTokens("#VRML V1.0 ascii\npoint[0 0 0,1 0 0,1 1 0] # corner\nDEF \"A b\" x{1]}"),
              (std::vector<std::string>{"point", "[", "0", "0", "0", "1", "0", "0", "1", "1", "0", "]", "def", "a b", "x", "{", "1", "]", "}"}));
    // Three spellings of one list: spaced, tightly packed, and with a comment in the middle of the
    // numbers. All must give the same nine floats.
    for (const char* text : {"Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0 ] }", "Coordinate3{point[0 0 0,1 0 0,1 1 0]}",
                             "#VRML V1.0 ascii\nCoordinate3 { point [ 0 0 0, # corner\n 1 0 0, 1 1 0 ] } # end"}) {
        TVRMLParser parser;
        parser.Parse(text);
        const auto* list = VrmlFirst<TVRMLSingleArray>(parser);
        ASSERT_NE(list, nullptr) << text;
        EXPECT_EQ(list->FValues, (std::vector<float>{0, 0, 0, 1, 0, 0, 1, 1, 0})) << text;
    }
}

// Reads one text holding the field forms the node classes know, then checks them class by class.
// Names inside the tree keep their mixed case, while DEF and USE names are stored in lower case.
TEST(VrmlParser, NodeFields)
{
    TVRMLParser parser;
    parser.Parse(R"(Separator { Material { diffuseColor 0.8 0.2 0.2 shininess 0.5 }
  DEF Leg Separator { ShapeHints { creaseAngle 0.7 } } USE Leg
  IndexedFaceSet { ccw TRUE coordIndex [ 0, 1, 2, -1 ] } }
Material { diffuseColor [ 1 0 0, 0 1 0 ] }
Transform { translation 1 2 3 rotation 0 1 0 1.5 scaleFactor 2 2 2 center 4 5 6 }
IndexedFaceSet { ccw FALSE normalPerVertex 1 })");
    // The first material in document order is the one inside the Separator, not the later one at
    // the top level with the bracketed colours.
    const auto* material = VrmlFirst<TVRMLMaterial>(parser);
    ASSERT_NE(material, nullptr);
    EXPECT_FLOAT_EQ(material->FDiffuseColor[0], 0.8f);
    EXPECT_FLOAT_EQ(material->FDiffuseColor[2], 0.2f);
    EXPECT_FLOAT_EQ(material->FShininess, 0.5f);
    // The FHas flags tell a value given in the file from a default: ambientColor is absent from
    // the text, so its flag stays false.
    EXPECT_TRUE(material->FHasDiffuse && material->FHasShininess);
    EXPECT_FALSE(material->FHasAmbient);
    // A bracketed diffuseColor is kept as a child node named DiffuseColor instead of filling the
    // material's own field. FHasDiffuse therefore stays false on the parent, and the two colours
    // arrive as 2 x 3 = 6 floats in a PointArray.
    const auto* arrayForm = VrmlFirst<TVRMLNode>(parser, "DiffuseColor");
    ASSERT_NE(arrayForm, nullptr);
    EXPECT_FALSE(static_cast<const TVRMLMaterial*>(arrayForm->Parent())->FHasDiffuse);
    EXPECT_EQ(VrmlFirst<TVRMLSingleArray>(parser, "PointArray")->FValues.size(), 6u);

    std::vector<const TVRMLNode*> all;
    VrmlWalk(parser.RootNode(), all);
    // Searched by DefName and not by Name: the node is still called Separator and carries "leg"
    // beside it.
    const TVRMLNode* leg = nullptr;
    for (const TVRMLNode* n : all)
        if (n->DefName() == "leg")
            leg = n;
    ASSERT_NE(leg, nullptr);
    EXPECT_EQ(leg->Name(), "Separator");
    // The cast relies on ShapeHints being the first and only child of the Leg separator in the
    // text above.
    EXPECT_FLOAT_EQ(static_cast<const TVRMLShapeHints&>(leg->GetNode(0)).FCreaseAngle, 0.7f);
    // USE becomes a leaf that stores the name it refers to. The parser does not copy the children
    // of the named node into it.
    const auto* use = VrmlFirst<TVRMLUse>(parser);
    ASSERT_NE(use, nullptr);
    EXPECT_EQ(use->FValue, "leg");
    EXPECT_EQ(use->Count(), 0);

    // The -1 that ends a face stays in the list, so whoever builds faces from it has to split
    // there.
    const auto* indexes = VrmlFirst<TVRMLIntegerArray>(parser, "CoordIndexArray");
    ASSERT_NE(indexes, nullptr);
    EXPECT_EQ(indexes->FValues, (std::vector<int>{0, 1, 2, -1}));
    // The two sets differ on purpose: ccw is TRUE in one and FALSE in the other, and
    // normalPerVertex shows that a 1 is read as true as well.
    std::vector<const TIndexedFaceSet*> sets;
    for (const TVRMLNode* n : all)
        if (const auto* s = dynamic_cast<const TIndexedFaceSet*>(n))
            sets.push_back(s);
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_TRUE(sets[0]->fccw);
    EXPECT_FALSE(sets[1]->fccw);
    EXPECT_TRUE(sets[1]->fNormalPerVertex);
    // A rotation is four numbers, the axis and then the angle, so index 3 is the 1.5.
    const auto* transform = VrmlFirst<TVRMLTransform>(parser);
    ASSERT_NE(transform, nullptr);
    EXPECT_FLOAT_EQ(transform->FTranslation[1], 2);
    EXPECT_FLOAT_EQ(transform->FRotation[3], 1.5f);
    EXPECT_FLOAT_EQ(transform->FScaleFactor[0], 2);
    EXPECT_FLOAT_EQ(transform->FCenter[2], 6);
}

// Each case pairs a text with the nodes it leaves. A name missing from the expected string
// produced no node: Info and WWWAnchor vanish with their blocks, including the Separator inside
// WWWAnchor. The brace within the quoted "a { b" must not count as a block, or the Material after
// it would be lost or land at another level.
TEST(VrmlParser, WhatTheSubsetReads)
{
    const struct {
        const char* text;
        const char* tree;  // names in document order, "@" marking top-level nodes
    } cases[] = {
        // a top-level Shape is skipped by its block
        {"Shape { appearance Appearance { material Material { } } } Separator { }", "Separator@ "},
        // VRML97: coord and geometry pass over, the node names after them start the readers
        {"Transform { children [ Shape { appearance Appearance { material Material { diffuseColor 1 1 1 } } "
         "geometry IndexedFaceSet { coord Coordinate { point [ 0 0 0 ] } coordIndex [ 0 ] } } ] }",
         "Transform@ Shape Material IndexedFaceSet Coordinate3 PointArray CoordIndexArray "},
        // a Transform in a child list is passed over; its shapes join the outer list
        {"Group { children [ Transform { children [ Shape { } ] } Shape { } ] }", "Group@ Shape "},
        {"Separator { Info { string \"a { b\" } WWWAnchor { Separator { } } Material { } }", "Separator@ Material "},
        {"IndexedFaceSet { color Color { color [ 1 0 0 ] } normal Normal { vector [ 0 0 1 ] } }",
         "IndexedFaceSet@ Color PointArray Normal PointArray "},
        {"DEF a children [ Shape { } ] DEF b Info { } DEF c Material { }", "Shape@ Material@ "},
        {"Separator { Material {", "Separator@ Material "},  // a text that ends inside a node
    };
    // The text is printed on failure, since the cases have no names of their own.
    for (const auto& c : cases)
        EXPECT_EQ(VrmlShape(c.text), c.tree) << c.text;
}

// An index that isn't a whole number and nesting that is too deep both end the parse with an
// exception. The deep texts are never closed, but that is not what is refused: the 50 levels at
// the end are unclosed too and parse without an error.
TEST(VrmlParser, RefusesBadIndexesAndDeepNesting)
{
    TVRMLParser parser;
    EXPECT_THROW(parser.Parse("IndexedFaceSet { coordIndex [ 0, 1.5 ] }"), ModelConversionError);
    // One string nests known nodes. The other nests bare braces after an unknown name, so that the
    // path which skips blocks is held to a depth limit as well.
    std::string deep, blocks;
    for (int i = 0; i < 5000; ++i) {
        deep += "Separator { ";
        blocks += "{ ";
    }
    EXPECT_THROW(TVRMLParser().Parse(deep), EVRMLError);
    EXPECT_THROW(TVRMLParser().Parse("Unknown " + blocks), EVRMLError);
    std::string fine;
    for (int i = 0; i < 50; ++i)
        fine += "Separator { ";
    EXPECT_NO_THROW(TVRMLParser().Parse(fine));
}

// The coordinates run to 1000 and come out of the reader as 1, so expected values in the reader
// tests are a thousandth of those in the texts.
const char* const kVrmlOneTriangle = R"(#VRML V1.0 ascii
Separator { Material { diffuseColor 0.8 0.8 0.8 }
  Coordinate3 { point [ 0 0 0, 1000 0 0, 0 1000 0 ] }
  IndexedFaceSet { coordIndex [ 0, 1, 2, -1 ] } })";

// The translation is in file units, so "500 0 0" moves the result by 0.5. The appearance text is
// pasted between the braces of Appearance, and an empty one leaves the shape without a material.
std::string Vrml97Triangle(const std::string& translation = "0 0 0", const std::string& appearance = "material Material { diffuseColor 0.8 0.8 0.8 }")
{
    return "#VRML V2.0 utf8\nTransform { translation " + translation + " children [ Shape { appearance Appearance { " + appearance +
           " } geometry IndexedFaceSet { coord Coordinate { point [ 0 0 0, 1000 0 0, 0 1000 0 ] } coordIndex [ 0, 1, 2, -1 ] } } ] }\n";
}

class VrmlReader : public ::testing::Test {
protected:
    // Each text gets a unique file name because the reader finds loaded models again by name. With
    // a fixed name, a second Read would return the meshes of the first text.
    std::unique_ptr<TVBOObject> Read(const std::string& text)
    {
        return TVRMLFile::LoadVrml(folder.Write(test::ModelFolder::Unique("v", ".wrl"), text));
    }
    test::ModelFolder folder;
};

// The points keep the file's order, but the indices come out as 0, 2, 1: the winding is turned
// round while the file says 0, 1, 2. The texts hold no normals, yet the face group has one for
// each of the three points.
TEST_F(VrmlReader, BothVersionsOfTheTriangleGiveTheSameFaceGroup)
{
    const struct {
        const char* what;
        std::string text;
        float dx;
    } cases[] = {{"VRML 1.0", kVrmlOneTriangle, 0}, {"VRML97", Vrml97Triangle(), 0}, {"VRML97 moved", Vrml97Triangle("500 0 0"), 0.5f}};
    for (const auto& c : cases) {
        auto mesh = Read(c.text);
        ASSERT_NE(mesh, nullptr) << c.what;
        ASSERT_EQ(mesh->FaceCount(), 1) << c.what;
        const TVBOFace& face = *mesh->getFace(0);
        // The triangle after division by 1000, shifted along x by the case's dx, which is 0.5 only
        // for the moved one.
        const std::vector<Vec3f> expected{{c.dx, 0, 0}, {1 + c.dx, 0, 0}, {c.dx, 1, 0}};
        ASSERT_EQ(face.Points().size(), 3u) << c.what;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(face.Points()[i].x, expected[i].x, 1e-6) << c.what;
            EXPECT_NEAR(face.Points()[i].y, expected[i].y, 1e-6) << c.what;
        }
        EXPECT_EQ(face.Indice(), (TIntegerList{0, 2, 1})) << c.what;
        EXPECT_EQ(face.Normals().size(), 3u) << c.what;
        // The file gives three colour numbers; the fourth component is filled in as 1.
        const Vec4f diffuse = face.LocalMaterial()->FaceProperties().Diffuse().Color();
        EXPECT_FLOAT_EQ(diffuse.x, 0.8f) << c.what;
        EXPECT_FLOAT_EQ(diffuse.w, 1) << c.what;
    }
}

TEST_F(VrmlReader, MaterialsTranslationsFacesAndColours)
{
    // Without a material: black.
    auto black = Read(Vrml97Triangle("0 0 0", ""));
    ASSERT_NE(black, nullptr);
    // Only the colour is missing, not the material object: its diffuse is 0 and its ambient fourth
    // component is 1.
    EXPECT_EQ(black->getFace(0)->LocalMaterial()->FaceProperties().Diffuse().Color().x, 0);
    EXPECT_EQ(black->getFace(0)->LocalMaterial()->FaceProperties().Ambient().Color().w, 1);

    // Each top-level translation moves every face group built so far.
    auto two = Read(Vrml97Triangle("1000 0 0") + Vrml97Triangle("0 1000 0"));
    ASSERT_EQ(two->FaceCount(), 2);
    // The first triangle is moved by (1, 0) and then by (0, 1) as well, so its first point ends at
    // (1, 1). The second gets only its own (0, 1).
    EXPECT_NEAR(two->getFace(0)->Points()[0].x, 1, 1e-6);
    EXPECT_NEAR(two->getFace(0)->Points()[0].y, 1, 1e-6);
    EXPECT_NEAR(two->getFace(1)->Points()[0].x, 0, 1e-6);
    EXPECT_NEAR(two->getFace(1)->Points()[0].y, 1, 1e-6);

    // Points 0 to 3 are the corners of a unit square, and point 4 is the tip above its upper edge,
    // which makes 0 1 2 4 3 a pentagon.
    const std::string points = "Coordinate3 { point [ 0 0 0, 1000 0 0, 1000 1000 0, 0 1000 0, 500 1500 0 ] } ";
    const struct {
        const char* what;
        std::string faceSet;
        // A face with n corners gives n - 2 triangles, so the quad and the pentagon make 2 + 3 =
        // 5. Faces using 9 or -4 as an index add none, which leaves one triangle in that case.
        std::size_t triangles;
        std::vector<Vec3f> colours;  // of the points, when any
    } cases[] = {
        {"quad and pentagon fanned", "coordIndex [ 0 1 2 3 -1 0 1 2 4 3 -1 ]", 5, {}},
        {"last face without -1", "coordIndex [ 0 1 2 -1 0 2 3 ]", 2, {}},
        {"index past the points", "coordIndex [ 0 1 9 -1 0 2 3 -1 0 -4 1 -1 ]", 1, {}},
        {"face colours halved", "color Color { color [ 1 0 0, 0 0.5 1 ] } colorIndex [ 0 1 ] coordIndex [ 0 1 2 -1 0 2 3 -1 ]", 2,
         {{0.5f, 0, 0}, {0.5f, 0, 0}, {0.5f, 0, 0}, {0, 0.25f, 0.5f}, {0, 0.25f, 0.5f}, {0, 0.25f, 0.5f}}},
        {"colour index past the colours", "color Color { color [ 1 0 0, 0 0.5 1 ] } colorIndex [ 0 7 ] coordIndex [ 0 1 2 -1 0 2 3 -1 ]", 2, {}},
    };
    for (const auto& c : cases) {
        auto mesh = Read("#VRML V1.0 ascii\nSeparator { " + points + "IndexedFaceSet { " + c.faceSet + " } }");
        ASSERT_NE(mesh, nullptr) << c.what;
        const TVBOFace& face = *mesh->getFace(0);
        // Corners are not shared between triangles: each triangle brings three points of its own,
        // so points and indices both number 3 x triangles.
        EXPECT_EQ(face.Indice().size(), 3 * c.triangles) << c.what;
        EXPECT_EQ(face.Points().size(), 3 * c.triangles) << c.what;
        // An index past the colours leaves the whole face group without colours while its
        // triangles stay. The size is asserted first so that the loop cannot run past the end of
        // Colors().
        ASSERT_EQ(face.Colors().size(), c.colours.size()) << c.what;
        for (std::size_t i = 0; i < c.colours.size(); ++i) {
            EXPECT_FLOAT_EQ(face.Colors()[i].x, c.colours[i].x) << c.what << i;
            EXPECT_FLOAT_EQ(face.Colors()[i].z, c.colours[i].z) << c.what << i;
        }
    }
    auto quad = Read("#VRML V1.0 ascii\nSeparator { " + points + "IndexedFaceSet { coordIndex [ 0 1 2 3 -1 ] } }");
    EXPECT_NEAR(quad->getFace(0)->Points()[5].y, 1, 1e-6);  // the second triangle is 0 2 3: its last corner (0, 1)

    // Normals from the file with their own indexes; one past the list drops its triangle.
    auto normals = Read("#VRML V2.0 utf8\nTransform { children [ Shape { geometry IndexedFaceSet { coord Coordinate { point [ 0 0 0, 1000 0 0, 0 1000 0 ] }"
                        " normal Normal { vector [ 0 0 1 ] } normalIndex [ 0 0 0 -1 0 0 5 -1 ] coordIndex [ 0 1 2 -1 0 2 1 -1 ] } } ] }");
    // The second face uses normal 5 from a list of one, so only the first face's three corners
    // remain.
    ASSERT_EQ(normals->getFace(0)->Points().size(), 3u);
    EXPECT_EQ(normals->getFace(0)->Normals()[0].z, 1);
}

// Covers three things: a second load under a known name, a file that does not exist, and a file
// the parser refuses. After the refusal an intact file must still load.
TEST_F(VrmlReader, CacheMissingFilesAndDamagedFiles)
{
    // A unique name keeps entries left by earlier loads from being found here.
    const std::string name = test::ModelFolder::Unique("tap", ".wrl");
    std::string upper = name;
    // std::toupper is defined only for unsigned char values and EOF, so a char that may be
    // negative is cast first.
    for (char& ch : upper)
        ch = char(std::toupper(static_cast<unsigned char>(ch)));
    auto a = TVRMLFile::LoadVrml(folder.Write("a/" + name, kVrmlOneTriangle));
    // Another folder, another letter case and other contents: two triangles instead of one. It
    // still gets the mesh list of a, so the name alone is the key, without folder or case.
    auto b = TVRMLFile::LoadVrml(folder.Write("b/" + upper, Vrml97Triangle() + Vrml97Triangle()));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->MeshList(), a->MeshList());

    test::LogCapture log;
    // A missing file gives null and a log line with the full path, not an exception.
    EXPECT_EQ(TVRMLFile::LoadVrml(folder.Path("none.wrl")), nullptr);
    EXPECT_TRUE(log.Contains("Missing file: " + folder.Path("none.wrl")));

    RegisterModelImporters();
    // 100000 levels are well beyond the 5000 that the parser test shows being refused. Called
    // through Load3DFile, the error becomes a null result and a log entry.
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "Separator{";
    const std::string damaged = folder.Write(test::ModelFolder::Unique("deep", ".wrl"), deep);
    EXPECT_EQ(Load3DFile(damaged), nullptr);
    EXPECT_TRUE(log.Contains("Load error "));
    auto model = Load3DFile(folder.Write(test::ModelFolder::Unique("ok", ".wrl"), kVrmlOneTriangle));
    ASSERT_NE(model, nullptr);
    EXPECT_STREQ(model->ClassName(), "TGL3DVRML");
}

} // namespace
} // namespace kastro
