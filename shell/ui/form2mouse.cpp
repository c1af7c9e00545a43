// The project window's 3D view under the mouse, the wheel and the keys: picking and
// click selection, moving the selection in the floor plane or upright, moving it along
// one arrow, and driving the camera.

#include "shell/ui/form2.h"

#include "foundation/activewall.h"
#include "model/element.h"
#include "model/selection.h"
#include "render/glhelpers.h"
#include "scene/mouse3d.h"
#include "scene/ui/cameratoolbar.h"
#include "shell/ui/opanel.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace kastro {

namespace {

// A release this near the press is a click.
constexpr int kClickPixels = 5;

TShiftState ShiftOf(Qt::KeyboardModifiers mods)
{
    TShiftState shift = 0;
    if (mods & Qt::ShiftModifier)
        shift |= ssShift;
    if (mods & Qt::ControlModifier)
        shift |= ssCtrl;
    if (mods & Qt::AltModifier)
        shift |= ssAlt;
    return shift;
}

// Rounds to two decimals: 12.346 becomes 1234.6, then 1235, then 12.35.
double Round2(double v)
{
    return std::round(v * 100) / 100;
}

} // namespace

// The object selected last stands for the whole selection. Without a holder or with nothing
// selected the result is false and anchor keeps its value.
bool TForm2::SelectionAnchor(Vec3f& anchor)
{
    Tselection* selection = holder_ ? holder_->Selekcija() : nullptr;
    if (!selection || selection->Count() == 0)
        return false;
    anchor = selection->Items().back()->AbsoluteAffinePosition();
    return true;
}

// Meets the view ray with a plane through the picked object, else, for an arrow, through the
// selection's anchor, else through the origin. Here y counts from the bottom of the view, so
// callers pass the panel height minus the mouse's y. On false, point is untouched.
bool TForm2::MouseToPlane(float x, float y, Vec4f& point)
{
    Vec3f origin, dir;
    if (!sc1->ViewRay(x, y, origin, dir))
        return false;
    Vec3f through{};
    if (auto* picked = dynamic_cast<TPositonObject*>(FNewSelectedObject))
        through = picked->AbsoluteAffinePosition();
    else if (PickedAxisCode && !SelectionAnchor(through))
        through = {};
    // Upright moving uses the plane facing z, where x and y can change; floor moving uses the
    // horizontal plane, where x and z can.
    const Vec3f normal = fmovingOnY ? Vec3f{0, 0, 1} : Vec3f{0, 1, 0};
    const float denominator = Dot(dir, normal);
    // A ray along the plane meets it nowhere: nothing may move by it.
    if (std::abs(denominator) < 1e-9f)
        return false;
    // With the eye 2 above the plane and dir.y = -0.5, t = -2 / -0.5 = 4. A plane behind the eye
    // gives a negative t, and the form !(t > 0) turns away NaN as well.
    const float t = Dot(through - origin, normal) / denominator;
    if (!(t > 0) || !std::isfinite(t))
        return false;
    const Vec3f hit = origin + dir * t;
    point = {hit.x, hit.y, hit.z, 1};
    return true;
}

