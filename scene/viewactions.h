#pragma once
// View actions turn mouse and 3D-mouse input on a 3D panel into camera moves, object
// drags, clicks and hover notices. A window owns one action per kind of view and
// routes its panel's mouse events to the active view's action; the action never
// changes the model: it reports drags, clicks and hovering, and its owner acts on them.
// Mouse input arrives as plain values: window pixels (y from the top), the button,
// and the modifier keys with the buttons held.

#include "foundation/persistent.h"
#include "foundation/shiftstate.h"
#include "foundation/vectormath.h"

#include <functional>

namespace kastro {

class TBasicRenderingObject;
class TbaseRender;
class TGLCamera;
class TPositonObject;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// The axes along which a drag may move an object.
struct TboolVector3 {
    bool x = true, y = true, z = true;
    bool operator==(const TboolVector3&) const = default;
};

// Pick names of the move arrows.
constexpr int kArrowX = 20000, kArrowY = 20001, kArrowZ = 20002;

class TAbstractViewAction : public TFileWorker {
public:
    using TVectorMouseMove = std::function<void(TBasicRenderingObject* object, TShiftState shift, const Vec4f& offset)>;
    using TMouseOverEvent = std::function<void(TBasicRenderingObject* object, TShiftState shift, bool& handled,
                                               const Vec3f& mouseWorldPos, bool entering)>;
    using TSelectEvent = std::function<void(TBasicRenderingObject* object, TShiftState shift)>;
    // Code 0 a drag started, 1 it ended.
    using TCommandEvent = std::function<void(int code, int data, TShiftState shift)>;

    TAbstractViewAction();
    const char* ClassName() const override { return "TAbstractViewAction"; }

    virtual void SetRender(TbaseRender* value) { FRender = value; }
    virtual void MouseDown(TFileWorker* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) = 0;
    virtual void MouseMove(TFileWorker* Sender, TShiftState Shift, int X, int Y) = 0;
    virtual void MouseUp(TFileWorker* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) = 0;
    virtual void CameraMove(float ax, float ay) = 0;
    virtual void CameraMove(const Vec3f& aoffset) = 0;
    virtual void Move(float ax, float ay) = 0;
    virtual void Zoom(int X, int Y, float aValue) = 0;
    virtual void Rotate(float pitch, float turn) {}
    virtual void SpaceMouseEvent(const Vec3f& Translation, const Vec3f& Rotation, int mXp, int mYp) = 0;

    TbaseRender* Render() const { return FRender; }
    TGLCamera* Camera() const { return fCamera; }
    void SetCamera(TGLCamera* value) { fCamera = value; }
    int Hitted() const { return fhit; }
    TBasicRenderingObject* Picked() const { return FcbPicked; }
    // Forgets the clicked object and the one under the last press.
    void SetPicked(TBasicRenderingObject*) { FcbPicked = FNewcbPicked = nullptr; }
    void SetObjectToMove(TBasicRenderingObject* object);
    bool DoPopup() const { return fDoPopup; }
    const Vec3f& CurrentMousePos() const { return fCurrentMousePos; }
    TPositonObject* PositonObject() const { return fPositonObject; }
    void SetPositonObject(TPositonObject* value) { fPositonObject = value; }
    bool ObjectMove() const { return fObjectMove; }
    const TboolVector3& AllowedAxisMove() const { return FAllowedAxisMove; }

    bool PickOnMouseDown = false;
    bool UseMouseOver = false;
    TVectorMouseMove OnVectorMouseMove;
    TMouseOverEvent OnMouseOver;
    TSelectEvent OnSelect;
    TCommandEvent OnCommand;

protected:
    // The object under a window point and its pick name (-1 for none).
    virtual TBasicRenderingObject* HitTest(int X, int Y, int& name);
    // Hit test of a press: the axes by the pick name, and an arrow drags the object
    // clicked before.
    void PickAtPress(int X, int Y);
    // Zero on the axes a drag may not move along.
    Vec4f Allowed(Vec4f v) const;
    // The camera's right and up axes in world space, from its view matrix.
    void ScreenAxes(Vec3f& right, Vec3f& up) const;
    // Distance to the target over focal length: the size of a pixel step of panning.
    float PanFactor() const;
    // The orbit deltas of a right-button move, by the flip settings.
    void OrbitDeltas(int X, int Y, float& horizontal, float& vertical) const;

