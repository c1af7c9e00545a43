/*
 * Builds faces from indexed model data. TGEMesh resolves corner indices against a TGEVertexSource
 * into a flat list of vertices, three per triangle, and CreateFace turns that list into a
 * TVBOFace, placed by a matrix and given its material by name. The source must be filled before
 * corners are added, and SetLocalTexturePath belongs before CreateFace, because a texture is set
 * only when its file exists.
 */
#include "scene/import/meshmodel.h"

#include "foundation/paths.h"
#include "render/vboloadbuffer.h"
#include "render/vboobject.h"
#include "scene/import/modeltext.h"

#include <filesystem>
#include <stdexcept>

namespace kastro {

std::unique_ptr<TVBOObject> MeshFromLoadBuffer(const std::string& key)
{
    TfaceListObject* cached = VBOLoadBuffer().getFaceList(key);
    if (!cached)
        return nullptr;
    auto shared = std::make_unique<TVBOObject>();
    shared->SetMeshList(cached);
    return shared;
}

void TGEVertexSource::SetPositionSource(const std::vector<float>& a)
{
    // An incomplete group at the end is dropped: 7 numbers give 2 points.
    for (std::size_t i = 0; i + 3 <= a.size(); i += 3)
        points.push_back({a[i], a[i + 1], a[i + 2]});
}

void TGEVertexSource::SetNormalSource(const std::vector<float>& a)
{
    for (std::size_t i = 0; i + 3 <= a.size(); i += 3)
        Normals.push_back({a[i], a[i + 1], a[i + 2]});
}

void TGEVertexSource::SetTextue0Source(const std::vector<float>& a, int step)
{
    if (step < 2)
        return;  // a point needs two numbers of each step
    const std::size_t n = a.size() / std::size_t(step);
    for (std::size_t i = 0; i < n; ++i)
        texCoord.push_back({a[i * std::size_t(step)], a[i * std::size_t(step) + 1]});
}

void ApplyGEMaterial(TGL_Material& local, const TGEMaterial& material)
{
    local.SetName(material.FName);
    std::error_code error;
    // The error_code form makes a path that cannot be examined count as no file instead of
    // throwing; the colours are still set.
    if (!material.FDiffuseMap.empty() && std::filesystem::is_regular_file(material.FDiffuseMap, error))
        local.Texture().SetTextureName(material.FDiffuseMap);
    local.FaceProperties().Ambient().SetDirectColor(material.FAmbient);
    local.FaceProperties().Specular().SetDirectColor(material.FSpecular);
    local.FaceProperties().Diffuse().SetDirectColor(material.FDiffuse);
}

TGEMaterial& TGEMaterials::Add(TGEMaterial material)
{
    FMaterials.push_back(std::make_unique<TGEMaterial>(std::move(material)));
    return *FMaterials.back();
}

void TGEMaterials::SetLocalTexturePath(const std::string& folder)
{
    for (auto& material : FMaterials)
        if (!material->FDiffuseMap.empty())
            FindTextureFile(folder, material->FDiffuseMap, material->FDiffuseMap);
}

bool TGEMesh::Valid(const TGEVertexID& id) const
{
    // The normal index is not checked here, since AddVertex sets GenerateNormal for a corner
    // without a usable one. A negative texture index means none.
    return id.Position >= 0 && std::size_t(id.Position) < FSource->points.size() &&
           (id.Texture0 < 0 || std::size_t(id.Texture0) < FSource->texCoord.size());
}

void TGEMesh::AddVertex(const TGEVertexID& id)
{
    if (!Valid(id))
        throw std::out_of_range("Vertex index out of range");
    TGEVertex v;
    v.Pos = FSource->points[std::size_t(id.Position)];
    if (id.Texture0 >= 0)
        v.Tex = FSource->texCoord[std::size_t(id.Texture0)];
    v.GenerateNormal = id.Normal < 0 || std::size_t(id.Normal) >= FSource->Normals.size();
    if (!v.GenerateNormal)
        v.Nor = FSource->Normals[std::size_t(id.Normal)];
    v.Sth = id.SmoothGroup;
    FTriangles.push_back(v);
}

void TGEMesh::AddTriangle(const TGEVertexID& a, const TGEVertexID& b, const TGEVertexID& c)
{
    if (!Valid(a) || !Valid(b) || !Valid(c))
        return;
    // Swapping the last two corners reverses the winding. All three were checked first, so no
    // partial triangle can break the groups of three.
    AddVertex(a);
    AddVertex(c);
    AddVertex(b);
}

void TGEMesh::AddPoligon(const TGEPoligonID& polygon)
{
    for (const TGEVertexID& id : polygon)
        if (!Valid(id))
            return;
    // A fan around corner 0 with the same swap: the quad 0 1 2 3 gives 0 2 1 and 0 3 2. Fewer than
    // three corners add nothing, and a + 1 avoids the wrap that size() - 1 would cause on an empty
    // polygon.
    for (std::size_t a = 1; a + 1 < polygon.size(); ++a) {
        AddVertex(polygon[0]);
        AddVertex(polygon[a + 1]);
        AddVertex(polygon[a]);
    }
}

void TGEMesh::AddTriangleMesh(const TGETriangleMeshID& triangles)
{
    for (const TGETriangleID& t : triangles)
        AddTriangle(t[0], t[1], t[2]);
}

TVBOFace* TGEMesh::CreateFace(TVBOObject& owner, const Mat4f& matrix, const TGEMaterials& materials) const
{
    TVBOFace* face = owner.NewFace();
    face->SetUseLocalMaterial(true);
    TAffineVectorList& points = face->Points();
    TAffineVectorList& normals = face->Normals();
    TIntegerList& indices = face->Indice();
    TTexPointList& tex = face->TexCoord();
    for (const TGEVertex& v : FTriangles) {
        indices.push_back(int(points.size()));
        points.push_back(TransformPoint(v.Pos, matrix));
        normals.push_back(TransformDirection(v.Nor, matrix));
        tex.push_back(v.Tex);
    }
    const std::string withId = FMaterialName + "ID";
    for (int i = 0; i < materials.Count(); ++i) {
        const TGEMaterial& m = materials.Items(i);
        // A submesh named #red takes a material called #red or #redID. The search goes on after a
        // match, so a later one is applied over an earlier one.
        if (!SameTextAscii(m.FName, FMaterialName) && !SameTextAscii(m.FName, withId))
            continue;
        ApplyGEMaterial(*face->LocalMaterial(), m);
    }
    return face;
}

} // namespace kastro
