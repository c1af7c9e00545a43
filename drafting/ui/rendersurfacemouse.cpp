// The render surface's mouse, wheel and keys: routed to the active sketch tool or to
// the view action in use; drags of elements and plane objects; the selection.
#include "drafting/sketch/kotalist.h"
#include "drafting/sketch/dimensions.h"
#include "drafting/sketch/plane.h"
#include "drafting/sketch/planetext.h"
#include "drafting/ui/kotavalueedit.h"
#include "drafting/ui/rendersurfaceform.h"
#include "drafting/ui/shapetoolbarform.h"
#include "editor/ui/popupmenuform.h"
#include "foundation/baseinterfaces.h"
#include "foundation/observer.h"
#include "foundation/settings.h"
#include "foundation/undo.h"
#include "model/holder.h"
#include "model/kastroobject.h"
#include "model/projectservices.h"
#include "render/camera.h"
#include "render/ui/glpanel12.h"
#include "scene/messagemanager.h"
#include "scene/viewactions.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>

#include <cmath>

namespace kastro {

namespace {

// One bit for each key or button held: Ctrl with the left button down gives ssCtrl | ssLeft.
TShiftState ShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = {})
{
    TShiftState s = 0;
    if (modifiers & Qt::ShiftModifier)
        s |= ssShift;
    if (modifiers & Qt::ControlModifier)
        s |= ssCtrl;
    if (modifiers & Qt::AltModifier)
        s |= ssAlt;
    if (buttons & Qt::LeftButton)
        s |= ssLeft;
    if (buttons & Qt::RightButton)
        s |= ssRight;
    if (buttons & Qt::MiddleButton)
        s |= ssMiddle;
    return s;
}

// A button that is neither right nor middle, an extra side button too, comes out as mbLeft.
TMouseButton ButtonOf(Qt::MouseButton b)
{
    return b == Qt::RightButton ? mbRight : b == Qt::MiddleButton ? mbMiddle : mbLeft;
}

TToolMouseButton ToolButtonOf(Qt::MouseButton b)
{
    return b == Qt::RightButton ? tbRight : b == Qt::MiddleButton ? tbMiddle : tbLeft;
}

} // namespace

// Handles the GL panel's input before the panel sees it. True stops the event here, so the panel's
// own handlers do not get the mouse, wheel or keys; resize and show are passed on, since the panel
// still has to act on them.
bool TRenderSurfaceForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != GLPanel121)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: PanelMouseDown(static_cast<QMouseEvent*>(event)); return true;
    case QEvent::MouseMove: PanelMouseMove(static_cast<QMouseEvent*>(event)); return true;
    case QEvent::MouseButtonRelease: PanelMouseUp(static_cast<QMouseEvent*>(event)); return true;
    case QEvent::MouseButtonDblClick: PanelDoubleClick(static_cast<QMouseEvent*>(event)); return true;
    case QEvent::Wheel: PanelWheel(static_cast<QWheelEvent*>(event)); return true;
    case QEvent::KeyPress: return PanelKey(static_cast<QKeyEvent*>(event));
    case QEvent::Resize:
    case QEvent::Show:
        if (fFitPending)
            FitViews();
        return QWidget::eventFilter(watched, event);
    default: return QWidget::eventFilter(watched, event);
    }
}

// Keeps the press position in fx and fy, where OpenValueEditor later puts its window, then hands
// the press to one receiver: the tool if there is one, else the view action.
void TRenderSurfaceForm::PanelMouseDown(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    fx = p.x();
    fy = p.y();
    if (CurrentRenderSurface != this)
        Activate();
    // A move or up handler is what marks a tool as active. A tool without a down handler still
    // keeps the press from the view action.
    if (fToolMove || fToolUp) {
        if (fToolDown)
            fToolDown(ToolButtonOf(event->button()), ShiftOf(event->modifiers(), event->buttons()), fx, fy);
        return;
    }
    if (fMouseViewAction && event->button() == Qt::LeftButton)
        fMouseViewAction->MouseDown(nullptr, ButtonOf(event->button()), ShiftOf(event->modifiers(), event->buttons()),
                                    fx, fy);
}

