#pragma once
// The scene of a project window: the light values, the project camera and the room
// that a project stores, and, for a window, the 3D view over the window's context:
// the renderer under which the project's elements are drawn, the room planes, the
// move arrows on the selection, picking and shadows.

#include "foundation/vectormath.h"
#include "render/renderer.h"
#include "scene/camera.h"
#include "scene/room.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace kastro {

class TGLCamera;
class TGLLightSource;
class TMessageManager;
class TSunPosition;
class TdummyCube;

// The surface a scene draws on: the renderer's panel, which also shows a drawn frame.
class ISceneSurface : public IGLPanel {
public:
    virtual void SwapBuffers() = 0;
};

// Pick code of the arrow under the cursor at the last pick (20000 to 20002), 0 when
// the last pick hit no arrow.
extern int PickedAxisCode;

// What a left drag in a 3D view does.
enum TMouseMode : int { MouseMovesObjects = 100, MouseMovesCamera = 200 };
struct TViewPoint {
    int x = 0, y = 0;
};
// The view point of the last press, and of the previous camera-drag step.
extern TViewPoint MouseDownPos, LastMousePos;
extern int MouseMode;

class TscenaGL {
public:
    // The stored values only, without a view.
    explicit TscenaGL(TMessageManager& messages);
    // With a view on the surface; SceneBusy until ContextReady.
    TscenaGL(TMessageManager& messages, ISceneSurface* surface, int width, int height);
    ~TscenaGL();
    TscenaGL(const TscenaGL&) = delete;
    TscenaGL& operator=(const TscenaGL&) = delete;

    float lat = 0.01f;    // linear light attenuation
    float cat = 0.5f;     // constant light attenuation
    float qat = 0.0005f;  // quadratic light attenuation
    float lih = 5;        // light height
    float spexp = 4;      // spot exponent
    std::int32_t spcut = 80;  // spot cut-off, degrees
    float amb1 = 0;       // ambient light level

    Tcamera Camera;
    Tsoba Soba;

    // The view; none for a scene without one.
    TbaseRender* Renderer() const { return renderer_.get(); }
    // Drawing is refused while set: before the context is ready, and during a frame.
    bool SceneBusy = false;
    // The surface's context can be drawn on from now.
    void ContextReady();
    // The element carried over the view by a drag, drawn where the drag is; none.
    TBasicRenderingObject* drg = nullptr;

    void Activate();
    void DeActivate();
    void SetArea(int width, int height);
    int Width() const;
    int Height() const;
    // Clears, draws the room, the elements and the arrows, and shows the frame; nothing
    // while SceneBusy.
    void Draw();
    // The object under the window point (y from the top): an arrow gives none and sets
    // PickedAxisCode; otherwise the nearest element or room plane, and PickedAxisCode
    // is 0. SelectType 1 (hovering) leaves the chosen wall alone. OnGlMouseover hears
    // the code (an arrow's, a plane's, 1 for an element, -1 for nothing).
    TBasicRenderingObject* Select(int x, int y);
    // The view ray under the window point (y from the bottom); false without a view.
    bool ViewRay(float x, float y, Vec3f& origin, Vec3f& dir);
    // The window point of a world point (y from the bottom).
    Vec3f WorldToScreen(const Vec3f& point);
    int SelectType = 0;
    std::function<void(int code)> OnGlMouseover;
    // Where the arrows stand (metres); false hides them.
    std::function<bool(Vec3f& anchor)> SelectionAnchor;

    void SjeneOn(bool on);
    // The room's walls, floor and ceiling are drawn.
    bool WallsShown = true;
    bool Sjene() const { return sjene_; }
    // The next frame rebuilds everything.
    bool FullRebuild = true;
    // The room plane object of a wall code 10000 to 10009; its select handler makes it
    // the chosen wall.
    TBasicRenderingObject* RoomPlane(int code) const;
    int ChosenWall() const { return chosenWall_; }

    // The head light, in the editor light colours of the settings, and the sun.
    std::unique_ptr<TGLLightSource> fLight;
    std::unique_ptr<TSunPosition> SunPosition;
    // How dark the sun's shadows are, 0 to 1.
    float ShadowIntensity() const { return shadowIntensity_; }
    void SetShadowIntensity(float value);

private:
    void PlaceCamera();
    void DrawExtras(TbaseRender& renderer);

    ISceneSurface* surface_ = nullptr;
    std::unique_ptr<TbaseRender> renderer_;
    std::unique_ptr<TGLCamera> glCamera_;
    std::unique_ptr<TdummyCube> target_;
    std::array<std::unique_ptr<TBasicRenderingObject>, 10> planes_;
    int chosenWall_ = 0;
    int hoveredArrow_ = 0;
    bool sjene_ = false;
    float shadowIntensity_ = 0.2f;
};

} // namespace kastro
