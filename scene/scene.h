#pragma once
// The scene of a project window: the light values, the project camera and the room
// that a project stores, and, for a window, the 3D view over the window's context.
// There is no render loop: a frame is drawn on paint, on a redraw-all message, for a
// pick and for a bitmap, over the top elements of the project's element holder, in
// metres, with the middle of the room's floor at the origin.

#include "foundation/vectormath.h"
#include "render/renderer.h"
#include "scene/camera.h"
#include "scene/room.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TElement;
class TContextBuffer;
class TElementHolder;
class TGLCamera;
class TGLLightSource;
class TMLE;
class TMessageManager;
class TMouse3D;
class TSunPosition;
class TTextureFont;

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

// A picture of the view: rows of RGB bytes, top row first.
struct TSceneBitmap {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
};

class TscenaGL {
public:
    // The stored values only, without a view.
    explicit TscenaGL(TMessageManager& messages);
    // With a view on the surface; SceneBusy until InitRC (ContextReady). A new
    // context made from the buffer's settings is set up again (ContextChanged).
    TscenaGL(TMessageManager& messages, ISceneSurface* surface, int width, int height,
             TContextBuffer* buffer = nullptr);
    ~TscenaGL();
    TscenaGL(const TscenaGL&) = delete;
    TscenaGL& operator=(const TscenaGL&) = delete;

    // View size in pixels and the aspect of the last UpdateArea.
    int fscwidth = 0, fscheight = 0;
    double scratio = 1;
    // Vertical field of view, degrees.
    double ANGLE = 45;
    // Draw the room (and its reflection); draw all elements, else only selected ones.
    bool CrtajZidove = true;
    bool CrtajSve = true;
    // The frame is a picture for a file or a report: the move arrows and snap guides,
    // which serve only the mouse, stay out (pictures drawn in tiles leave them out too).
    bool PictureFrame = false;
    float lat = 0.01f;    // linear light attenuation
    float cat = 0.5f;     // constant light attenuation
    float qat = 0.0005f;  // quadratic light attenuation
    float lih = 5;        // light height
    float spexp = 4;      // spot exponent
    std::int32_t spcut = 80;  // spot cut-off, degrees
    float amb1 = 0;       // ambient light level
    // Set after element edits and view changes, cleared by every completed screen frame.
    bool first = true;
    // Frames are drawn only once the context is ready.
    bool Active = false;
    // Drawing is refused while set: before the context is ready, and during a frame.
    bool SceneBusy = false;
    // True while a pick frame is drawn.
    bool Selectmode = false;
    // 0: room planes and elements take part in picking; 1: only the move arrows.
    std::uint8_t SelType = 0;
    // Hears every pick code.
    std::function<void(int code)> FGlMouseover;
    // The project whose top elements the frame draws; none draws no elements.
    TElementHolder* Holder = nullptr;
    // BmpDraw reports tile k (from 1) of all.
    std::function<void(int k, int all)> ShowProgress;

    // The renderer and its camera exist only for a scene with a view; the room's
    // planes live in the renderer's object root, so the room comes after them.
    std::unique_ptr<TbaseRender> rci;
    std::unique_ptr<TGLCamera> rciCamera;
    CameraUnit::Tcamera Camera;
    Tsoba Soba;
    std::unique_ptr<TMouse3D> Mouse3D;
    // The head light (light 0) in the editor light colours of the settings, the sun
    // light (light 1) and the sun that places it.
    std::unique_ptr<TGLLightSource> fLight;
    std::unique_ptr<TGLLightSource> fsun;
    std::unique_ptr<TSunPosition> SunPosition;
    std::unique_ptr<TTextureFont> TXFnt;

    TbaseRender* Renderer() const { return rci.get(); }
    // The surface's context can be drawn on from now.
    void ContextReady() { InitRC(); }
    // The initial GL state; frames may be drawn from now.
    void InitRC();
    // The buffer made a new context (new pixel format): it gets the initial state.
    void ContextChanged();
    // Line and polygon smoothing and the perspective hint from the settings.
    void SetKvaliteta();
    void Activate();
    void DeActivate();
    // A new view size and field of view (degrees).
    void SetArea(int width, int height, double fov = 45);
    // Viewport and perspective of the size; a zero height keeps the last aspect.
    void UpdateArea(int x, int y, double fov, int width, int height);
    int Width() const { return fscwidth; }
    int Height() const { return fscheight; }
    // One screen frame; nothing while SceneBusy.
    void Draw();
    // The frame proper, on the current context.
    void RedrawScena();
    // The top elements; filled draws their faces, else their lines.
    void DrawElements(TbaseRender& renderer, bool filled);
    // The view rendered in tiles into a bitmap of wo x ho at ppi (96 is the screen's),
    // with the elements (sve: all, else the selected ones) and the room (zidovi);
    // tilecount, tilex and tiley cut one part of a larger picture (1, 0, 0: all).
    // Nothing on a view under 2 pixels either way.
    void BmpDraw(int wo, int ho, TSceneBitmap& bmp, bool sve, bool zidovi, int tilecount = 1, int tilex = 0,
                 int tiley = 0, int ppi = 96);
    // The object under the window point (y from the top): an element or a room plane;
    // none for the background and for a move arrow, which sets PickedAxisCode.
    TBasicRenderingObject* Select(int x, int y);
    void SjeneOn(bool on);
    bool Sjene() const;
    void SetSobaData(int index, float value);
    // Camera position and target in room coordinates, metres.
    void GetCamAndTargetPos(Vec3f& position, Vec3f& target) const;
    // The perspective of the view (row vectors), without the pick window.
    const Mat4f& Projection() const { return projection_; }
    // The view transform of a frame: the camera, then the room's floor centred.
    Mat4f RoomViewMatrix() const;

    // The element carried over the view by a drag, drawn where it would stand; none.
    TMLE* drg = nullptr;
    // Where the drag's element would stand (metres): the floor under its view point
    // moved by its offsets; false when that view ray never reaches the floor.
    bool DragPoint(const TMLE& drag, Vec3f& point);
    // The view ray under the window point (y from the bottom); false without a view.
    bool ViewRay(float x, float y, Vec3f& origin, Vec3f& dir);
    // The window point of a world point (y from the bottom).
    Vec3f WorldToScreen(const Vec3f& point);
    // How dark the sun's shadows are, 0 to 1.
    float ShadowIntensity() const { return shadowIntensity_; }
    void SetShadowIntensity(float value);

private:
    void CreateView(int width, int height);
    // Texturing on or off on the texture units the frame uses.
    void TextureUnits(bool on);
    // The renderer camera follows the project camera.
    void SyncRendererCamera(const Mat4f& view);
    void PripremiZaReflekt();
    void StencDraw(bool Tobmp);
    void DrawOutlines();
    void DrawSunShadows();
    void RedrawLabele();
    void DrawMoveArrows();
    void DrawSnap();
    void DrawDragged(TbaseRender& renderer);
    void RoomSizeChanged();
    void SunChanged();
    // The top elements of the holder, none without one.
    const std::vector<TElement*>& TopElements() const;
    // Whether an element takes part in a pass: its kind is shown, and all are drawn
    // or it is selected.
    bool Drawn(const TElement& element) const;

    ISceneSurface* surface_ = nullptr;
    TContextBuffer* fCtxBuffer = nullptr;
    bool multitexture_ = false;
    Mat4f projection_ = Mat4f::Identity();
    float shadowIntensity_ = 0.2f;
};

} // namespace kastro
