#pragma once
// Meshes of boards, handles, planes and texts: one shared position list with
// several index batches (smoothing groups), normals computed from the batches'
// faces, planar texture projection, and line meshes for outlines. The data is
// built without a rendering context; drawing uploads it into buffer objects.

#include "foundation/persistent.h"
#include "render/materialcatalogue.h"
#include "render/meshindexruns.h"
#include "render/meshlists.h"

#include <GL/gl.h>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TbaseRender;

// One index batch into the positions of a mesh.
class TsmoothGroup {
public:
    TIntegerList& Indice() { return FIndice; }
    const TIntegerList& Indice() const { return FIndice; }
    GLenum FaceType = GL_TRIANGLES;
    bool DoubleSided = false;
    int MatIndex = 0;

    void Clear() { FIndice.clear(); }
    void Kopiraj(const TsmoothGroup& source);
    // Appends the batch's triangles as index triples; nothing for line batches.
    void GetTriangles(TIntegerList* aList) const;
    // Whether every index names one of `count` positions; a batch with a bad index
    // is neither drawn nor given normals.
    bool IndicesWithin(size_t count) const;

private:
    TIntegerList FIndice;
};

class TsmoothGroupList {
public:
    TsmoothGroup* NewSmoothGroup();
    // A new group put before all others.
    TsmoothGroup* InsertSmoothGroup();
    TsmoothGroup* getSmoothGroup(int index) const { return items_[size_t(index)].get(); }
    int Count() const { return int(items_.size()); }
    TsmoothGroup* Last() const { return items_.empty() ? nullptr : items_.back().get(); }
    TsmoothGroup* LastTriangleGroup() const;
    void SetAllDubleside(bool value);
    void Clear() { items_.clear(); }

private:
    std::vector<std::unique_ptr<TsmoothGroup>> items_;
};

class TBaseMesh {
public:
    explicit TBaseMesh(Tselectable* aowner = nullptr) : Fowner(aowner) {}
    TBaseMesh(const TBaseMesh&) = delete;
    TBaseMesh& operator=(const TBaseMesh&) = delete;
    virtual ~TBaseMesh() = default;

    TAffineVectorList& Points() { return fpoints; }
    const TAffineVectorList& Points() const { return fpoints; }
    TsmoothGroupList& SmoothGroupList() { return fSmoothGroupList; }
    const TsmoothGroupList& SmoothGroupList() const { return fSmoothGroupList; }
    // The model object the mesh shows; not owned.
    Tselectable* Owner() const { return Fowner; }

    virtual void Clear();
    // The corner positions of every triangle of every batch, batch by batch.
    TAffineVectorList GetTriangles() const;

    bool Changed = true;
    int Tip = 0;
    void* Tag = nullptr;

protected:
    TAffineVectorList fpoints;
    TsmoothGroupList fSmoothGroupList;
    Tselectable* Fowner;
};

class TImaterialMesh : public TBaseMesh {
public:
    using TBaseMesh::TBaseMesh;

    TAffineVectorList& Normals() { return fNormals; }
    const TAffineVectorList& Normals() const { return fNormals; }
    TAffineVectorList& Colors() { return fColors; }
    TTexPointList& TexCoord() { return fTexCoord; }
    const TTexPointList& TexCoord() const { return fTexCoord; }
    TTexPointList& Tex1Coord() { return fTex1Coord; }
    const TTexPointList& Tex1Coord() const { return fTex1Coord; }

    void Clear() override;
    // Normals from the batches' faces; positions shared by batches are smoothed, a
    // position no face uses gets (0, 1, 0).
    void CalcNormals(bool negate);

protected:
    TAffineVectorList fNormals, fColors;
    TTexPointList fTexCoord, fTex1Coord;
};

// Keeps its data in buffer objects once drawn; the names are 0 until then.
class TRenderableMesh : public TImaterialMesh {
public:
    using TImaterialMesh::TImaterialMesh;
    ~TRenderableMesh() override;
    // Uploads what changed into buffer objects and draws every batch.
    virtual void Render(TbaseRender* rci);
    // Every normal as a short green line (a diagnostic).
    void RenderNormals() const;

protected:
    void Upload(bool picking);
    void UploadTexCoords();
    void BindArrays(bool colours);
    void UnbindArrays();

public:
    bool TexChanged = true;
    GLuint VBOV = 0, VBON = 0, VBOT = 0, VBOT1 = 0, VBOC = 0;
    TMeshIndexRuns IndexRuns;
};

