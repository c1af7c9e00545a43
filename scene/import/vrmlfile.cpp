/*
 * Turns the node tree of a VRML text into one mesh whose face groups hold plain triangle lists.
 * Load asks the load buffer first; on a miss it has the file parsed, and the walk goes from Build
 * through ReadGroup and ReadShape down to ReadFaceSet, which appends triangles to the group
 * ReadShape opened. Points and colours met on the way stay in members, so the order of nodes
 * decides what a later face set uses. Material, colours and normals are settled once a shape's
 * children are done.
 */
#include "scene/import/vrmlfile.h"

#include "foundation/log.h"
#include "foundation/paths.h"
#include "render/material.h"
#include "render/vboface.h"
#include "render/vboobject.h"
#include "scene/import/meshmodel.h"
#include "scene/import/vrmlparser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace kastro {
namespace {

// The point list of a Coordinate3, Normal or Color node (its last one).
const std::vector<float>* VrmlPointList(const TVRMLNode& node)
{
    const std::vector<float>* values = nullptr;
    for (int i = 0; i < node.Count(); ++i)
        if (const auto* list = dynamic_cast<const TVRMLSingleArray*>(&node.GetNode(i)))
            values = &list->FValues;
    return values;
}

// The index list without its face ends (-1).
std::vector<int> VrmlWithoutEnds(const TVRMLIntegerArray* list)
{
    // A missing list gives an empty result, so optional index lists can be passed unchecked.
    // Positions in the result match corner numbers: 0 1 2 -1 2 1 3 -1 becomes 0 1 2 2 1 3, and the
    // second face starts at position 3.
    std::vector<int> out;
    if (list)
        for (int v : list->FValues)
            if (v != -1)
                out.push_back(v);
    return out;
}

// The triple at the index, when the list holds it.
bool VrmlTriple(const std::vector<float>& values, int index, Vec3f& out)
{
    // A negative index must go before the cast makes it a huge unsigned one. With six values,
    // index 1 needs element 5 and passes; index 2 needs element 8 and fails.
    if (index < 0 || std::size_t(index) * 3 + 2 >= values.size())
        return false;
    out = {values[std::size_t(index) * 3], values[std::size_t(index) * 3 + 1], values[std::size_t(index) * 3 + 2]};
    return true;
}

} // namespace

std::unique_ptr<TVBOObject> TVRMLFile::LoadVrml(const std::string& fileName)
{
    TVRMLFile reader;
    return reader.Load(fileName);
}

std::unique_ptr<TVBOObject> TVRMLFile::Load(const std::string& fileName)
{
    CurrentFileName = LowerAscii(FileNamePart(fileName));
    // Asked before the test for the file, so a mesh already shared is returned even when its file
    // is gone.
    if (std::unique_ptr<TVBOObject> shared = MeshFromLoadBuffer(CurrentFileName))
        return shared;
    std::error_code error;
    if (!std::filesystem::is_regular_file(fileName, error)) {
        LogInfo("Missing file: " + fileName);
        return nullptr;
    }
    std::unique_ptr<TVBOObject> read = ReadFile(fileName);
    // A parser error leaves ReadFile as an exception, so a half-built mesh is not shared.
    read->ShareMeshList(CurrentFileName);
    return read;
}

std::unique_ptr<TVBOObject> TVRMLFile::ReadFile(const std::string& fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    TVRMLParser parser;
    parser.Parse(text);
    Build(parser.RootNode());
    return std::move(mesh);
}

void TVRMLFile::Build(TVRMLNode& root)
{
    mesh = std::make_unique<TVBOObject>();
    for (int i = 0; i < root.Count(); ++i) {
        TVRMLNode& node = root.GetNode(i);
        // A separator is itself read as a shape, while transforms and groups hold Shape children.
        // Other root nodes add nothing.
        if (dynamic_cast<TVRMLTransform*>(&node) || dynamic_cast<TVRMLGroup*>(&node))
            ReadGroup(node);
        else if (node.Name() == "Separator")
            ReadShape(node);
    }
}

