// The sketch tools' list and base: mouse positions on the plane, picking with the
// plane's snapper, highlights, and the end points in the selection rectangle.
#include "drafting/sketch/plane.h"
#include "drafting/tools/sketchtools.h"

#include <cmath>

namespace kastro {

Vec3f TCMouseActionList::MousePos(int x, int y, float& aScale) const
{
    // Without a handler the result is the origin and aScale keeps its old value.
    if (GetMousePos)
        return GetMousePos(x, y, aScale);
    return {};
}

void TCMouseActionList::ActionDoActivate(TToolMouseMoveEvent onMove, TToolMouseEvent onUp)
{
    if (OnCActionActivate)
        OnCActionActivate(nullptr, std::move(onMove), std::move(onUp));
}

void TCMouseActionList::ActionDoDeactivate(TBaseScreenMouseAction* tool)
{
    if (OnDisableAction)
        OnDisableAction(tool);
}

void TCMouseActionList::Render()
{
    if (OnRender)
        OnRender();
}

TCMAction* TCMouseActionList::getCMAction(int index) const
{
    // The cast is unchecked, so the list may hold only TCMAction entries.
    return static_cast<TCMAction*>(getScreenMouseAction(index));
}

TCMAction::TCMAction(TScreenMouseActionList* aOwner) : TBaseScreenMouseAction(aOwner) {}

void TCMAction::SetActive(bool value)
{
    // Only switching off is reported to the list from here; Activate reports the start.
    TBaseScreenMouseAction::SetActive(value);
    if (!value && List())
        List()->ActionDoDeactivate(this);
}

void TCMAction::Activate(IToolActivator* aActivatorObject)
{
    TBaseScreenMouseAction::Activate(aActivatorObject);
    // The handlers capture this, so the action must outlive their use by the receiver.
    if (List())
        List()->ActionDoActivate([this](TShiftState s, int x, int y) { MouseMove(s, x, y); },
                                 [this](TToolMouseButton b, TShiftState s, int x, int y) { MouseUp(b, s, x, y); });
}

void TCMAction::Deactivate()
{
    // A half-drawn rectangle is forgotten, so after the next activation the first click opens a
    // new one.
    fBoxStarted = false;
    TBaseScreenMouseAction::Deactivate();
    if (fBasePlane) {
        fBasePlane->HideAllPointers();
        // Nothing else clears a tool's hover highlight: the path would stay lit.
        fBasePlane->ShapeCollection().ClearMouseOver();
    }
}

void TCMAction::GetMouse(int x, int y)
{
    // Also refreshes fSceneScale, which the drawing tools pass to LimitMouseMove; mouse handlers
    // therefore call this before anything else.
    MousePos = List() ? List()->MousePos(x, y, fSceneScale) : Vec3f{};
}

void TCMAction::Render()
{
    if (List())
        List()->Render();
}

TFileWorker* TCMAction::Pick(bool allHits, bool pts, bool midpoint)
{
    // Preset so that PickPos equals the mouse position when there is no plane to snap on.
    PickPos = MousePos;
    if (!fBasePlane)
        return nullptr;
    return fBasePlane->GetSnapToObject(1, MousePos, PickPos, allHits, pts, midpoint, nullptr);
}

TSimpleShape* TCMAction::PathOf(TFileWorker* object) const
{
    // Paths that may not be deleted count as no path, which keeps the editing tools off them.
    auto* shape = dynamic_cast<TSimpleShape*>(TShapeFactory::GetPathFrom(object));
    return shape && shape->CanDelete() ? shape : nullptr;
}

void TCMAction::HighlightPath(TShiftState shift, bool pts, bool midpoint)
{
    if (!fBasePlane)
        return;
    // Clearing comes first, so moving off a path darkens it even if nothing new is hit. Ctrl turns
    // allHits off.
    fBasePlane->ShapeCollection().ClearMouseOver();
    if (TSimpleShape* path = PathOf(Pick(!(shift & ssCtrl), pts, midpoint)))
        path->SetIsMOuseOver(true);
}

std::vector<TShapePathPoint*> TCMAction::EndPointsInRectangle() const
{
    std::vector<TShapePathPoint*> points;
    if (!fBasePlane || !fBasePlane->SelectionSquare)
        return points;
    Vec3f lo, hi;
    fBasePlane->SelectionSquare->GetExtent(lo, hi);
    // Only x and z are compared, borders included; the height is ignored.
    const auto inside = [&](TShapePathPoint* p) {
        const Vec3f a = p->AbsoluteAffinePosition();
        return a.x >= lo.x && a.x <= hi.x && a.z >= lo.z && a.z <= hi.z;
    };
    TCShapeCollection& shapes = fBasePlane->ShapeCollection();
    for (int i = 0; i < shapes.Count(); ++i) {
        TSimpleShape* s = shapes.getShape(i);
        // Closed paths have no ends to offer.
        if (!s->CanDelete() || s->Closed() || s->PointCount() == 0)
            continue;
        if (inside(s->FirstPoint()))
            points.push_back(s->FirstPoint());
        // A path of one point would otherwise be listed twice. A longer path can still contribute
        // both its ends, so callers must expect two points with the same path.
        if (s->PointCount() > 1 && inside(s->LastPoint()))
            points.push_back(s->LastPoint());
    }
    return points;
}

} // namespace kastro
