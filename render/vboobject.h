#pragma once
// The general mesh object: a list of face groups, owned or shared through the
// program-wide load buffer, with mirroring that keeps shared variants shared.

#include "render/renderingobject.h"
#include "render/vboloadbuffer.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace kastro {

class TOutlineInfo;

class TVBOObject : public TrenderingObject {
public:
    explicit TVBOObject(TFileWorker* aowner = nullptr);
    ~TVBOObject() override;
    const char* ClassName() const override { return "TVBOObject"; }

    TfaceListObject* MeshList() const { return FaceArr; }
    // Takes the list: an unbuffered list becomes the object's own, a buffered one is
    // shared. The previous list is freed unless it is buffered.
    void SetMeshList(TfaceListObject* value);
    // Hands the object's own list to the load buffer under the key and keeps showing it.
    void ShareMeshList(const std::string& key);
    int FaceCount() const { return FaceArr->Count(); }

    // A new face owned by the current list whose material changes fire OnMatChange.
    TVBOFace* NewFace();
    void AddFace(std::unique_ptr<TVBOFace> value);
    TVBOFace* getFace(int index) const { return (*FaceArr)[index]; }
    TVBOFace* getFaceByName(const std::string& value) const;
    // Frees every face unless the list is shared.
    void Clear();

    void Doscale(float value);
    // Mirrors along 0 = X, 1 = Y, 2 = Z. A shared list is not changed: the mirrored
    // variant is looked up under Name + "MIRX"/"MIRY"/"MIRZ" or built once and shared.
    void DoMirror(int axe);
    bool Mirrored(int axis) const { return fMirror[size_t(axis)]; }
    void Prepare();
    void UnPrepare();

    void Render(TbaseRender* rci) override;
    void RenderLine(TbaseRender* rci) override;
    // Follows the face list and every face's edits.
    std::uint64_t ShapeStamp() override;
    Vec3f getMaxPos() override;
    Vec3f getMinPos() override;
    // Rendering settings, name and flags, and copies of the source's faces unless
    // this list is shared.
    void Kopiraj(const TFileWorker& source) override;
    // "faces": per face its material index, own-material flag and library index.
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

    bool UseLocalMaterial() const { return FuseLocalMaterial; }
    void SetUseLocalMaterial(bool value);
    // Made (and switched on) on first read.
    TGL_Material& LocalMaterial();
    bool HasLocalMaterial() const { return bool(FLocalMaterial); }
    // Copies the settings into the object's own and points every face at them.
    void SetOutlineInfo(const TOutlineInfo& value);
    TOutlineInfo* OutlineInfoIfAny() const { return fOutlineInfo.get(); }

    bool PickableFaces = false;
    bool OwnerPick = false;
    std::function<void(TVBOFace*)> OnMatChange;

protected:
    // Gives the own material, just made, the object's defaults.
    virtual void LocalMaterialMade(TGL_Material& material) {}
    // Set by solids whose triangles close round them: 1 with the front faces
    // outwards, -1 inwards. Their back faces never show, so they are not drawn.
    int fSolidWinding = 0;

private:
    void DrawFaces(TbaseRender* rci, bool outline);
    // The face that shows none of a closed solid in its placement: GL_BACK or
    // GL_FRONT, or 0 when not known.
    GLenum HiddenSide();
    // Frees an own list; unhooks a shared one from this object, which stops showing it.
    void ReleaseMeshList();

    // The object's own faces until another list is set: no heap block for the list
    // of every mesh object.
    TfaceListObject fOwnFaces;
    TfaceListObject* FaceArr = &fOwnFaces;
    std::array<bool, 3> fMirror{};
    bool FuseLocalMaterial = false;
    std::unique_ptr<TGL_Material> FLocalMaterial;
    std::unique_ptr<TOutlineInfo> fOutlineInfo;
};

} // namespace kastro