void TForm2::Panel1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, int x, int y, bool doubleClick)
{
    CurrentRenderSurface = this;
    // The project view has no named views for the camera toolbar.
    if (CameraToolbarForm)
        CameraToolbarForm->SetViewSetups(nullptr);
    Claim3DMouse();
    activPanel_ = Panel6;
    SetBorder();
    MouseDownPos = {x, y};
    if (button == Qt::RightButton) {
        // The entries are set for the current selection before the menu opens.
        PopupMenu1Popup();
        PopupMenu1->popup(Panel1->mapToGlobal(QPoint(x, y)));
        return;
    }
    // MouseDownPos is stored by now even for a double click, because FormDblClick picks its
    // element there.
    if (doubleClick || button != Qt::LeftButton)
        return;
    LastMousePos = {x, y};
    FNewSelectedObject = sc1->Select(x, y);
    // The pick and this flag must both come before MouseToPlane, which chooses its plane by them.
    fmovingOnY = (mods & Qt::ControlModifier) || PickedAxisCode == kPickAxisY;
    if (!MouseToPlane(float(x), float(Panel1->height() - y), LastmousePOs))
        LastmousePOs = {};
    Tselection* selection = holder_->Selekcija();
    const auto& items = selection->Items();
    auto* picked = dynamic_cast<TKastroObject*>(FNewSelectedObject);
    const bool pickedSelected = picked && std::find(items.begin(), items.end(), picked) != items.end();
    // Only an arrow or an object already selected starts a move. A press anywhere else drives the
    // camera, so an unselected object has to be clicked first.
    if (pickedSelected || PickedAxisCode) {
        AddMoveUndo = true;
        holder_->StartMove();
        MouseMode = MouseMovesObjects;
        sc1->Camera.CanMove = false;
    } else {
        MouseMode = MouseMovesCamera;
        sc1->Camera.CanMove = true;
    }
}

// Called at each step of a move but records once: the press sets the flag and the first step
// clears it, so a whole drag is one undo step.
void TForm2::RecordMoveUndo()
{
    if (!AddMoveUndo)
        return;
    AddMoveUndo = false;
    holder_->AddToUndoList(izmjena, 0);
}

void TForm2::MoveSelection(const Vec4f& p, Qt::KeyboardModifiers mods, int axisCode)
{
    // All zeros mean that no starting point was found on the plane. The first point that is found
    // becomes the start; measured from zero, the selection would jump by the point's full distance
    // from the origin.
    if (LastmousePOs.x == 0 && LastmousePOs.y == 0 && LastmousePOs.z == 0) {
        LastmousePOs = p;
        return;
    }
    // The undo step has to be recorded before Move changes any position.
    RecordMoveUndo();
    // Scene coordinates times 1000 give the units of element positions: a step of 0.025 moves by
    // 25.
    Vec3f d{(p.x - LastmousePOs.x) * 1000, (p.y - LastmousePOs.y) * 1000, (p.z - LastmousePOs.z) * 1000};
    LastmousePOs = p;
    Vec3f mouse{p.x * 1000, p.y * 1000, p.z * 1000};
    if (axisCode) {
        d = {float(Round2(d.x)), float(Round2(d.y)), float(Round2(d.z))};
        mouse = {};
        // Only the picked arrow's part counts: d = (12, 3, -5) on the x arrow moves by (12, 0, 0).
        const double dx = axisCode == kPickAxisX ? d.x : 0, dy = axisCode == kPickAxisY ? d.y : 0,
                     dz = axisCode == kPickAxisZ ? d.z : 0;
        holder_->Move(nullptr, mouse, dx, dy, dz, ShiftOf(mods));
        Tselection* selection = holder_->Selekcija();
        if (selection->Count() > 0 && OnShowElementChg)
            OnShowElementChg(dynamic_cast<TElement*>(selection->Items().back()));
        return;
    }
    // The same d moves by (12, 0, -5) without Ctrl and by (0, 3, 0) with Ctrl alone. Shift added
    // to Ctrl selects the floor directions again.
    const bool ctrl = mods & Qt::ControlModifier, shift = mods & Qt::ShiftModifier;
    if (!ctrl || shift)
        holder_->Move(nullptr, mouse, d.x, 0, d.z, ShiftOf(mods));
    else
        holder_->Move(nullptr, mouse, 0, d.y, 0, ShiftOf(mods));
}

