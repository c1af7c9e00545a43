/*
 * Keeps the settings and the results of a camera that is applied in two steps. ApplyPerspective()
 * takes the window and viewport and leaves its result in ProjectionMatrix, NearPlane() and
 * ViewPortRadius(); Apply() leaves the view in ViewMatrix and LastDirection(). Callbacks can
 * adjust the first step or take over either one. Changing a setting touches neither matrix, so the
 * steps must run again before the change shows.
 */
#pragma once
// The camera of a 3D view: a rendering object whose position, direction, up vector
// and optional target give the view matrix, and whose style, focal length, depth of
// view and the viewport give the projection matrix.

#include "render/renderingobject.h"

#include <functional>

namespace kastro {

enum TGLCameraStyle { csPerspective, csOrthogonal, csOrtho2D, csCustom, csInfinitePerspective };

struct TCameraViewport {
    int left = 0, top = 0, width = 0, height = 0;
};

// Row-vector matrices as OpenGL loads them.
Mat4f FrustumMatrix(float left, float right, float bottom, float top, float znear, float zfar);
Mat4f OrthoMatrix(float left, float right, float bottom, float top, float znear, float zfar);
Mat4f LookAtMatrix(const Vec3f& eye, const Vec3f& centre, const Vec3f& up);

class TGLCamera : public TrenderingObject {
public:
    using TOnCustomPerspective =
        std::function<void(const TCameraViewport& viewport, int width, int height, int dpi, float& viewPortRadius)>;
    using TBoxPrint = std::function<void(float& vLeft, float& vRight, float& vBottom, float& vTop)>;

    explicit TGLCamera(TFileWorker* aowner = nullptr);
    ~TGLCamera() override;
    const char* ClassName() const override { return "TGLCamera"; }
    void Assign(const TFileWorker& Source) override;

    // With an empty window only the viewport is stored; the matrix and the near plane keep their
    // earlier values.
    void ApplyPerspective(const TCameraViewport& viewport, int width, int height, int dpi);
    void Apply();
    float DistanceToTarget();
    void AdjustDistanceToTarget(float distanceRatio);
    void MoveAroundTarget(float pitchDelta, float turnDelta);
    float GetFieldOfView(float viewportDimension) const;
    void SetFieldOfView(float fieldOfView, float viewportDimension);
    void AutoLeveling(float factor);
    Vec4f ScreenDeltaToVector(float deltaX, float deltaY, float ratio, const Vec4f& planeNormal);
    Vec4f ScreenDeltaToVectorXY(float deltaX, float deltaY, float ratio);
    Vec4f ScreenDeltaToVectorXZ(float deltaX, float deltaY, float ratio);
    Vec4f ScreenDeltaToVectorYZ(float deltaX, float deltaY, float ratio);
    bool PointInFront(const Vec3f& point);
    void ZoomAll();

    float FocalLength() const { return FFocalLength; }
    void SetFocalLength(float v);
    float DepthOfView() const { return FDepthOfView; }
    void SetDepthOfView(float v) { FDepthOfView = v; }
    float NearPlane() const { return FNearPlane; }
    float NearPlaneBias() const { return FNearPlaneBias; }
    void SetNearPlaneBias(float v);
    float ViewPortRadius() const { return FViewPortRadius; }
    TGLCameraStyle CameraStyle() const { return FCameraStyle; }
    void SetCameraStyle(TGLCameraStyle v);
    float SceneScale() const { return FSceneScale; }
    void SetSceneScale(float v);
    TPositonObject* TargetObject() const { return FTargetObject; }
    void SetTargetObject(TPositonObject* v) { FTargetObject = v; }
    const TCameraViewport& Viewport() const { return fviewport; }
    const Vec4f& LastDirection() const { return FLastDirection; }

    // Position in a grid of Tiles by Tiles parts of the picture, counted from 1; 0 keeps the full
    // extent on that axis. Tiles must not be 0 while tiling.
    int Tilex = 0, TileY = 0, Tiles = 4;
    TOnCustomPerspective OnCustomPerspective;
    TBoxPrint OnBoxPrint;
    // When set, Apply() only calls this and returns, so calling Apply() from inside it would
    // recurse.
    std::function<void(TGLCamera&)> DeferredApply;
    Mat4f ProjectionMatrix = Mat4f::Identity();
    Mat4f ViewMatrix = Mat4f::Identity();

private:
    // With a target its length is the distance, without one it is the bare direction, so callers
    // scale it themselves.
    Vec3f TargetVector();

    float FFocalLength = 180;
    // Measured from the near plane to the far plane, not from the camera; csInfinitePerspective
    // ignores it.
    float FDepthOfView = 10000;
    float FNearPlane = 0;
    float FNearPlaneBias = 0.1f;
    float FViewPortRadius = 0;
    // A borrowed pointer that this class does not delete, so the target must stay alive while it
    // is set.
    TPositonObject* FTargetObject = nullptr;
    Vec4f FLastDirection{};
    TGLCameraStyle FCameraStyle = csPerspective;
    float FSceneScale = 1;
    TCameraViewport fviewport;
};

} // namespace kastro
