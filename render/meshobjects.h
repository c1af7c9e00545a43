#pragma once
// Scene objects built on meshes: the object that owns a textured mesh with its
// outline lines, the flat rectangular plane, and the sun gizmo of the scene.

#include "render/boxobjects.h"
#include "render/cutprimitives.h"
#include "render/renderablemesh.h"

namespace kastro {

class TmeshRenderingObject : public TrenderProc {
public:
    explicit TmeshRenderingObject(TFileWorker* aOwner = nullptr);
    const char* ClassName() const override { return "TmeshRenderingObject"; }

    TKastroMesh& Mesh() { return fMesh; }
    int MatId() const { return fMesh.Mesh().MaterialProxy().getMaterialIndex(0); }
    // Also refits the texture of the main material.
    void SetMatId(int value);
    bool UseReflection() const { return fUseReflection; }
    void SetUseReflection(bool value);

    void Render(TbaseRender* rci) override;
    // The outline lines draw also while the object is hidden.
    void RenderLine(TbaseRender* rci) override;
    TMaterialProxyMesh* getMesh() override { return &fMesh.Mesh(); }
    std::unique_ptr<TGLSilhouette> GenerateSilhouette(const TGLSilhouetteParameters&) override { return nullptr; }

private:
    TKastroMesh fMesh;
    bool fUseReflection = false;
};

// A flat rectangle in the XY plane, centred on the origin or spanning (0, 0)..(w, h).
class TCPlane : public TmeshRenderingObject {
public:
    explicit TCPlane(TFileWorker* aOwner = nullptr);
    const char* ClassName() const override { return "TCPlane"; }
    float Width() const { return fwidth; }
    float Height() const { return fheight; }
    bool Center() const { return fCenter; }
    void SetWidth(float value);
    void SetHeight(float value);
    void SetCenter(bool value);

private:
    void Build();
    float fwidth = 4, fheight = 4;
    bool fCenter = false;
};

// The sun of the scene on its paths: a horizontal circle turned by TurnKut, a
// vertical half circle tilted by Xkut, and the sun rolled along it by Ykut.
class TSunPosition : public TrenderProc {
public:
    explicit TSunPosition(TFileWorker* aOwner = nullptr);
    const char* ClassName() const override { return "TSunPosition"; }

    float SunDistance() const { return fSunDistance; }
    void SetSunDistance(float value);
    float Xkut() const { return fxkut; }
    // Clamped to -90 .. 90.
    void SetXkut(float value);
    float Ykut() const { return fykut; }
    void SetYkut(float value);
    float TurnKut() const { return fTurnKut; }
    void SetTurnKut(float value);
    // The object (a light) follows the sun; null detaches the current one.
    void SetSunObject(TPositonObject* value);
    Vec3f SunPosition() { return fsun->AbsoluteAffinePosition(); }
    // Dragging: the half circle tilts, the sun rolls.
    void SunMove(TFileWorker* sender, const Vec4f& delta);
    std::unique_ptr<TGLSilhouette> GenerateSilhouette(const TGLSilhouetteParameters&) override { return nullptr; }

    TGl_Circle* BaseCircle() const { return fBase; }
    TGl_Circle* TopCircle() const { return ftop; }
    TGlSphere* Sun() const { return fsun; }

private:
    TGl_Circle *fBase, *ftop;
    TdummyCube *fXDummy, *fYDummy;
    TGlSphere* fsun;
    TPositonObject* fSunObject = nullptr;
    float fxkut = 0, fykut = 0, fTurnKut = 0, fSunDistance = 0;
};

} // namespace kastro
