#pragma once
// A face group of a mesh object: vertex data, primitive type, name, material
// reference and optional planar contours.

#include "render/gldata.h"
#include "render/glstatecache.h"
#include "render/tesselator.h"

#include <functional>
#include <memory>
#include <string>

namespace kastro {

class TVBOFace;
class TVBOObject;

// The catalogue material of one face group: its index in the project's material
// list and, when no catalogue material is bound, its own texture size.
class TFaceMaterial {
public:
    int ProjectIndex() const { return fProjectIndex; }
    void SetProjectIndex(int value) { fProjectIndex = value; }
    float S() const { return fs; }
    float T() const { return ft; }
    void SetS(float value) { fs = value; }
    void SetT(float value) { ft = value; }
    void Kopiraj(const TFaceMaterial& source);

private:
    int fProjectIndex = 0;
    float fs = 0, ft = 0;
};

class TGLFace : public Tgldata {
public:
    int MyId() const { return FmyId; }
    void SetMyId(int value) { FmyId = value; }

    GLenum FaceType = GL_TRIANGLES;
    bool DoubleSided = false;
    TVBOObject* Parent = nullptr;

protected:
    int FmyId = 0;
};

class TVBOFace : public TGLFace {
public:
    TVBOFace();

    const std::string& Name() const { return Fname; }
    void SetName(const std::string& value) { Fname = value; }

    TFaceMaterial& Material() { return Fmat; }
    const TFaceMaterial& Material() const { return Fmat; }
    int getMaterialProjectIndex() const { return Fmat.ProjectIndex(); }
    bool UseLocalMaterial() const { return FuseLocalMaterial; }
    void SetUseLocalMaterial(bool value) { FuseLocalMaterial = value; }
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

private:
    using Tgldata::Kopiraj;

    std::string Fname;
    TFaceMaterial Fmat;
    bool FuseLocalMaterial = false;
    std::string FMaterialName;
    std::unique_ptr<TTesselator> Fkonture;
};

} // namespace kastro
