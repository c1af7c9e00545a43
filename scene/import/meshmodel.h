#pragma once
// The neutral mesh model that model readers collect a file into before it becomes
// face groups of a vertex-buffer object: vertex sources, corner references into
// them, triangle meshes with a material name, and materials.

#include "foundation/vectormath.h"
#include "render/meshlists.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TGL_Material;
class TVBOFace;
class TVBOObject;

// A new mesh sharing the face list the program-wide load buffer keeps under the
// key, or none when it keeps none.
std::unique_ptr<TVBOObject> MeshFromLoadBuffer(const std::string& key);

// A model reader.
class TCustomModel {
public:
    virtual ~TCustomModel() = default;
    virtual void LoadFromFile(const std::string& fileName) = 0;
};

class TGEVertexSource {
public:
    // One entry per complete group of three numbers; a trailing part group is dropped.
    void SetPositionSource(const std::vector<float>& a);
    void SetNormalSource(const std::vector<float>& a);
    // The point (a[i * step], a[i * step + 1]) for i below size / step.
    void SetTextue0Source(const std::vector<float>& a, int step);

    TAffineVectorList points;
    TAffineVectorList Normals;
    TTexPointList texCoord;
};

// One corner of a polygon as indexes into a source; negative means none.
struct TGEVertexID {
    std::int32_t Position = 0;
    std::int32_t Normal = -1;
    std::int32_t Texture0 = -1;
    std::int32_t SmoothGroup = -1;
};
using TGEPoligonID = std::vector<TGEVertexID>;
using TGETriangleID = std::array<TGEVertexID, 3>;
using TGETriangleMeshID = std::vector<TGETriangleID>;

// A triangle corner as built.
struct TGEVertex {
    Vec3f Pos{};
    Vec3f Nor{};
    TTexPoint Tex{};
    std::int32_t Sth = -1;
    bool GenerateNormal = false;  // the corner had no usable normal
};
using TGEVertexArray = std::vector<TGEVertex>;

struct TGEMaterial {
    std::string FName;
    Vec4f FDiffuse{}, FAmbient{}, FSpecular{};
    std::string FDiffuseMap;  // the diffuse texture's file; empty when none
};

// Gives a face group's own material the material's name, colours and, when the
// file exists, its diffuse texture.
void ApplyGEMaterial(TGL_Material& local, const TGEMaterial& material);

class TGEMaterials {
public:
    TGEMaterial& Add(TGEMaterial material);
    int Count() const { return int(FMaterials.size()); }
    TGEMaterial& Items(int index) { return *FMaterials[std::size_t(index)]; }
    const TGEMaterial& Items(int index) const { return *FMaterials[std::size_t(index)]; }
    // Resolves every material's diffuse map against the folder (FindTextureFile).
    void SetLocalTexturePath(const std::string& folder);
    void LoadImages(const std::string& folder) { SetLocalTexturePath(folder); }

private:
    std::vector<std::unique_ptr<TGEMaterial>> FMaterials;
};

// An image of a scene document.
struct TGEImage {
    std::string FId, FName, FFileName;
};

// Triangles of corners taken from a source that the mesh does not own. Every
// triangle is stored with its winding reversed (corners 0, 2, 1).
class TGEMesh {
public:
    explicit TGEMesh(const TGEVertexSource* source) : FSource(source) {}

    // Throws std::out_of_range for a position or texture index outside its list; a
    // normal index outside its list gives a corner whose normal is to be generated.
    void AddVertex(const TGEVertexID& id);
    // A triangle or polygon with a corner outside the source is dropped whole.
    void AddTriangle(const TGEVertexID& a, const TGEVertexID& b, const TGEVertexID& c);
    // Fanned round its first corner; fewer than three corners add nothing.
    void AddPoligon(const TGEPoligonID& polygon);
    void AddTriangleMesh(const TGETriangleMeshID& triangles);

    // A new face group of the owner with the corners (unshared) transformed by the
    // matrix, and the last material named MaterialName or MaterialName + "ID" (any case).
    TVBOFace* CreateFace(TVBOObject& owner, const Mat4f& matrix, const TGEMaterials& materials) const;

    int TriangleCount() const { return int(FTriangles.size()); }  // corners, three a triangle
    const TGEVertexArray& Triangles() const { return FTriangles; }
    const std::string& MaterialName() const { return FMaterialName; }
    void SetMaterialName(const std::string& value) { FMaterialName = value; }

private:
    bool Valid(const TGEVertexID& id) const;

    TGEVertexArray FTriangles;
    const TGEVertexSource* FSource;
    std::string FMaterialName;
};

} // namespace kastro