// The tool path returns without a redraw, while moves that go to the view action, or to nobody,
// redraw the surface each time.
void TRenderSurfaceForm::PanelMouseMove(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    ShowToolCursor();
    if (fToolMove) {
        fToolMove(ShiftOf(event->modifiers(), event->buttons()), p.x(), p.y());
        return;
    }
    if (fMouseViewAction)
        fMouseViewAction->MouseMove(nullptr, ShiftOf(event->modifiers(), event->buttons()), p.x(), p.y());
    ReDrawSurface();
}

// The shape toolbar's screen cursor: the active tool's own, the arrow without one.
void TRenderSurfaceForm::ShowToolCursor()
{
    const TShapeToolBarForm* toolbar = ShapeToolBarForm();
    if (!toolbar || CurrentRenderSurface != this)
        return;
    // This runs on each mouse move, so the cursor is set only when it differs.
    if (const QCursor& wanted = toolbar->Cursor(toolbar->ScreenCursor()); GLPanel121->cursor() != wanted)
        GLPanel121->setCursor(wanted);
}

void TRenderSurfaceForm::PanelMouseUp(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (fToolUp) {
        fToolUp(ToolButtonOf(event->button()), ShiftOf(event->modifiers(), event->buttons()), p.x(), p.y());
        return;
    }
    // fMoving is set by the first step of an element drag in VectorMouseMove, so a click without a
    // drag calls no EndMove.
    if (fMoving && CurrentHolder) {
        CurrentHolder->EndMove();
        fMoving = false;
    }
    if (fMouseViewAction)
        fMouseViewAction->MouseUp(nullptr, ButtonOf(event->button()), ShiftOf(event->modifiers(), event->buttons()),
                                  p.x(), p.y());
    if (activePlane)
        activePlane->HideAllPointers();
    // A dimension dragged out of the panel is deleted.
    if (fLastMOvedObject && activePlane && !GLPanel121->rect().contains(p))
        if (auto* kota = dynamic_cast<TOjectKota*>(fLastMOvedObject)) {
            // Qt keeps sending the mouse to the panel while a button is held, so p can lie
            // outside: in a panel 800 wide, x = 800 or -1 does. Other kinds of dragged object are
            // not deleted.
            activePlane->KotaList().DeleteKota(kota);
            ReDrawSurface();
        }
    // Forgotten even when nothing was deleted, so a later release without a drag can't delete a
    // dimension.
    fLastMOvedObject = nullptr;
}

// Edits what the view action has picked; a double click does no picking of its own here. An empty
// pick, or an object that is no TKastroObject, casts to null and is ignored.
void TRenderSurfaceForm::PanelDoubleClick(QMouseEvent*)
{
    if (!fMouseViewAction)
        return;
    if (auto* object = dynamic_cast<TKastroObject*>(fMouseViewAction->Picked()))
        getPopupMenuForm().DoEditCommand(object);
}

// Only the sign of the wheel's turn counts, and 0 counts as forward. The step passed to Zoom is
// 1.05 times the factor: 1.05 plain, 1.26 with Shift or the right button, 2.1 with Ctrl or the
// left button, which win over Shift. FlipMouseZoom turns 2.1 into -2.1.
void TRenderSurfaceForm::PanelWheel(QWheelEvent* event)
{
    const Qt::KeyboardModifiers m = event->modifiers();
    const Qt::MouseButtons b = event->buttons();
    float factor = 1;
    if ((m & Qt::ControlModifier) || (b & Qt::LeftButton))
        factor = 2;
    else if ((m & Qt::ShiftModifier) || (b & Qt::RightButton))
        factor = 1.2f;
    int direction = event->angleDelta().y() >= 0 ? 1 : -1;
    if (WConfig && WConfig->FlipMouseZoom)
        direction = -direction;
    const QPoint p = event->position().toPoint();
    if (fMouseViewAction)
        fMouseViewAction->Zoom(p.x(), p.y(), direction * 1.05f * factor);
    event->accept();
    ReDrawSurface();
}

