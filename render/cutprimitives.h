#pragma once
// The milled pocket, the saw cut and the flat arc shown on boards and gizmos.

#include "render/vboobject.h"

namespace kastro {

// A milled recess with rounded corners: length along Y, width along X, depth along Z.
class TGlPocket : public TVBOObject {
public:
    explicit TGlPocket(TFileWorker* aowner = nullptr);
    const char* ClassName() const override { return "TGlPocket"; }
    std::unique_ptr<TGLSilhouette> GenerateSilhouette(const TGLSilhouetteParameters&) override { return nullptr; }
    // Face culling is off while the recess draws.
    void Render(TbaseRender* rci) override;
    void RenderLine(TbaseRender* rci) override;
    float Depth() const { return fDepth; }
    float Radius() const { return fradius; }
    float Width() const { return Fwidth; }
    float Length() const { return fLength; }
    void SetDepth(float value) { fDepth = value; Build(); }
    void SetRadius(float value) { fradius = value; Build(); }
    void SetWidth(float value) { Fwidth = value; Build(); }
    void SetLength(float value) { fLength = value; Build(); }
    // The outline in the plane z = 0: four corners, or four quarter arcs of 11 points.
    TAffineVectorList Outline() const;

private:
    void Build();
    float fDepth = 0, fradius = 0, Fwidth = 0, fLength = 0;
};

enum class TCutOffset { coCenter, coLeft, coRight };

// A slot of a given width and depth along the local Y axis.
class TGlPila : public TVBOObject {
public:
    explicit TGlPila(TFileWorker* aowner = nullptr);
    const char* ClassName() const override { return "TGlPila"; }
    // The walls and bottom, then the profile at both ends and the path at full depth.
    void Render(TbaseRender* rci) override;
    Vec3f StartPoint() const { return fstartPoint; }
    Vec3f EndPoint() const { return fendPoint; }
    void SetStartPoint(Vec3f value) { fstartPoint = value; Build(); }
    void SetEndPoint(Vec3f value) { fendPoint = value; Build(); }
    float Width() const { return fWidth; }
    float Depth() const { return fdepth; }
    TCutOffset CutOffset() const { return fCutOffset; }
    int Updir() const { return fUpdir; }
    void SetWidth(float value);
    void SetDepth(float value);
    void SetCutOffset(TCutOffset value);
    void SetUpdir(int value);

private:
    void Build();
    Vec3f fstartPoint{}, fendPoint{};
    float fWidth = 0, fdepth = 0;
    TCutOffset fCutOffset = TCutOffset::coCenter;
    int fUpdir = 1;
};

// An arc of 101 points in the XZ plane, angles in degrees.
class TGl_Circle : public TVBOObject {
public:
    explicit TGl_Circle(TFileWorker* aowner = nullptr);
    const char* ClassName() const override { return "TGl_Circle"; }
    float Radius() const { return fRadius; }
    float StartAngle() const { return fstartAngle; }
    float Endangle() const { return fendangle; }
    void SetRadius(float value) { fRadius = value; Build(); }
    void SetStartAngle(float value) { fstartAngle = value; Build(); }
    void SetEndangle(float value) { fendangle = value; Build(); }
    void Kopiraj(const TFileWorker& source) override;

private:
    void Build();
    float fRadius = 10, fstartAngle = 0, fendangle = 360;
};

} // namespace kastro