void TForm2::FormMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, int x, int y)
{
    if (!ProcesMOuse)
        return;
    const bool ctrl = mods & Qt::ControlModifier;
    const float viewY = float(Panel1->height() - y);
    // 1. Hovering shows what an arrow would do.
    if (buttons == Qt::NoButton && mods == Qt::NoModifier) {
        // The active wall is put back after the pick, so hovering leaves it as it was.
        const int wall = ActiveWall;
        sc1->SelType = 1;
        sc1->Select(x, y);
        sc1->SelType = 0;
        ActiveWall = wall;
        Panel1->setCursor(PickedAxisCode ? Qt::CrossCursor : Qt::ArrowCursor);
        AddMoveUndo = PickedAxisCode != 0;
    }
    // 2. Ctrl switches between the floor plane and upright moving without a jump.
    if (!PickedAxisCode && ctrl != fmovingOnY) {
        // The reference point is taken again on the new plane at the same mouse position, so the
        // next step is measured within one plane.
        fmovingOnY = ctrl || PickedAxisCode == kPickAxisY;
        if (!MouseToPlane(float(x), viewY, LastmousePOs))
            LastmousePOs = {};
    }
    const bool left = buttons & Qt::LeftButton;
    if (!PickedAxisCode && MouseMode == MouseMovesObjects && left && holder_->SelectedCount() > 0 &&
        (x != MouseDownPos.x || y != MouseDownPos.y)) {
        // 3.
        Vec4f p;
        if (MouseToPlane(float(x), viewY, p)) {
            MoveSelection(p, mods, 0);
            RedrawAll();
        }
    } else if (MouseMode == MouseMovesCamera && left) {
        // 4.
        CameraUnit::Tcamera& camera = sc1->Camera;
        // Mouse moves that arrive while the camera is being driven are dropped by the test at the
        // top.
        ProcesMOuse = false;
        if (ctrl) {
            camera.CamUpDn((y - LastMousePos.y) / 100.0);
            LastMousePos.y = y;
        } else if (!WrapCursor()) {
            if (mods & Qt::ShiftModifier) {
                camera.CaMFunc = CameraUnit::Strafe;
                camera.CamStrafe((LastMousePos.x - x) / 100.0, (y - LastMousePos.y) / 100.0, 0);
            } else {
                camera.CaMFunc = CameraUnit::rotate;
                // Dragging 100 pixels sideways turns by 20, and 100 pixels down by 0.5.
                camera.CamRotate((x - LastMousePos.x) / 5.0, (y - LastMousePos.y) / 200.0);
            }
            LastMousePos = {x, y};
        }
        Panel1->ReDraw();
        ProcesMOuse = true;
    } else if (PickedAxisCode && left) {
        // 5.
        Vec4f p;
        if (MouseToPlane(float(x), viewY, p))
            MoveSelection(p, mods, PickedAxisCode);
        RedrawAll();
    }
    // 6. Snapping reaches as far as the zoom shows.
    holder_->AutosnapSetup(2 * sc1->Camera.GetCamPos());
}

// Lets a camera drag continue past the screen's edge. On a screen running from 0 to 1919, x = 0
// goes to 1918 and x = 1919 goes to 2; neither is an edge, so the next move does not send the
// pointer straight back. In a corner, one call shifts the horizontal position only.
bool TForm2::WrapCursor()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    const QRect area = screen->geometry();
    QPoint p = QCursor::pos();
    const QPoint before = p;
    if (p.x() <= area.left())
        p.setX(area.right() - 1);
    else if (p.x() >= area.right())
        p.setX(area.left() + 2);
    else if (p.y() <= area.top())
        p.setY(area.bottom() - 1);
    else if (p.y() >= area.bottom())
        p.setY(area.top() + 2);
    if (p == before)
        return false;
    QCursor::setPos(p);
    const QPoint local = Panel1->mapFromGlobal(p);
    // The new place becomes the reference, so the jump across the screen does not count as
    // dragging.
    LastMousePos = {local.x(), local.y()};
    return true;
}

void TForm2::select(bool more, TKastroObject* object)
{
    if (OnSelectElement)
        OnSelectElement(more, object);
}