// Space and Enter are tested before the modifiers, so they work with any of them held. Arrows move
// the view when plain and rotate it with Ctrl.
bool TRenderSurfaceForm::PanelKey(QKeyEvent* event)
{
    const int key = event->key();
    // The keypad flag is dropped so that keypad arrows count as plain ones; the plus and minus
    // cases ask the event for it again.
    const Qt::KeyboardModifiers m = event->modifiers() & ~Qt::KeypadModifier;
    if (key == Qt::Key_Space) {
        getPopupMenuForm().DoCommandRotate(90);
        ReDrawSurface();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        ReDrawSurface();
        return true;
    }
    const bool plain = m == Qt::NoModifier, ctrl = m == Qt::ControlModifier;
    if (!plain && !ctrl) {
        if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down)
            ReDrawSurface();
        return true;
    }
    const float r = float(ViewSteps.Rotation), mv = float(ViewSteps.Move);
    bool handled = true;
    switch (key) {
    // ShapeToolBarForm listens for this message and deactivates its active tool.
    case Qt::Key_Escape: GetMessageManager().Send(parent(), TSceneMessage(TSceneMessageKind::DisableAction)); break;
    case Qt::Key_Left: ctrl ? Rotate(0, r) : Move(mv, 0); break;
    case Qt::Key_Right: ctrl ? Rotate(0, -r) : Move(-mv, 0); break;
    case Qt::Key_Up: ctrl ? Rotate(r, 0) : Move(0, mv); break;
    case Qt::Key_Down: ctrl ? Rotate(-r, 0) : Move(0, -mv); break;
    case Qt::Key_Plus:
        // Only the keypad's keys zoom. The two factors are inverses: with a move step of 50 they
        // are 1 / 1.05 and 1.05.
        if (event->modifiers() & Qt::KeypadModifier)
            Zoom(1 / (1 + mv / 1000));
        break;
    case Qt::Key_Minus:
        if (event->modifiers() & Qt::KeypadModifier)
            Zoom(1 + mv / 1000);
        break;
    default: handled = false;
    }
    (void)handled;
    return true;  // every key stops here
}

// Carries out one step of a drag. An element is shifted by the offset through the current holder;
// other objects are placed by the point under the mouse on the active plane, and only when
// fromEditor is set.
void TRenderSurfaceForm::VectorMouseMove(TBasicRenderingObject* object, TShiftState shift, const Vec4f& offset,
                                         bool fromEditor)
{
    if (auto* element = dynamic_cast<TKastroObject*>(object)) {
        if (!CurrentHolder)
            return;
        // Runs once per drag, as fMoving stays set until PanelMouseUp; the undo entry is thus made
        // before the first Move.
        if (!fMoving) {
            // In perspective the snap measure is the camera's distance from its target, or from
            // the origin without one. Otherwise it shrinks as the scale grows: scale 2 gives 0.05.
            // The 1e-6 floor keeps a zero scale from dividing by zero.
            const float snap = fCamera->CameraStyle() == csPerspective
                                   ? Length(fCamera->AbsoluteAffinePosition() -
                                            (fCamera->TargetObject() ? fCamera->TargetObject()->AbsoluteAffinePosition()
                                                                     : Vec3f{}))
                                   : 0.1f / std::max(fCamera->SceneScale(), 1e-6f);
            CurrentHolder->AutosnapSetup(snap);
            CurrentHolder->StartMove();
            CurrentHolder->AddToUndoList(izmjena, 0);
            fMoving = true;
        }
        const float scale = fromEditor ? 1000.0f : 1.0f;
        // Rounds to hundredths after scaling: 0.0123456 from the editor becomes 12.3456 and then
        // 12.35.
        const auto mm = [scale](float v) { return std::round(double(v) * scale * 100) / 100; };
        Vec3f mouse = fDvaDViewAction->CurrentMousePos();
        CurrentHolder->Move(element, mouse, mm(offset.x), mm(offset.y), mm(offset.z), shift);
        GetMessageManager().Send(this, TSceneMessage(TSceneMessageKind::RedrawAll));
        ReDrawSurface();
        return;
    }
    if (!fromEditor || !activePlane || !object)
        return;
    float scale = 1;
    const QPoint p = GLPanel121->mapFromGlobal(QCursor::pos());
    const Vec3f at = MousePosOnPlane(p.x(), p.y(), scale);
    fLastMOvedObject = object;
    // Dimensions are tested first and moved by their list; other movable objects go to the point
    // LimitMouseMove returns.
    if (auto* kota = dynamic_cast<TBaseKota*>(object))
        activePlane->KotaList().Move(kota, at, int(shift));
    else if (auto* movable = dynamic_cast<IMovable*>(object))
        movable->MoveTo(activePlane->LimitMouseMove(1, at, dynamic_cast<TFileWorker*>(object), true));
    GetMessageManager().Send(this, TSceneMessage(TSceneMessageKind::RedrawAll));
    ReDrawSurface();
}

