#pragma once
// The small scene behind every preview view that is not a project window (the
// element browser, the drawer wizard, the element editor, pictures of cabinets): one
// renderer, one perspective camera looking at the renderer's centre object and a
// headlight riding on the camera, with panning, zooming and an animated swing of the
// camera. Callers draw by hanging objects under the renderer or through its
// manual-render routine.

#include "foundation/vectormath.h"

#include <functional>
#include <memory>

namespace kastro {

class TbaseRender;
class TGLCamera;
class TGLLightSource;
class TGLPanel12;
class TrenderingObject;

class TSimpleGlScene {
public:
    // aContext may be none: the scene then draws wherever the current context points.
    // With aResize the renderer's viewport follows the panel's size.
    TSimpleGlScene(TGLPanel12* aContext, bool aResize);
    virtual ~TSimpleGlScene();
    TSimpleGlScene(const TSimpleGlScene&) = delete;
    TSimpleGlScene& operator=(const TSimpleGlScene&) = delete;

    TGLCamera& Camera() const { return *fCamera; }
    TbaseRender& Renderer() const { return *fRenderer; }
    TGLLightSource& Light() const { return *fLight; }
    TGLPanel12* Context() const { return fContext; }
    // Moves the resize hook from the old panel to the new one and takes its size.
    void SetContext(TGLPanel12* value);

    void Add(TrenderingObject* Value);
    void Remove(TrenderingObject* Value);
    // Moves the camera's target.
    void SetcentarPos(const Vec3f& aCentar);
    // A positive value multiplies the camera's distance to its target, a negative one
    // divides it.
    void Zoom(float aValue);
    // Pans camera and target together by screen steps.
    void CameraMove(float ax, float ay);
    // Swings the camera in half a second to look along -ToVector at the origin, from
    // its present distance, with FinalUp as up; the last frame is exactly the end.
    void AnimateFrom(const Vec3f& ToVector, const Vec3f& FinalUp);

protected:
    // Draws one frame of the animation.
    virtual void RedrawFrame();

private:
    void Hook(TGLPanel12* panel);
    void Unhook();

    std::unique_ptr<TbaseRender> fRenderer;
    std::unique_ptr<TGLCamera> fCamera;
    std::unique_ptr<TGLLightSource> fLight;
    TGLPanel12* fContext = nullptr;
    TGLPanel12* fHooked = nullptr;
    // The panel's own resize handler, run before the viewport follows.
    std::function<void(TGLPanel12&)> fPanelResize;
};

} // namespace kastro