// The five material slots of a mesh; slot 0 is the main material.
class TMaterialProxy {
public:
    static constexpr int kSlots = 5;

    int getMaterialIndex(int mat) const { return fMatList[size_t(mat)]; }
    void setMaterialIndex(int mat, int value) { fMatList[size_t(mat)] = value; }
    void setDirectIndex(int mat, int value) { fMatList[size_t(mat)] = value; }
    // Colours are 0x00BBGGRR values.
    unsigned getfcolor(int mat) const { return Fcolor[size_t(mat)]; }
    void setColor(int mat, unsigned value);
    Vec3f SlotColor(int mat) const { return fv[size_t(mat)]; }

    void GetTexRepeatFactor(float ax, float ay, float& tX, float& tY, bool& aHaveBump) const;
    // Slot Index for a face of W x H: the catalogue material with textures on, else
    // its surface (slot 0) or the slot's plain colour; purple for a selected owner.
    void Render(TbaseRender* rci, int Index, float W, float H, const Tselectable* owner) const;
    // Whether slots a and b set the same material state through Render: with textures
    // the catalogue material alone counts, without them the surface of slot 0 or a
    // slot's plain colour.
    bool SlotsLookAlike(int a, int b, bool textured) const;
    std::string GetNormalMapName(float ax, float ay) const;

    bool UseReflection = false;

private:
    std::array<int, kSlots> fMatList{};
    std::array<unsigned, kSlots> Fcolor{};
    std::array<Vec3f, kSlots> fv{};
};

class TMaterialProxyMesh : public TRenderableMesh {
public:
    using TRenderableMesh::TRenderableMesh;

    TMaterialProxy& MaterialProxy() { return fMaterialProxy; }
    const TMaterialProxy& MaterialProxy() const { return fMaterialProxy; }
    void SetBumpDimension(float aw, float ah) { fW = aw; fH = ah; }
    float GetBumpX() const { return fW; }
    float GetBumpY() const { return fH; }

    // Planar projection of the positions on axes ax, ay (0 = X, 1 = Y, 2 = Z).
    void CalcTexCoord(int ax, int ay, bool rotated);
    void RecalcTexture(bool rotated) { CalcTexCoord(ftx, fty, rotated); }
    void RotateTexture();
    std::string GetNormalMapName() const { return fMaterialProxy.GetNormalMapName(fW, fH); }
    // Switches the proxy's material whenever a batch uses another slot.
    void Render(TbaseRender* rci) override;

private:
    TMaterialProxy fMaterialProxy;
    float fW = 0, fH = 0;
    int ftx = 0, fty = 1;
};

class TRenderableLines : public TBaseMesh {
public:
    using TBaseMesh::TBaseMesh;
    ~TRenderableLines() override;

    // The points as a closed loop or as an open polyline.
    void AddEdge(const TAffineVectorList& aVecl, bool aLLop);
    // The points as a closed loop; when the loop before has as many points, a batch of
    // the lines joining their k-th points is put in front of all batches.
    void AddEdgeAndConnectToLast(const TAffineVectorList& aVecl, bool aLLop);
    // Every batch from the position buffer; colour and width are the caller's.
    void Render(TbaseRender* rci);

    GLuint VBOV = 0;
    TMeshIndexRuns IndexRuns;
};

// A textured face mesh paired with the line mesh of its outlines.
class TKastroMesh {
public:
    explicit TKastroMesh(Tselectable* aowner = nullptr) : fMesh(aowner), fLines(aowner) {}
    TMaterialProxyMesh& Mesh() { return fMesh; }
    const TMaterialProxyMesh& Mesh() const { return fMesh; }
    TRenderableLines& Lines() { return fLines; }

private:
    TMaterialProxyMesh fMesh;
    TRenderableLines fLines;
};

} // namespace kastro