void TVRMLFile::ReadGroup(TVRMLNode& group)
{
    // The shapes' points must be in the mesh before the translation below, which is scaled to
    // metres like them: 1500 moves a point by 1.5.
    for (int i = 0; i < group.Count(); ++i)
        if (dynamic_cast<TVRMLShape*>(&group.GetNode(i)))
            ReadShape(group.GetNode(i));
    const auto* transform = dynamic_cast<const TVRMLTransform*>(&group);
    if (!transform)
        return;
    // Only the translation applies, and to every face group so far.
    const Vec3f by{transform->FTranslation[0] * 0.001f, transform->FTranslation[1] * 0.001f, transform->FTranslation[2] * 0.001f};
    for (int f = 0; f < mesh->FaceCount(); ++f)
        for (Vec3f& p : mesh->getFace(f)->Points())
            p = p + by;
}

// Each call opens a face group of its own, and a nested separator recurses to get another.
// Children are taken in file order, so a Coordinate3 must come before the face sets that rely on
// it.
void TVRMLFile::ReadShape(TVRMLNode& shape)
{
    TVBOFace& face = *mesh->NewFace();
    fneadNormals = false;
    const TVRMLMaterial* material = nullptr;
    for (int i = 0; i < shape.Count(); ++i) {
        TVRMLNode& child = shape.GetNode(i);
        if (const auto* m = dynamic_cast<const TVRMLMaterial*>(&child)) {
            // A new material drops the colour list of the one before. A diffuse colour written as
            // an array sits in a child node, and its values become the list that colour indexes
            // pick from.
            CurMatnode = material = m;
            CurColor.clear();
            for (int k = 0; k < m->Count(); ++k)
                if (m->GetNode(k).Name() == "DiffuseColor")
                    if (const std::vector<float>* values = VrmlPointList(m->GetNode(k)))
                        CurColor = *values;
        } else if (child.Name() == "Coordinate3") {
            // Kept for the face sets that follow; the points themselves are not
            // added, as no index names them and they are not yet in metres.
            const std::vector<float>* values = VrmlPointList(child);
            CurrPoints = values ? *values : std::vector<float>();
            fHasCurrPoints = true;
        } else if (auto* set = dynamic_cast<TIndexedFaceSet*>(&child)) {
            ReadFaceSet(face, *set);
        } else if (child.Name() == "Separator") {
            ReadShape(child);
        }
    }
    face.SetUseLocalMaterial(true);
    TGL_Material& local = *face.LocalMaterial();
    TGLFaceProperties& properties = local.FaceProperties();
    if (material) {
        local.Texture().Disabled = true;
        auto colour = [](const float (&c)[3]) { return Vec4f{c[0], c[1], c[2], 1}; };
        if (material->FHasDiffuse)
            properties.Diffuse().SetDirectColor(colour(material->FDiffuseColor));
        if (material->FHasAmbient)
            properties.Ambient().SetDirectColor(colour(material->FAmbientColor));
        if (material->FHasSpecular)
            properties.Specular().SetDirectColor(colour(material->FSpecularColor));
        // Scales to whole steps: 0.2 * 127 = 25.4 becomes 25. A value of 2 would give 254 and is
        // held at 128.
        if (material->FHasShininess)
            properties.SetShininess(TShininess(std::clamp(std::nearbyint(material->FShininess * 127), 0.0f, 128.0f)));
    } else {
        properties.Diffuse().SetDirectColor({0, 0, 0, 1});
        properties.Ambient().SetDirectColor({0, 0, 0, 1});
        properties.Specular().SetDirectColor({0, 0, 0, 1});
    }
    // ReadFaceSet adds one colour and one normal per point or none, so a differing count shows
    // that some triangle came without. With 12 points that have normals and 6 that have none, 18
    // stand against 12, and new normals are computed for the whole group.
    const std::size_t points = std::as_const(face).Points().size();
    if (std::as_const(face).Colors().size() != points)
        face.Colors().clear();  // a colour index past its list drops the group's colours
    if (fneadNormals || std::as_const(face).Normals().size() != points) {
        face.Normals().clear();
        face.CalcNormals(false);
    }
}

