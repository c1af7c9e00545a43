/*
 * Carries the state of a mouse gesture from press to release and turns it into camera moves or
 * callbacks. A press records its position, the hit object and the allowed axes, and decides
 * whether a left drag moves that object or pans the camera. Moves work from the previous position,
 * and a release near enough to the press becomes a click that sets FcbPicked and calls OnSelect.
 * The perspective actions drag along a plane or the screen axes, while the orthographic one works
 * directly in world points. Most camera methods do nothing until a camera is set.
 */
#include "scene/viewactions.h"

#include "foundation/settings.h"
#include "render/boxobjects.h"
#include "render/primitives.h"
#include "render/renderer.h"

#include <cmath>
#include <cstdlib>

namespace kastro {

namespace {

bool IsArrow(int name) { return name == kArrowX || name == kArrowY || name == kArrowZ; }

// A model object that is selected: only those are dragged in the project's view.
bool IsSelectedModelObject(TBasicRenderingObject* object)
{
    auto* model = dynamic_cast<TbaseObject*>(object);
    return model && model->Selected();
}

bool IsLightOrSphere(TBasicRenderingObject* object)
{
    // A null object fails both casts, so empty space counts as neither.
    return dynamic_cast<TGlLightBase*>(object) || dynamic_cast<TGlSphere*>(object);
}

// The editors drag arrows, selected model objects and any helper object.
bool EditorDrags(int hit, TBasicRenderingObject* object)
{
    // An unselected model object fails all three tests, as does empty space, so a left drag
    // starting there pans the camera.
    return hit >= kArrowX || IsSelectedModelObject(object) || (object && !dynamic_cast<TbaseObject*>(object));
}

// The zero vector is how MouseToPlane reports that no point was found. It is assigned, not
// computed, so the exact comparison is enough.
bool IsZero(const Vec4f& v) { return v.x == 0 && v.y == 0 && v.z == 0 && v.w == 0; }

// Adds the button of the event itself to the shift state, so that an OnSelect handler can tell a
// left click from a right one.
TShiftState WithButton(TShiftState shift, TMouseButton button)
{
    switch (button) {
    case mbLeft: return shift | ssLeft;
    case mbRight: return shift | ssRight;
    case mbMiddle: return shift | ssMiddle;
    }
    return shift;
}

bool WithinClickSlack(int x, int y, int mx, int my)
{
    // Each axis is tested separately: after a press at (100, 100), a release at (114, 86) is a
    // click and one at (115, 100) is not. Only the end points count, so a drag that returns to its
    // start also passes.
    return std::abs(x - mx) <= kEditorClickSlack && std::abs(y - my) <= kEditorClickSlack;
}

float Sign(float v) { return v < 0 ? -1.0f : 1.0f; }

} // namespace

TAbstractViewAction::TAbstractViewAction() = default;

// Makes an object the target of the running drag without a press on it; null turns object dragging
// off. The next press replaces it.
void TAbstractViewAction::SetObjectToMove(TBasicRenderingObject* object)
{
    FNewcbPicked = object;
    fObjectMove = object != nullptr;
}

TBasicRenderingObject* TAbstractViewAction::HitTest(int X, int Y, int& name)
{
    // Set first, so the caller reads -1 and not an old name when there is no renderer.
    name = -1;
    return FRender ? FRender->GlGetHit(X, Y, name) : nullptr;
}

void TAbstractViewAction::PickAtPress(int X, int Y)
{
    FNewcbPicked = HitTest(X, Y, fhit);
    switch (fhit) {
    case kArrowX: FAllowedAxisMove = {true, false, false}; break;
    case kArrowY: FAllowedAxisMove = {false, true, false}; break;
    case kArrowZ: FAllowedAxisMove = {false, false, true}; break;
    // The default value of TboolVector3 is true on all axes, so anything other than an arrow may
    // move freely.
    default: FAllowedAxisMove = {}; break;
    }
    // The arrow itself is never the target. As the target becomes the object clicked before, a
    // plain click on an arrow also keeps that object picked.
    if (IsArrow(fhit))
        FNewcbPicked = FcbPicked;
}

Vec4f TAbstractViewAction::Allowed(Vec4f v) const
{
    if (!FAllowedAxisMove.x)
        v.x = 0;
    if (!FAllowedAxisMove.y)
        v.y = 0;
    if (!FAllowedAxisMove.z)
        v.z = 0;
    return v;
}

void TAbstractViewAction::ScreenAxes(Vec3f& right, Vec3f& up) const
{
    // The inverse of the view matrix leads from camera space to world space, and its first two
    // rows are the camera's axes. The camera is not checked here or in PanFactor; callers do that
    // first.
    const Mat4f inverse = Inverted(fCamera->ViewMatrix);
    right = inverse[0].xyz();
    up = inverse[1].xyz();
}

float TAbstractViewAction::PanFactor() const { return fCamera->DistanceToTarget() / fCamera->FocalLength(); }

void TAbstractViewAction::OrbitDeltas(int X, int Y, float& horizontal, float& vertical) const
{
    const bool flipX = WConfig && WConfig->FlipMouseX, flipY = WConfig && WConfig->FlipMouseY;
    // FlipMouseY reverses the horizontal delta and FlipMouseX the vertical one. Moving from 100 to
    // 110 gives -10 normally and 10 when flipped.
    horizontal = float(flipY ? X - fx : fx - X);
    vertical = float(flipX ? Y - fy : fy - Y);
}

// --- TObimViewAction ---

void TObimViewAction::Press(TShiftState Shift, int X, int Y)
{
    // fmx and fmy keep the press position for the click test at release, while fx and fy follow
    // the mouse.
    fmx = fx = X;
    fmy = fy = Y;
    PickAtPress(X, Y);
    Fmoving = false;
    // This needs the pick name that PickAtPress has just set, and MouseToPlane below needs this
    // flag and the picked object, so the order must stay.
    fmovingOnY = (Shift & ssCtrl) || fhit == kArrowY;
    if (FNewcbPicked)
        flastMouseWorldPos = MouseToPlane(X, Y);
}

void TObimViewAction::MouseDown(TFileWorker*, TMouseButton, TShiftState Shift, int X, int Y)
{
    Press(Shift, X, Y);
    fObjectMove = IsSelectedModelObject(FNewcbPicked) || IsLightOrSphere(FNewcbPicked);
}

Vec4f TObimViewAction::MouseToPlane(int X, int Y) const
{
    if (!FRender)
        return {};
    Vec3f origin{};
    if (auto* positioned = dynamic_cast<TPositonObject*>(FNewcbPicked))
        origin = positioned->AbsoluteAffinePosition();
    // Window y counts from the top and the renderer's from the bottom: in a viewport 600 high, Y
    // 150 becomes 450.
    const Vec3f screen{float(X), float(FRender->FViewPort.height - Y), 0};
    Vec4f p{};
    // The plane passes through the object's present position, or through the origin when the
    // picked object has none.
    const bool hit = fmovingOnY ? FRender->ScreenVectorIntersectWithPlaneXY(screen, origin.z, p)
                                : FRender->ScreenVectorIntersectWithPlaneXZ(screen, origin.y, p);
    return hit ? p : Vec4f{};
}

void TObimViewAction::MouseMove(TFileWorker*, TShiftState Shift, int X, int Y)
{
    if (Shift & ssLeft) {
        if (!fObjectMove)
            CameraMove(float(fx - X), float(fy - Y));
        else
            DragObject(Shift, X, Y);
    } else if (Shift & ssRight) {
        float horizontal, vertical;
        OrbitDeltas(X, Y, horizontal, vertical);
        // Half a unit of rotation per pixel. If both buttons are held, the left one wins and this
        // branch is not reached.
        Rotate(vertical / 2, -horizontal / 2);
    }
    // Updated last, because the handlers above take their deltas from the old position, and on
    // every move, so a later drag does not start with a leap.
    fx = X;
    fy = Y;
}

void TObimViewAction::DragObject(TShiftState Shift, int X, int Y)
{
    const bool ctrl = Shift & ssCtrl;
    // Ctrl switches between the floor plane and the upright plane mid-drag; the drag
    // goes on from the point under the mouse on the new plane, so nothing jumps.
    if (!IsArrow(fhit) && ctrl != fmovingOnY) {
        fmovingOnY = ctrl || fhit == kArrowY;
        flastMouseWorldPos = MouseToPlane(X, Y);
    }
    const Vec4f p = MouseToPlane(X, Y);
    // A zero point means there is nothing to measure from, so this move only records where the
    // mouse is.
    if (!IsZero(flastMouseWorldPos)) {
        if (dynamic_cast<TbaseObject*>(FNewcbPicked)) {
            // The start command goes out once, before the first offset, and MouseUp uses Fmoving
            // to send the matching end. A click without any move sends neither.
            if (!Fmoving) {
                if (OnCommand)
                    OnCommand(0, 0, Shift);
                Fmoving = true;
            }
            if (OnVectorMouseMove)
                OnVectorMouseMove(FNewcbPicked, Shift, Allowed((p - flastMouseWorldPos) * 1000));
        } else if (IsLightOrSphere(FNewcbPicked)) {
            // Lights and spheres are moved here directly by the world offset, say 0.25, while
            // model objects are only reported, with the same offset as 250.
            FNewcbPicked->Position().Add((p - flastMouseWorldPos).xyz());
        }
    }
    flastMouseWorldPos = p;
}

void TObimViewAction::CameraMove(float ax, float ay)
{
    if (!fCamera)
        return;
    Vec3f right, up;
    ScreenAxes(right, up);
    const float d = PanFactor();
    // The signs make the scene follow the mouse: 10 pixels to the left give ax 10, and with d at 2
    // the camera goes 2.4 along its right axis.
    CameraMove(up * (-0.12f * ay * d) + right * (0.12f * ax * d));
}

void TObimViewAction::CameraMove(const Vec3f& aoffset)
{
    if (!fCamera)
        return;
    // The target moves by the same offset as the camera, which keeps the distance and the
    // direction of view unchanged.
    if (TPositonObject* target = fCamera->TargetObject()) {
        target->Position().Add(aoffset);
        target->TransformationChanged();
    }
    fCamera->Position().Add(aoffset);
    fCamera->TransformationChanged();
}

void TObimViewAction::MouseUp(TFileWorker*, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    fDoPopup = false;
    FAllowedAxisMove = {};
    fObjectMove = false;
    // A click here means release on the very pixel of the press, without the slack the editors
    // allow. A click on empty space passes null to OnSelect.
    if (X == fmx && Y == fmy) {
        FcbPicked = fhit == -1 ? nullptr : FNewcbPicked;
        if (OnSelect)
            OnSelect(FcbPicked, Shift);
        fDoPopup = Button == mbRight;
    }
    if (Fmoving) {
        Fmoving = false;
        if (OnCommand)
            OnCommand(1, 0, Shift);
    }
}

void TObimViewAction::Zoom(int, int, float aValue)
{
    if (!fCamera || aValue == 0)
        return;
    // A positive value is used as the ratio and a negative one as its inverse, so 1.25 and -1.25,
    // which gives 0.8, cancel each other. Zero was turned away above because it has no inverse.
    fCamera->AdjustDistanceToTarget(aValue > 0 ? std::fabs(aValue) : 1 / std::fabs(aValue));
    fCamera->TransformationChanged();
}

void TObimViewAction::Rotate(float pitch, float turn)
{
    if (!fCamera)
        return;
    fCamera->MoveAroundTarget(pitch, turn);
    fCamera->TransformationChanged();
}

void TObimViewAction::SpaceMouseEvent(const Vec3f& T, const Vec3f& R, int mXp, int mYp)
{
    CameraMove(T.x / -20, T.y / 20);
    Rotate(R.x / -100, R.y / -100);
    const float d = -T.z;
    // With T.z at 5000, d is -5000 and the value is (0.25 + 1) * -1 = -1.25, which Zoom turns into
    // the ratio 0.8.
    if (d != 0)
        Zoom(mXp, mYp, (std::fabs(d) / 20000 + 1) * Sign(d));
}

// --- TEditor3D ---

void TEditor3D::MouseDown(TFileWorker*, TMouseButton, TShiftState Shift, int X, int Y)
{
    Press(Shift, X, Y);
    fObjectMove = EditorDrags(fhit, FNewcbPicked);
}

void TEditor3D::DragObject(TShiftState Shift, int X, int Y)
{
    if (!fCamera)
        return;
    Vec3f right, up;
    ScreenAxes(right, up);
    const float d = PanFactor();
    const float dx = float(fx - X), dy = float(fy - Y);
    // The signs are the reverse of those in CameraMove, because here the object follows the mouse
    // and the camera stays: 10 pixels to the right make dx -10 and, with d at 2, move the object
    // 2.4 to the right.
    const Vec3f t = up * (0.12f * dy * d) + right * (-0.12f * dx * d);
    if (!IsZero(flastMouseWorldPos) && OnVectorMouseMove)
        OnVectorMouseMove(FNewcbPicked, Shift, Allowed({t.x, t.y, t.z, 0}));
}

void TEditor3D::MouseUp(TFileWorker*, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    FAllowedAxisMove = {};
    fObjectMove = false;
    // Offsets are reported from the first move on, so a short drag within the slack both moves the
    // object and counts as a click.
    if (WithinClickSlack(X, Y, fmx, fmy)) {
        FcbPicked = fhit == -1 ? nullptr : FNewcbPicked;
        if (OnSelect)
            OnSelect(FcbPicked, WithButton(Shift, Button));
    }
}

// --- TEditor2D ---

Vec3f TEditor2D::ScreenToWorld(int X, int Y) const { return FRender ? FRender->ScreenToWorld(X, Y) : Vec3f{}; }

void TEditor2D::MouseDown(TFileWorker* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const Vec3f w = ScreenToWorld(X, Y);
    fmouse = fCurrentMousePos = fLastMouseDown = w;
    fmx = fx = X;
    fmy = fy = Y;
    PickAtPress(X, Y);
    fObjectMove = EditorDrags(fhit, FNewcbPicked);
    // Selects at the press, since the same position always passes the click test. MouseUp clears
    // fObjectMove before it calls OnSelect, so a handler that calls SetObjectToMove there still
    // starts a drag.
    if (PickOnMouseDown)
        MouseUp(Sender, Button, Shift, X, Y);
}

void TEditor2D::MouseMove(TFileWorker*, TShiftState Shift, int X, int Y)
{
    if (Shift & ssLeft) {
        const Vec3f w = ScreenToWorld(X, Y);
        fCurrentMousePos = w;
        if (!fObjectMove) {
            // fmouse is left alone while panning: moving the camera by the difference brings the
            // grabbed world point back under the mouse. In an object drag the camera stands still,
            // so fmouse has to advance instead.
            CameraMove(fmouse - w);
        } else if (OnVectorMouseMove) {
            const Vec3f delta = w - fmouse;
            OnVectorMouseMove(FNewcbPicked, Shift, Allowed({delta.x, delta.y, delta.z, 1}));
            fmouse = w;
        }
    } else if (Shift & ssRight) {
        float horizontal, vertical;
        OrbitDeltas(X, Y, horizontal, vertical);
        // Rotate is the empty base method in this class, so this has an effect only in a subclass
        // that overrides it.
        Rotate(vertical / 2, horizontal / 2);
        fx = X;
        fy = Y;
    } else if (UseMouseOver) {
        Hover(Shift, X, Y);
    }
}

void TEditor2D::Hover(TShiftState Shift, int X, int Y)
{
    int name = -1;
    TBasicRenderingObject* object = HitTest(X, Y, name);
    if (object == fcbMouseOver)
        return;
    bool handled = false;
    if (fcbMouseOver) {
        // The old object is told of the leaving before the new one hears of the entering. A
        // handler that sets handled keeps the object's own callback from running; that callback
        // gets null on leaving and this action on entering.
        if (OnMouseOver)
            OnMouseOver(fcbMouseOver, Shift, handled, fCurrentMousePos, false);
        if (!handled && fcbMouseOver->OnMouseOver)
            fcbMouseOver->OnMouseOver(nullptr);
    }
    fcbMouseOver = object;
    if (object) {
        handled = false;
        if (OnMouseOver)
            OnMouseOver(object, Shift, handled, fCurrentMousePos, true);
        if (!handled && object->OnMouseOver)
            object->OnMouseOver(this);
    }
}

void TEditor2D::MouseUp(TFileWorker*, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    fObjectMove = false;
    FAllowedAxisMove = {};
    if (WithinClickSlack(X, Y, fmx, fmy)) {
        FcbPicked = fhit == -1 ? nullptr : FNewcbPicked;
        if (OnSelect)
            OnSelect(FcbPicked, WithButton(Shift, Button));
    }
}

void TEditor2D::CameraMove(const Vec3f& aoffset)
{
    if (!fCamera)
        return;
    // A view that carries no object pans its camera alone.
    if (fPositonObject) {
        fPositonObject->Position().Add(aoffset);
        fPositonObject->TransformationChanged();
    }
    fCamera->Position().Add(aoffset);
    fCamera->TransformationChanged();
}

void TEditor2D::CameraMove(float ax, float ay)
{
    if (!fCamera)
        return;
    CameraMove(fCamera->Up().Vektor() * ay + fCamera->LeftVector().xyz() * ax);
}

void TEditor2D::Zoom(int X, int Y, float aValue)
{
    if (!fCamera || aValue == 0)
        return;
    // The world point must be read before the scale changes, since the conversion depends on the
    // view.
    const Vec3f p = ScreenToWorld(X, Y);
    const Vec3f c = fCamera->Position().Vektor();
    const float before = fCamera->SceneScale();
    const float f = std::fabs(aValue);
    // With a scale of 1, -1.25 raises it to 1.25 and the share below is 1 - 1 / 1.25 = 0.2. A
    // point 10 away then ends up 8 away, which looks the same on the screen at the larger scale.
    fCamera->SetSceneScale(aValue < 0 ? before * f : before / f);
    // The view's extent goes with the inverse of the scale: moving the camera towards
    // the point by this share keeps the point where it is on the screen.
    CameraMove((p - c) * (1 - before / fCamera->SceneScale()));
}

void TEditor2D::SpaceMouseEvent(const Vec3f& T, const Vec3f&, int, int)
{
    if (!fCamera)
        return;
    const float s = fCamera->SceneScale();
    // Dividing by the scale keeps the speed on the screen even at any zoom.
    Move(-T.x / 2500 / s, T.y / 2500 / s);
    const float b = -T.z;
    if (b == 0)
        return;
    const float factor = (std::fabs(b) / 20000 + 1) * Sign(b);
    // The scale is set directly and the camera stays put, so this zooms about the middle of the
    // view and not about the mouse. T.z at 5000 gives the factor -1.25, and a scale of 2 becomes
    // 2.5.
    fCamera->SetSceneScale(factor < 0 ? s * std::fabs(factor) : s / std::fabs(factor));
}

} // namespace kastro