void TRenderSurfaceForm::OpenValueEditor(TBaseKota* kota)
{
    const QPoint at = GLPanel121->mapToGlobal(QPoint(fx, fy));
    // The callback is handed to the editor, so it holds the surface by QPointer and does nothing
    // once the surface is gone.
    QPointer<TRenderSurfaceForm> self(this);
    const auto redraw = [self] {
        if (self)
            self->ReDrawSurface();
    };
    TKoataValueEditForm* editor = TKoataValueEditForm::EditKotaValue(kota, at.x(), at.y(), redraw, this);
    connect(editor, &QObject::destroyed, this, redraw);
}

// The first matching cast decides, so the order of the tests matters: an object that is also a
// TrenderingObject reaches the last branch only if none of the kinds above fits.
void TRenderSurfaceForm::SelectObject(TBasicRenderingObject* object, TShiftState shift)
{
    const auto unselectPlanes = [this] {
        if (fPlaneArray)
            fPlaneArray->UnSelectAll();
        CurrentPlacementDirection = nullptr;
    };
    if (auto* direction = dynamic_cast<IPlacementDirrection*>(object)) {
        unselectPlanes();
        CurrentPlacementDirection = direction;
        if (fPlaneArray && fPlaneArray->Count() > 0)
            fPlaneArray->getPlane(0)->ActivepostavaPolozaja = direction;
        if (auto* rendering = dynamic_cast<TrenderingObject*>(object))
            rendering->SetSelected(true);
    } else if (auto* kota = dynamic_cast<TBaseKota*>(object)) {
        if (activePlane)
            activePlane->KotaList().UnSelectAll();
        kota->SetSelected(true);
    } else if (auto* text = dynamic_cast<TCText*>(object)) {
        if (activePlane)
            activePlane->KotaList().UnSelectAll();
        if (auto* owner = dynamic_cast<TBaseKota*>(text->Parent())) {
            owner->SetSelected(true);
            OpenValueEditor(owner);
        }
    } else if (auto* element = dynamic_cast<TKastroObject*>(object)) {
        TobserverData data{element, obSelect, shift};
        ProgramObserver().NotifyObserver(this, data, OperationSet(obSelect));
    } else if (!object) {
        // Null goes to the observers as an empty selection, after the planes' own selection and
        // the placement direction are cleared.
        unselectPlanes();
        TobserverData data{nullptr, obSelect, shift};
        ProgramObserver().NotifyObserver(this, data, OperationSet(obSelect));
    } else if (auto* rendering = dynamic_cast<TrenderingObject*>(object)) {
        rendering->SetSelected(true);
    }
    ReDrawSurface();
}

} // namespace kastro
