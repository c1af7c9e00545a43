#pragma once
// Named ways of looking at a model: plan, front, side, bottom, back, left, a custom
// orthographic view and the perspective views. The views of one window share one
// renderer camera; each view keeps a private copy of it (and of the object the view
// carries along, such as a drawing plane), so switching views gives every view back
// its own camera.

#include "render/camera.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TrenderingObject;

enum TViewType : std::uint8_t { vtTlocrt, vtNacrt, vtBokocrt, vtBottom, vtBack, vtLeft, vtCustom, vt3D, vt3DCustom };

// The last zoom of an orthographic view.
struct TlastZoomRect {
    float fScale = 0;
    Vec3f fCameraPos{};
};

class TViewSetup {
public:
    using TRenderProc = std::function<void(TViewSetup& setup)>;

    TViewSetup(TViewType aViewType, std::string aName);
    ~TViewSetup();
    TViewSetup(const TViewSetup&) = delete;
    TViewSetup& operator=(const TViewSetup&) = delete;

    TViewType ViewType() const { return fViewType; }
    void SetViewType(TViewType value);
    TGLCamera* Camera() const { return fCamera; }
    // Shares the camera: a perspective view takes a copy of it, the others its
    // position and target only.
    void SetCamera(TGLCamera* c);
    // The view's own camera (and carried object) onto the shared ones.
    void SetCamera();
    // The shared camera (and carried object) into the view's own copies.
    void RememberCamera();
    TPositonObject* PositonObject() const { return fPositonObject; }
    void SetPositonObject(TPositonObject* value);

    // Fits the view to the box from fmin to Fmax (metres).
    void SetCentar(const Vec3f& fmin, const Vec3f& Fmax, bool reinitialize);
    void ResetLastZoom();
    void CameraMove(const Vec3f& aoffset);
    void CameraMove(float ax, float ay);

    // Two points that bound the slab of the model that stays visible; equal points
    // switch the clipping off.
    void SetClipPlanes(const Vec3f& fLeft, const Vec3f& fRight);
    void ApplyClipPlanes() const;
    void UnApplyClipPlanes() const;
    bool UseClipPlanes() const { return FuseClipPlanes; }
    const std::array<double, 4>& ClipLeft() const { return fClipLeft; }
    const std::array<double, 4>& ClipRight() const { return fClipRight; }

    // Swings the shared camera from fromSetup's camera to this view's over half a
    // second of wall-clock time, calling RenderProc for every step and once at the end.
    void AnimateFrom(TViewSetup* fromSetup, const TRenderProc& RenderProc);

    Vec4f Up() const;
    void SetUp(const Vec4f& v);
    Vec4f Direction() const;
    void SetDirection(const Vec4f& v);
    Vec4f Position() const;
    void SetPosition(const Vec4f& v);

    TGLCamera& InternalCamera() { return *fInternalCamera; }
    TPositonObject& InternalPositonObject() { return *fInternalPositonObject; }

    TlastZoomRect LastZoom;
    Vec3f Customcenter{};
    std::string Name;
    bool KeepProportions = false;
    TrenderingObject* PlaneSetup = nullptr; // not owned
    float Scale() const { return fScale; }
    std::uint8_t XZYPlane() const { return fXZYPlane; }

private:
    void InitViewType();
    void CopyInternalToCarried();

    TViewType fViewType = vtTlocrt;
    std::unique_ptr<TGLCamera> fInternalCamera;
    std::unique_ptr<TPositonObject> fInternalPositonObject;
    TGLCamera* fCamera = nullptr;
    TPositonObject* fPositonObject = nullptr;
    float fScale = 1;
    std::array<double, 4> fClipLeft{}, fClipRight{};
    bool FuseClipPlanes = false;
    float fInitialScale = 0.01f;
    float fInitialFocalLength = 180;
    std::uint8_t fXZYPlane = 2;
};

// The views of one window and the active one.
class TViewSetupList {
public:
    TViewSetupList() = default;
    ~TViewSetupList();
    TViewSetupList(const TViewSetupList&) = delete;
    TViewSetupList& operator=(const TViewSetupList&) = delete;

    void Clear();
    // Takes ownership.
    void Add(TViewSetup* setup);
    // Frees the setup; the view before the active one becomes active.
    void Remove(TViewSetup* setup);
    int IndexOf(const TViewSetup* setup) const;
    TViewSetup* ViewSetup(int index) const { return flist[std::size_t(index)].get(); }
    int Count() const { return int(flist.size()); }
    int ItemIndex() const { return fitemindex; }
    // Stores the leaving view's camera, then applies the new view's; -1 leaves none active.
    void SetItemIndex(int i);
    TViewSetup* ActiveView() const;
    void SetActiveView(TViewSetup* setup) { SetItemIndex(IndexOf(setup)); }
    // "3D" and the plan, front and side views on the camera, "3D" active.
    void MakeBasicVieWs(TGLCamera* camera);

    std::function<void(TViewSetupList& sender)> OnChange;

private:
    bool Valid(int i) const { return i >= 0 && i < Count(); }

    std::vector<std::unique_ptr<TViewSetup>> flist;
    int fitemindex = -1;
};

} // namespace kastro
