#pragma once
// A face group of a mesh object: vertex data, primitive type, name, material
// reference and optional planar contours.

#include "render/facebuffers.h"
#include "render/facematerial.h"
#include "render/gldata.h"
#include "render/glstatecache.h"
#include "render/tesselator.h"

#include "render/material.h"
#include "render/picktarget.h"

#include <functional>
#include <memory>
#include <string>

namespace kastro {

class TVBOFace;
class TVBOObject;
class TbaseRender;
class TOutlineInfo;

class TGLFace : public Tgldata, public TPickTarget {
public:
    int MyId() const { return FmyId; }
    void SetMyId(int value) { FmyId = value; }

    GLenum FaceType = GL_TRIANGLES;
    bool DoubleSided = false;
    TVBOObject* Parent = nullptr;

    virtual void Render(TbaseRender* rci) = 0;
    virtual void RenderLine(TbaseRender*) {}
    virtual void Prepare() = 0;
    virtual void UnPrepare() = 0;

protected:
    int FmyId = 0;
};

class TVBOFace : public TGLFace {
public:
    TVBOFace();

    const std::string& Name() const { return Fname; }
    std::string PickName() const override { return Fname; }
    void SetName(const std::string& value) { Fname = value; }

    TFaceMaterial& Material() { return Fmat; }
    const TFaceMaterial& Material() const { return Fmat; }
    int getMaterialProjectIndex() const { return Fmat.ProjectIndex(); }
    bool UseLocalMaterial() const { return FuseLocalMaterial; }
    // Switching on makes the face's own material when it has none.
    void SetUseLocalMaterial(bool value);
    TGL_Material* LocalMaterial() const { return FLocalMaterial.get(); }
    // Copies the given settings into the existing own material; null is ignored.
    void SetLocalMaterial(const TGL_Material* value);
    // The owning object's outline settings; not owned.
    TOutlineInfo* OutlineInfo = nullptr;
    const std::string& MaterialName() const { return FMaterialName; }
    // A non-empty name read from a model file also switches the face to its own material.
    void SetMaterialName(const std::string& value);

    TFaceWinding FaceWinding = fwClockWise;
    TCullFaceMode CullFaceMode = cmBack;
    std::function<void(TVBOFace*)> OnMatChange;

    // Empties every list and the contours' data; the tessellator object stays.
    void Clear();
    TTesselator* Konture() const { return Fkonture.get(); }
    // Makes the tessellator when missing and returns a new empty contour in it.
    Tgldata* AddKonture();
    void KillKonture() { Fkonture.reset(); }

    // Normals from the faces: quads by their first three corners, every other type
    // by index triples; each normal is the normalised sum of its faces' normals.
    void CalcNormals(bool negate);
    void NormalizeNormals();

    // Negates one axis, keeps triangles wound clockwise and recomputes the normals.
    void DoMirror(int axis) override;
    void Doscale(float value);
    // Vertex data, type, name, material and settings; contours are not copied.
    void Kopiraj(const TVBOFace& source);

    // Draws from its buffer objects (client-side arrays where the context has none),
    // then the contours; a selected face draws red.
    void Render(TbaseRender* rci) override;
    // The contours as line loops in the outline colour.
    void RenderLine(TbaseRender* rci) override;
    // Copies the arrays into buffer objects; the next draw after a change does it.
    void Prepare() override;
    void UnPrepare() override;

private:
    using Tgldata::Kopiraj;

    std::string Fname;
    TFaceMaterial Fmat;
    bool FuseLocalMaterial = false;
    std::string FMaterialName;
    std::unique_ptr<TTesselator> Fkonture;
    std::unique_ptr<TGL_Material> FLocalMaterial;
    TFaceBuffers fBuffers;
};

} // namespace kastro
