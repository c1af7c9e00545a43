#pragma once
// The program's own binary model format (.3d1): meshes with optional normals and
// texture coordinates, index lists per material, materials with texture coordinate
// generation, and the outline of the cut-out an appliance needs in its board.
// T3DObject reads such a file and draws it with its own immediate OpenGL code.

#include "foundation/vectormath.h"
#include "render/meshlists.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TConnectivity;
class TbaseRender;

// The 284-byte header.
struct Tbase {
    std::int32_t Ver = 0;  // 1 to 4; version 1 holds millimetres
    std::string Owner;     // the signature "Zuna Lumbra"
    Vec3f Nula{};          // origin offset, metres
    Vec3f Rot{};           // stored, not used
};

struct T3d1Material {
    Vec4f Ambient{}, Diffuse{}, Specular{}, Emission{};
    std::int32_t Shininess = 0;
    std::int32_t PolygonMode = 0;
    std::int32_t ShadeModel = 0;
    std::string TextureName;  // empty: no texture
    unsigned Texture = 0;     // the OpenGL texture made from TextureName; never from the file
    std::int32_t TexGen = 0;  // 0 eye-linear, 1 sphere map, 2 object-linear, 3 off
    Vec4f TPlane{}, SPlane{};
};

struct T3d1IndexList {
    std::int32_t Material = 0;  // index into the materials
    std::vector<std::uint32_t> Indices;
};

struct T3d1Mesh {
    std::string Name;
    TAffineVectorList Positions;
    TAffineVectorList Normals;   // empty or one per position
    TTexPointList TexCoords;     // empty or one per position
    std::vector<T3d1IndexList> Lists;
};

// The cut-out outline in the model's frame.
struct TRupa {
    std::vector<Vec3f> TockeData;
    int count() const { return int(TockeData.size()); }
};

class T3DObject {
public:
    T3DObject() = default;
    T3DObject(const T3DObject&) = delete;
    T3DObject& operator=(const T3DObject&) = delete;
    // Deletes the textures made for drawing.
    ~T3DObject();

    // Reads the file. A wrong signature reads nothing more and raises nothing; a
    // file that cannot be read, ends inside a record or holds counts or indexes
    // that do not fit throws std::runtime_error.
    void LoadImport(const std::string& fileName);

    // Makes missing textures when texture use is on, then draws every mesh.
    void Draw(TbaseRender* rci, bool refresh);  // nothing without a renderer
    // Textures are remade at every draw from now on.
    void ClearMaps() { Refresh = true; }
    // Deletes the textures so that the next draw makes them again.
    void KillMaps();
    // Every complete triangle, winding reversed, moved by Nula; made when none is given.
    void GetConnectivity(std::unique_ptr<TConnectivity>& connectivity) const;
    // A copy of the cut-out's points; empty when there is none.
    std::vector<Vec3f> CopyRupadata() const;

    const std::vector<T3d1Mesh>& MeshList() const { return meshes_; }
    const std::vector<T3d1Material>& matlist() const { return materials_; }
    const Tbase& Baza() const { return Baza_; }
    const TRupa* RupaZaRez() const { return RupaZaRez_.get(); }
    // Extremes of the positions read; all zero without positions.
    Vec3f Dimension() const { return Dimension_; }
    Vec3f Centar() const { return Centar_; }
    Vec3f MinPoint() const { return MinPoint_; }

private:
    void PrepareTextures(TbaseRender* rci);
    void ApplyMaterial(TbaseRender* rci, const T3d1Material& material) const;

    std::vector<T3d1Mesh> meshes_;
    std::vector<T3d1Material> materials_;
    Tbase Baza_;
    std::string Folder_;
    std::unique_ptr<TRupa> RupaZaRez_;
    bool Refresh = false;
    Vec3f Dimension_{}, Centar_{}, MinPoint_{};
};

} // namespace kastro