    TbaseRender* FRender = nullptr;
    TGLCamera* fCamera = nullptr;
    bool fObjectMove = false;
    bool Fmoving = false;
    int fx = 0, fy = 0;
    int fhit = -1;
    int fmx = 0, fmy = 0;
    TBasicRenderingObject* FcbPicked = nullptr;
    TBasicRenderingObject* FNewcbPicked = nullptr;
    TBasicRenderingObject* fcbMouseOver = nullptr;
    bool fDoPopup = false;
    Vec3f fCurrentMousePos{};
    TPositonObject* fPositonObject = nullptr;
    TboolVector3 FAllowedAxisMove;
};

// The perspective view of the project's render surfaces.
class TObimViewAction : public TAbstractViewAction {
public:
    const char* ClassName() const override { return "TObimViewAction"; }
    void MouseDown(TFileWorker* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TFileWorker* Sender, TShiftState Shift, int X, int Y) override;
    void MouseUp(TFileWorker* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void CameraMove(float ax, float ay) override;
    void CameraMove(const Vec3f& aoffset) override;
    void Move(float ax, float ay) override { CameraMove(ax, ay); }
    void Zoom(int X, int Y, float aValue) override;
    void Rotate(float pitch, float turn) override;
    void SpaceMouseEvent(const Vec3f& Translation, const Vec3f& Rotation, int mXp, int mYp) override;

    // The mouse ray's meeting with the plane the drag runs in: horizontal through the
    // picked object, or vertical (z fixed) while moving on y; zero when it misses.
    Vec4f MouseToPlane(int X, int Y) const;
    bool MovingOnY() const { return fmovingOnY; }

protected:
    // Drags the picked object with the left button held.
    virtual void DragObject(TShiftState Shift, int X, int Y);
    void Press(TShiftState Shift, int X, int Y);

    bool fmovingOnY = false;
    Vec4f flastMouseWorldPos{};
};

// The element editor's perspective view: objects follow the mouse in the screen plane.
class TEditor3D : public TObimViewAction {
public:
    TEditor3D() { fmovingOnY = true; }
    const char* ClassName() const override { return "TEditor3D"; }
    void MouseDown(TFileWorker* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TFileWorker* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) override;

protected:
    void DragObject(TShiftState Shift, int X, int Y) override;
};

// Orthographic views: the camera and the carried object pan together.
class TEditor2D : public TAbstractViewAction {
public:
    const char* ClassName() const override { return "TEditor2D"; }
    void MouseDown(TFileWorker* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TFileWorker* Sender, TShiftState Shift, int X, int Y) override;
    void MouseUp(TFileWorker* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void CameraMove(float ax, float ay) override;
    void CameraMove(const Vec3f& aoffset) override;
    void Move(float ax, float ay) override { CameraMove(ax / -100, ay / -100); }
    // Zooms about the world point under (X, Y), which stays under it.
    void Zoom(int X, int Y, float aValue) override;
    void SpaceMouseEvent(const Vec3f& Translation, const Vec3f& Rotation, int mXp, int mYp) override;

private:
    Vec3f ScreenToWorld(int X, int Y) const;
    void Hover(TShiftState Shift, int X, int Y);

    Vec3f fmouse{};
    Vec3f fLastMouseDown{};
};

// A release this close to the press (pixels, each axis) is a click in the editors.
constexpr int kEditorClickSlack = 14;

} // namespace kastro
