#pragma once
// Ready-made solids on the mesh object. Each keeps a few parameters and rebuilds its
// faces whenever one of them changes.

#include "render/connectivity.h"
#include "render/vboobject.h"

namespace kastro {

class TbaseRender;

// The object's first face, made when it has none, cleared.
TVBOFace* ClearedFirstFace(TVBOObject& object);
// The face of that name, made with the name and face type when missing, cleared.
TVBOFace* ClearedNamedFace(TVBOObject& object, const std::string& name, GLenum newFaceType);
// Shadow silhouette of every face of the object (the tessellated contours of faces
// that have them) through a connectivity; null for an object without triangles.
std::unique_ptr<TGLSilhouette> FacesSilhouette(const TVBOObject& object, const TGLSilhouetteParameters& params);

class TGlSphere : public TVBOObject {
public:
    explicit TGlSphere(TFileWorker* aowner = nullptr) : TGlSphere(aowner, 1.0f, 10, 10) {}
    TGlSphere(TFileWorker* aowner, float aR, int AW, int AH);
    const char* ClassName() const override { return "TGlSphere"; }

    float Radius() const { return fradius; }
    int Wsegments() const { return FW; }
    int Hsegments() const { return FH; }
    void SetRadius(float value);
    void SetWsegments(int value);
    void SetHsegments(int value);
    std::unique_ptr<TGLSilhouette> GenerateSilhouette(const TGLSilhouetteParameters& params) override;

private:
    void Build();
    float fradius;
    int FW, FH;
};

class TGlCube : public TVBOObject {
public:
    explicit TGlCube(TFileWorker* aowner = nullptr) : TGlCube(aowner, 100, 100, 100) {}
    TGlCube(TFileWorker* aowner, float ax, float ay, float az) : TGlCube(aowner, {ax, ay, az}, false, 0) {}
    // All settings at once, so the faces are built a single time.
    TGlCube(TFileWorker* aowner, Vec3f size, bool centered, float inflated);
    const char* ClassName() const override { return "TGlCube"; }

    // Changing any component rebuilds the cube.
    TXYZObject& Size() { return *Fsize; }
    void SetSize(Vec3f value) { Fsize->SetVektor(value); }
    bool Centered() const { return fCentered; }
    void SetCentered(bool value);
    float Inflated() const { return finflated; }
    void SetInflated(float value);
    std::unique_ptr<TGLSilhouette> GenerateSilhouette(const TGLSilhouetteParameters& params) override;

private:
    void Build();
    std::unique_ptr<TXYZObject> Fsize;
    bool fCentered = false;
    float finflated = 0;
};

// A wireframe cone (or cylinder) along Z.
class TGlCone : public TVBOObject {
public:
    explicit TGlCone(TFileWorker* aowner = nullptr) : TGlCone(aowner, 1.0f, 1.0f, 5.0f, 10) {}
    TGlCone(TFileWorker* aowner, float aR1, float aR2, float aHeight, int segments = 4);
    const char* ClassName() const override { return "TGlCone"; }
    std::unique_ptr<TGLSilhouette> GenerateSilhouette(const TGLSilhouetteParameters&) override { return nullptr; }

    float R1() const { return fR1; }
    float R2() const { return fR2; }
    float Height() const { return fHeight; }
    int Segments() const { return fSegments; }
    bool ShowR2() const { return FshowR2; }
    void SetR1(float value) { fR1 = value; Build(); }
    void SetR2(float value) { fR2 = value; Build(); }
    void SetHeight(float value) { fHeight = value; Build(); }
    void SetSegments(int value) { fSegments = value; Build(); }
    void SetShowR2(bool value) { FshowR2 = value; Build(); }

private:
    void Build();
    float fR1, fR2, fHeight;
    int fSegments;
    bool FshowR2 = true;
};

// A surface of revolution of a profile about the Z axis. Subclasses with a buffer
// name share one mesh per name through the load buffer.
class TGlSpin : public TVBOObject {
public:
    explicit TGlSpin(TFileWorker* aowner = nullptr) : TVBOObject(aowner) {}
    const char* ClassName() const override { return "TGlSpin"; }
    std::unique_ptr<TGLSilhouette> GenerateSilhouette(const TGLSilhouetteParameters&) override { return nullptr; }
    // Applies the own material first when it is used.
    void RenderLine(TbaseRender* rci) override;
    const TAffineVectorList& Spinpoints() const { return fspinpoints; }
    void AddPoint(Vec3f aPoint);
    // Empties the profile; the next AddPoint or Segments change rebuilds.
    void ClearPoints() { fspinpoints.clear(); }
    int Segments() const { return Fsegments; }
    void SetSegments(int value);
    Vec4f Color() const { return fColor; }
    // Also the diffuse colour of the object's own material.
    virtual void SetColor(Vec4f value);
    Vec4f GlowColor();
    void SetGlowColor(Vec4f value);
    void Kopiraj(const TFileWorker& source) override;

protected:
    void MakeSpin();
    virtual void MakeSpinSide(const TAffineVectorList& circle, TVBOFace& face);
    virtual void MakeEndCap(const TAffineVectorList& circle, TVBOFace& face);
    virtual void MakeStartCap(const TAffineVectorList& circle, TVBOFace& face);
    virtual void MakeSpinFaces(const TAffineVectorList& circle);
    virtual std::string GetBufferName() const { return {}; }

    TAffineVectorList fspinpoints;
    int Fsegments = 18;
    Vec4f fColor{0.3f, 0.3f, 0.3f, 1.0f};
};

} // namespace kastro
