#pragma once
// The renderer of one 3D view: it owns the view's object, light and projector roots
// and the shadow maker, applies the camera, draws a frame through the state cache,
// runs the colour pick pass and converts between window and world coordinates.

#include "render/camera.h"
#include "render/glstatecache.h"
#include "render/picking.h"
#include "render/renderingobject.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kastro {

class TMyGLContext;

// What the renderer needs of the panel that carries its context.
class IGLPanel {
public:
    virtual ~IGLPanel() = default;
    virtual void AktivirajGl() = 0;
    virtual void DeAktivirajGl() = 0;
    virtual int PanelWidth() const = 0;
    virtual int PanelHeight() const = 0;
};

// The stencil shadow maker's place in the renderer (TGLStencilShadowRender), kept
// abstract here so that the renderer's header does not pull in the shadow code.
class TShadowMakerBase : public TrenderingObject {
public:
    using TrenderingObject::TrenderingObject;
    virtual void AddLight(TGLLightSource* light) {}
    bool Active = false;
};

enum TFillingMode : unsigned { fmUsetex = 1, fmFill = 2, fmLines = 4 };
using TFillingSet = unsigned;

struct TViewPort {
    int left = 0, top = 0, width = 0, height = 0;
};

class TbaseRender {
public:
    explicit TbaseRender(IGLPanel* renderingContext);
    // A renderer with the object root, the light root and the state cache only:
    // no shadow maker, dummy or projector root.
    static std::unique_ptr<TbaseRender> createRenderer(IGLPanel* renderingContext);
    ~TbaseRender();
    TbaseRender(const TbaseRender&) = delete;
    TbaseRender& operator=(const TbaseRender&) = delete;

    IGLPanel* RenderingContext() const { return FRenderingContext; }
    void SetRenderingContext(IGLPanel* panel);
    void AddLight(TGLLightSource* light);
    // Draws one frame; the caller has made the context current and cleared the buffers.
    void Render();
    // Draws the shadow maker alone, without textures, lighting or materials.
    void SimpleRender();

    // Picking.
    bool SimplePick() const { return fsimplePick; }
    void SetSimplePick(bool value);
    // Registers the object for the geometry that follows in a pick pass.
    void AddPickOject(TPickTarget* object);
    // The scene object of a simple-pick colour number, or none.
    TBasicRenderingObject* GetHitObject(int value);
    void ClearSimplePickList();
    // The object under window point (x, y) and its hit name (-1 for none).
    TBasicRenderingObject* GlGetHit(int x, int y, int& aName);
    // The same for any pick target: a face where its mesh picks faces one by one.
    TPickTarget* GlGetHitTarget(int x, int y, int& aName);
    std::unique_ptr<TGLPickList> GetPickedObjects(const std::array<int, 4>& rect, int objectCountGuess);
    void RenderPickPass(const std::array<int, 4>& rect, TGLPickList& list, int objectCountGuess);

    // Coordinates. Window y counts from the bottom of the viewport, as OpenGL does.
    void ResetCameraTarget();
    Mat4f ViewProjectionMatrix() const;
    Vec3f WorldToScreen(const Vec3f& point) const;
    Vec3f ScreenPointToWorld(const Vec3f& p) const;
    Vec4f ScreenPointToWorldHmg(const Vec3f& p) const;
    // The point on the near plane under a window pixel (y counted from the top).
    Vec3f ScreenToWorld(int screenX, int screenY) const;
    Vec3f ScreenPointToVector(const Vec3f& p) const;
    Vec4f ScreenToVector(int x, int y) const;
    bool ScreenVectorIntersectWithPlane(const Vec3f& aScreenPoint, const Vec3f& planePoint, const Vec3f& planeNormal,
                                        Vec4f& intersectPoint) const;
    bool ScreenVectorIntersectWithPlaneXY(const Vec3f& aScreenPoint, float z, Vec4f& p) const;
    bool ScreenVectorIntersectWithPlaneXZ(const Vec3f& aScreenPoint, float y, Vec4f& p) const;
    bool ScreenVectorIntersectWithPlaneYZ(const Vec3f& aScreenPoint, float x, Vec4f& p) const;
    float GetPixelDepth(int x, int y);
    Vec3f PixelRayToWorld(int x, int y);
    // Draws the object root into the program-wide shadow render target and copies
    // its depth into the 2D texture aHandle; nothing without a created target.
    // The context current before is current again afterwards.
    void MakeShadowTex(GLuint aHandle, TrenderingObject* aEmiter);

    std::string FPS() const { return std::to_string(telapsed); }

    TGLStateCache GLStates;
    THierarhcyObject& Objects() { return *FBuffer; }
    THierarhcyObject& Lights() { return *FLights; }
    THierarhcyObject& Projectors() { return *FProjectors; } // not for a createRenderer renderer
    TShadowMakerBase* StencilShadowMaker() const { return ShadowMaker.get(); }
    TdummyCube* Dummy() const { return dummy; }

    TGLCamera* Camera = nullptr; // not owned; without a camera nothing is drawn
    TViewPort FViewPort;
    TFillingSet FillingSet = fmUsetex | fmFill | fmLines;
    bool IgnoreBlendingRequests = false;
    int PPI = 96;
    Vec4f GlobalLight{};
    TRenderNotify OnBeforeRender;
    std::function<void(TbaseRender&)> ManualRender;
    Mat4f ProjectionMatrix = Mat4f::Identity();
    Mat4f ViewMatrix = Mat4f::Identity();
    bool Rendering() const { return FRendering; }

private:
    struct TBare {};
    TbaseRender(IGLPanel* renderingContext, TBare);

    std::unique_ptr<TsimplePickList> fsimplePickList;
    bool fsimplePick = false;
    Mat4f pickmat = Mat4f::Identity();
    int64_t tnstart = 0, tnstop = 0, telapsed = 0;
    std::unique_ptr<TGLSelectColorModeTechnique> FSelector;
    IGLPanel* FRenderingContext = nullptr;
    std::unique_ptr<THierarhcyObject> FBuffer, FLights, FProjectors;
    std::unique_ptr<TShadowMakerBase> ShadowMaker;
    TdummyCube* dummy = nullptr; // owned by the object root
    bool FRendering = false;
    int FRenderDPI = 96;
};

// The matrix gluPickMatrix multiplies on, for row vectors.
Mat4f PickMatrix(float x, float y, float width, float height, const TViewPort& viewport);

} // namespace kastro