void TForm2::FormMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, int x, int y, bool doubleClick)
{
    if (doubleClick)
        return;
    sc1->Camera.CanMove = false;
    // A shift of 5 pixels in either direction is still a click, 6 is not.
    if (std::abs(x - MouseDownPos.x) <= kClickPixels && std::abs(y - MouseDownPos.y) <= kClickPixels) {
        if (button == Qt::LeftButton) {
            // A room plane picked at the press: its own handler chooses the wall.
            if (FNewSelectedObject && FNewSelectedObject->OnGlSelect && !dynamic_cast<TKastroObject*>(FNewSelectedObject)) {
                FNewSelectedObject->OnGlSelect(FNewSelectedObject);
                FNewSelectedObject = nullptr;
            }
            // A click that hit no selectable object passes null on; a click on an arrow leaves the
            // selection alone.
            if (!PickedAxisCode)
                select(mods & Qt::ShiftModifier, dynamic_cast<TKastroObject*>(FNewSelectedObject));
        }
        if (OnMyMouseUp)
            OnMyMouseUp();
    }
    // The press already called StartMove, so EndMove is due even when nothing was moved.
    if (MouseMode == MouseMovesObjects) {
        holder_->EndMove();
        AddMoveUndo = false;
        RedrawAll();
    }
}

// Returns whether the key was used. CanMove is on only for the length of the call. With a Rotation
// step of 10, Ctrl+Left turns by -5; with a Move step of 100, Left strafes by -0.1.
bool TForm2::Panel1KeyDown(int key, Qt::KeyboardModifiers mods)
{
    CameraUnit::Tcamera& camera = sc1->Camera;
    const bool ctrl = mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::KeypadModifier);
    const bool plain = mods == Qt::NoModifier || mods == Qt::KeypadModifier;
    const bool keypad = mods & Qt::KeypadModifier;
    const double a = ViewSteps.Rotation, m = ViewSteps.Move;
    bool handled = true;
    camera.CanMove = true;
    // Tested ahead of the modifiers, so Space rotates the selection whichever of them are held.
    if (key == Qt::Key_Space) {
        if (Tselection* selection = holder_->Selekcija())
            selection->RotateAngle(90);
    } else if (!plain && !ctrl) {
        handled = false;
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        camera.DoNulPos();
    } else if (key == Qt::Key_Left) {
        ctrl ? camera.CamRotate(-a / 2, 0) : camera.CamStrafe(-m / 1000, 0, 0);
    } else if (key == Qt::Key_Right) {
        ctrl ? camera.CamRotate(a / 2, 0) : camera.CamStrafe(m / 1000, 0, 0);
    } else if (key == Qt::Key_Up) {
        ctrl ? camera.CamRotate(0, -a / 11) : camera.CamUpDn(m / 1001);
    } else if (key == Qt::Key_Down) {
        ctrl ? camera.CamRotate(0, a / 11) : camera.CamUpDn(-m / 1001);
    } else if (key == Qt::Key_Plus && keypad) {
        camera.CamStrafe(0, 0, -m / 1000);
    } else if (key == Qt::Key_Minus && keypad) {
        camera.CamStrafe(0, 0, m / 1000);
    } else {
        handled = false;
    }
    camera.CanMove = false;
    if (handled)
        Panel1->ReDraw();
    return handled;
}

// Assigning replaces the former handler, so the view pressed last receives the 3D mouse.
void TForm2::Claim3DMouse()
{
    Mis3D().fOn3DSensor = [this](const Vec3f& t, const Vec3f& r) { On3DMouseSensor(t, r); };
}

void TForm2::On3DMouseSensor(const Vec3f& t, const Vec3f& r)
{
    CameraUnit::Tcamera& camera = sc1->Camera;
    camera.CamUpDn(-t.y / 2000.0);
    camera.CamStrafe(-t.x / 2000.0, t.y / 2000.0, -t.z / 2000.0);
    camera.CamRotate(-r.y / 1000.0, -r.x / 1000.0);
    Panel1->ReDraw();
}

void TForm2::FormMouseWheel(int delta)
{
    if (activPanel_ != Panel6 || delta == 0)
        return;
    // One event is one keypad zoom step, however large delta is: -120 and -240 both act as a
    // single plus.
    Panel1KeyDown(delta < 0 ? Qt::Key_Plus : Qt::Key_Minus, Qt::KeypadModifier);
}

} // namespace kastro