void TVRMLFile::ReadFaceSet(TVBOFace& face, TIndexedFaceSet& set)
{
    const std::vector<float>* coords = nullptr;
    const std::vector<float>* normals = nullptr;
    const TVRMLIntegerArray *coordList = nullptr, *normalList = nullptr, *colourList = nullptr;
    for (int i = 0; i < set.Count(); ++i) {
        const TVRMLNode& child = set.GetNode(i);
        const std::string& name = child.Name();
        const auto* indexes = dynamic_cast<const TVRMLIntegerArray*>(&child);
        if (name == "Coordinate3")
            coords = VrmlPointList(child);
        else if (name == "Normal")
            normals = VrmlPointList(child);
        else if (name == "Color")
            CurColor = VrmlPointList(child) ? *VrmlPointList(child) : std::vector<float>();
        else if (name == "CoordIndexArray")
            coordList = indexes;
        else if (name == "NormalIndexArray")
            normalList = indexes;
        else if (name == "ColorIndexArray" || name == "MaterialIndexArray")
            colourList = indexes;
    }
    if (!coordList)
        return;
    // The set's own Coordinate3 wins over the points kept from the separator. Normals from the
    // file are used only together with own coordinates.
    const std::vector<float>* source = coords;
    if (coords) {
        fneadNormals = !(normalList && normals);
    } else {
        fneadNormals = true;
        if (fHasCurrPoints)
            source = &CurrPoints;
    }
    if (!source)
        return;  // no coordinates known at all
    const bool withNormals = coords && normalList && normals;
    const std::vector<int> coordIndexes = VrmlWithoutEnds(coordList);
    const std::vector<int> normalIndexes = VrmlWithoutEnds(normalList);
    const std::vector<int> colourIndexes = VrmlWithoutEnds(colourList);
    const bool withColours = CurColor.size() > 1 && !colourIndexes.empty();
    // As many colour indexes as corners means one per corner, otherwise they count by face. Two
    // quads have 8 corners: 8 indexes colour the corners, 2 colour the faces.
    const bool colourPerCorner = colourIndexes.size() == coordIndexes.size();

    // Faces end at -1 and are fanned round their first corner; k counts corners without the ends.
    std::vector<std::size_t> corners;
    std::size_t k = 0, faceNumber = 0;
    auto addFace = [&] {
        // Corners 0 1 2 3 give the triangles 0 1 2 and 0 2 3. Fewer than three corners give none,
        // but the face is still counted, so later per-face colours stay in step.
        for (std::size_t a = 1; a + 1 < corners.size(); ++a) {
            const std::array<std::size_t, 3> tri{corners[0], corners[a], corners[a + 1]};
            std::array<Vec3f, 3> p{}, n{}, c{};
            bool valid = true, colourValid = withColours;
            for (int j = 0; j < 3 && valid; ++j) {
                valid = VrmlTriple(*source, coordIndexes[tri[j]], p[j]);
                if (withNormals)
                    valid = valid && tri[j] < normalIndexes.size() && VrmlTriple(*normals, normalIndexes[tri[j]], n[j]);
                const std::size_t colourAt = colourPerCorner ? tri[j] : faceNumber;
                // A bad colour index does not drop the triangle; it goes in without colours, and
                // ReadShape then clears the group's list.
                if (colourValid)
                    colourValid = colourAt < colourIndexes.size() && VrmlTriple(CurColor, colourIndexes[colourAt], c[j]);
            }
            if (!valid)
                continue;  // an index past its list drops the triangle
            // Triangles share no points, so the indexes follow from the point count: with 6 points
            // present, the new triangle is stored as 6 8 7.
            const int base = int(std::as_const(face).Points().size());
            for (int j = 0; j < 3; ++j) {
                face.Points().push_back(p[j] * 0.001f);
                if (withNormals)
                    face.Normals().push_back(n[j]);
                if (colourValid)
                    face.Colors().push_back(c[j] * 0.5f);
            }
            // The file's winding reversed.
            face.Indice().insert(face.Indice().end(), {base, base + 2, base + 1});
        }
        corners.clear();
        ++faceNumber;
    };
    for (int v : coordList->FValues) {
        if (v == -1) {
            addFace();
            continue;
        }
        corners.push_back(k++);
    }
    // The last face may lack its closing -1.
    if (!corners.empty())
        addFace();
}

} // namespace kastro
