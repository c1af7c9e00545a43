// The sketch tools that place and reshape paths: move onto a point, the polyline of
// typed lengths, mirroring and extending.
#include "drafting/sketch/dimensions.h"
#include "drafting/sketch/kotalist.h"
#include "drafting/sketch/plane.h"
#include "drafting/tools/sketchtools.h"
#include "foundation/userinput.h"
#include "render/boxobjects.h"

#include <cmath>

namespace kastro {

// Returns a reference to one function-local object, so assigning to the result installs the
// factory. Until then it is empty, which TMouseActionFlip::Activate tests for.
TFlipPanelFactory& FlipPanelFactory()
{
    static TFlipPanelFactory factory;
    return factory;
}

// ---------------------------------------------------------------- move onto a point

void TMouseActionSnapTopoint::Deactivate()
{
    SelectedObject = nullptr;
    TCMAction::Deactivate();
}

void TMouseActionSnapTopoint::MouseMove(TShiftState shift, int x, int y)
{
    GetMouse(x, y);
    if (BasePlane()) {
        Pick(!(shift & ssCtrl), true, true);
        if (BasePlane()->SnapPointer)
            BasePlane()->SnapPointer->Show(PickPos);
    }
    Render();
}

// The first click selects and the second places; SelectedObject being null tells them apart.
// SelectedPoint depends on what was picked: for a path it is the offset from the picked point to
// the path's position, for an element grip the picked point itself.
void TMouseActionSnapTopoint::MouseUp(TToolMouseButton button, TShiftState shift, int x, int y)
{
    GetMouse(x, y);
    if (button != tbLeft || !Active() || !BasePlane())
        return Render();
    BasePlane()->LastMouseDownPos = MousePos;
    TFileWorker* picked = Pick(!(shift & ssCtrl), true, true);
    if (!SelectedObject) {
        if (TSimpleShape* path = PathOf(dynamic_cast<TShapePathPoint*>(picked))) {
            SelectedObject = path;
            SelectedPoint = path->AbsoluteAffinePosition() - PickPos;
        } else if (dynamic_cast<TGLElementObjectPoint*>(picked)) {
            SelectedObject = picked;
            SelectedPoint = PickPos;
        }
        if (SelectedObject && BasePlane()->SnapPointer)
            BasePlane()->SnapPointer->Show(PickPos);
        return Render();
    }
    // The second click needs no picked object, since only PickPos is used as the destination.
    PlacePoint = PickPos;
    if (auto* path = dynamic_cast<TSimpleShape*>(SelectedObject)) {
        // Adding the offset lands the picked point, not the path's origin, on the target. With the
        // origin at x 100 and the pick at x 120 the offset is -20, so a target at x 300 puts the
        // origin at 280. The path keeps its own Y.
        const Vec3f at = PlacePoint + SelectedPoint;
        path->SetAbsoluteAffinePosition({at.x, path->AbsoluteAffinePosition().y, at.z});
    } else if (auto* grip = dynamic_cast<TGLElementObjectPoint*>(SelectedObject)) {
        // The topmost owner is moved, not the grip, and MoveDelta gets the distance times 1000: a
        // difference of 0.25 is passed as 250.
        if (TbaseObject* top = grip->getTopOwner())
            top->MoveDelta((PlacePoint - SelectedPoint) * 1000.0f);
    }
    SelectedObject = nullptr;
    BasePlane()->HideAllPointers();
    Render();
}

// ---------------------------------------------------------------- polyline of typed lengths

void TMouseActionAddShape::Deactivate()
{
    // The moving point was never fixed, so it is detached and deleted before the points are
    // counted. A path left with fewer than two points has no segment and is deleted too.
    if (ShapePathPoint && ShapePath) {
        ShapePath->DetachPoint(ShapePathPoint);
        delete ShapePathPoint;
    }
    ShapePathPoint = nullptr;
    if (ShapePath) {
        if (ShapePath->PointCount() > 1)
            ShapePath->UpdatePaths();
        else
            delete ShapePath;
    }
    ShapePath = nullptr;
    Kota = nullptr;
    TCMAction::Deactivate();
}

void TMouseActionAddShape::MouseMove(TShiftState, int x, int y)
{
    GetMouse(x, y);
    if (ShapePathPoint && BasePlane())
        ShapePath->PointMoveTo(ShapePathPoint, BasePlane()->LimitMouseMove(fSceneScale, MousePos, ShapePathPoint, false));
    Render();
}

// Puts a length dimension between the last fixed point and the moving one and opens the editor on
// it. Without a previous point Kota becomes null and no editor opens.
void TMouseActionAddShape::NextSegment()
{
    TShapePathPoint* previous = ShapePath->GetPreviousPoint(ShapePathPoint);
    TOjectKota* kota = previous ? BasePlane()->KotaList().AddKota(previous, ShapePathPoint, -0.2f, "TMeasureKota")
                                : nullptr;
    Kota = kota;
    if (Kota && OpenValueEditor)
        OpenValueEditor(Kota);
}

void TMouseActionAddShape::MouseUp(TToolMouseButton button, TShiftState, int x, int y)
{
    GetMouse(x, y);
    if (button != tbLeft || !Active() || !BasePlane())
        return Render();
    BasePlane()->LastMouseDownPos = MousePos;
    const Vec3f at = BasePlane()->LimitMouseMove(fSceneScale, MousePos, ShapePathPoint, false);
    // The first click creates the path and its moving point at the same place, so the first
    // segment starts with no length. Later clicks take the same route as Enter in the editor: the
    // segment ends where its moving point already stands.
    if (!ShapePath) {
        auto* path = TShapeFactory::AddPath(BasePlane()->ShapeCollection(), at);
        ShapePath = path;
        ShapePathPoint = path ? path->AddLine(at) : nullptr;
    } else {
        ValueEntered();
        return;
    }
    if (ShapePathPoint)
        NextSegment();
    Render();
}

void TMouseActionAddShape::ValueEntered()
{
    auto* path = dynamic_cast<TShapePath*>(ShapePath);
    if (!path || !ShapePathPoint)
        return;
    // The moving point stays where the typed length put it; the next one starts there.
    const Vec3f at = ShapePathPoint->AbsoluteAffinePosition();
    // Both mouse positions are set to the fixed point, as if the click had landed exactly there.
    BasePlane()->LastMouseDownPos = at;
    MousePos = at;
    ShapePathPoint = path->AddLine(at);
    NextSegment();
    Render();
}

// ---------------------------------------------------------------- mirror

namespace {

// The reflection of p across the line through a along the unit direction d (X and Z).
Vec3f Reflect(const Vec3f& p, const Vec3f& a, const Vec3f& d)
{
    // Doubles the part of v along d and subtracts v, which keeps that part and reverses the part
    // across it. With a at the origin and d = (0, 0, 1), the point (3, 5, 4) has t = 4 and becomes
    // (-3, 5, 4). The formula holds only for d of length 1.
    const Vec3f v = p - a;
    const float t = v.x * d.x + v.z * d.z;
    return {a.x + 2 * t * d.x - v.x, p.y, a.z + 2 * t * d.z - v.z};
}

// The same reflection without the anchor, since a direction has no position: across d = (1, 0, 0),
// (0.6, 0, 0.8) becomes (0.6, 0, -0.8).
Vec3f ReflectDirection(const Vec3f& v, const Vec3f& d)
{
    const float t = v.x * d.x + v.z * d.z;
    return {2 * t * d.x - v.x, v.y, 2 * t * d.z - v.z};
}

} // namespace

void TMouseActionFlip::Activate(IToolActivator* aActivatorObject)
{
    // FormPointX, FormPointY and the tag must be set before this call, because the panel is built
    // from them here. The old panel is destroyed before a new one is made.
    FlipForm.reset();
    if (const TFlipPanelFactory& make = FlipPanelFactory())
        FlipForm = make(Tag() == 3, FormPointX, FormPointY);
    if (FlipForm && Tag() == 3)
        FlipForm->SetMessage("Odaberi putanju");
    fClickCount = 0;
    SelectedObject = nullptr;
    TCMAction::Activate(aActivatorObject);
}

void TMouseActionFlip::Deactivate()
{
    FlipForm.reset();
    SelectedObject = nullptr;
    TCMAction::Deactivate();
}

void TMouseActionFlip::MouseMove(TShiftState shift, int x, int y)
{
    GetMouse(x, y);
    if (!SelectedObject)
        HighlightPath(shift, false, false);
    Render();
}

bool TMouseActionFlip::AxisPoint(TFileWorker* picked, const std::string& question, Vec3f& point)
{
    if (picked) {
        point = PickPos;
        return true;
    }
    // The typed values are in the sketch's local coordinates, with the "Y" field standing for
    // local Z. They start from the rounded mouse position, so (12.4, 7.6) offers 12 and 8. If the
    // input returns false, point is left unchanged.
    const Vec3f local = BasePlane()->ShapeCollection().AbsoluteToLocal(MousePos);
    std::vector<float> v{std::round(local.x), std::round(local.z)};
    if (!DesktopInputValues(question, {"X", "Y"}, nullptr, v))
        return false;
    point = BasePlane()->ShapeCollection().LocalToAbsolute(Vec3f{v[0], local.y, v[1]});
    return true;
}

// The first click picks the path, and for tags other than 3 it mirrors at once. Tag 3 then takes
// two axis points, with fClickCount 0 awaiting the first and 1 the second; a refused point leaves
// the count alone, so the same point is asked for again.
void TMouseActionFlip::MouseUp(TToolMouseButton button, TShiftState shift, int x, int y)
{
    GetMouse(x, y);
    if (button != tbLeft || !Active() || !BasePlane())
        return Render();
    BasePlane()->LastMouseDownPos = MousePos;
    TFileWorker* picked = Pick(!(shift & ssCtrl), true, true);
    if (!SelectedObject) {
        SelectedObject = PathOf(picked);
        if (!SelectedObject)
            return Render();
        if (Tag() != 3) {
            Execute();
        } else if (FlipForm) {
            FlipForm->ResteMessages();
            FlipForm->SetMessage("Klikni za prvu točku");
        }
        fClickCount = 0;
        return Render();
    }
    if (fClickCount == 0) {
        if (!AxisPoint(picked, "Upiši položaj prve točke", fFirstPoint))
            return Render();
        if (BasePlane()->SnapPointer)
            BasePlane()->SnapPointer->Show(fFirstPoint);
        if (FlipForm) {
            FlipForm->SetMessage("Klikni za drugu točku");
            FlipForm->SetFirstPoint(fFirstPoint.x, fFirstPoint.z);
        }
        fClickCount = 1;
    } else {
        if (!AxisPoint(picked, "Upiši položaj druge točke", fSecondPoint))
            return Render();
        if (FlipForm)
            FlipForm->SetSecondPoint(fSecondPoint.x, fSecondPoint.z);
        Execute();
        fClickCount = 0;
    }
    Render();
}

void TMouseActionFlip::DoExecute()
{
    TSimpleShape* path = SelectedObject;
    if (!path)
        return;
    // From here on path is the copy when one is wanted, so the picked original keeps its place.
    if (FlipForm && FlipForm->NapraviKopiju())
        path = TShapeFactory::MakePathCopy(BasePlane()->ShapeCollection(), path);
    if (!path)
        return;
    Vec3f a = fFirstPoint, b = fSecondPoint;
    if (Tag() != 3) {
        Vec3f lo, hi;
        if (auto* shape = dynamic_cast<TShapePath*>(path))
            shape->getAbsoluteExtents(lo, hi);
        // The choice places the axis within the path's extents: for a vertical line and X from 100
        // to 300, items 0, 1 and 2 give x = 100, 200 and 300.
        const int choice = FlipForm ? FlipForm->ItemIndex() : 1;
        const Vec3f at = choice == 0 ? lo : choice == 2 ? hi : (lo + hi) * 0.5f;
        a = b = at;
        if (Tag() == 1)
            a.z = 1.4e-45f, b.z = 3.4e38f;  // a line along Z
        else
            a.x = 1.4e-45f, b.x = 3.4e38f;  // a line along X
    }
    Vec3f d{b.x - a.x, 0, b.z - a.z};
    const float len = std::hypot(d.x, d.z);
    // Two axis points equal in X and Z give no direction, and normalising would divide by zero.
    if (len == 0)
        return;
    d = d * (1 / len);
    // Through a point of the axis that is not a huge number.
    const Vec3f anchor = Tag() == 1 ? Vec3f{a.x, 0, 0} : Tag() == 2 ? Vec3f{0, 0, a.z} : a;
    // Compares each point with its own mirror image. If none moves by more than the tolerance, the
    // whole path lies on the axis and its frame is left as it is.
    bool offAxis = false;
    for (TShapePathPoint* p : path->Points())
        offAxis |= Length(Reflect(p->AbsoluteAffinePosition(), anchor, d) - p->AbsoluteAffinePosition()) > 1e-6f;
    if (offAxis) {
        // For a flat path, mirroring in the plane equals a half-turn about the axis. So the
        // position and direction are reflected and the up vector is reversed, which keeps the
        // frame a plain rotation without negative scale.
        path->SetAbsoluteAffinePosition(Reflect(path->AbsoluteAffinePosition(), anchor, d));
        path->SetAbsoluteAffineUp(path->AbsoluteAffineUp() * -1.0f);
        path->SetAbsoluteAffineDirection(ReflectDirection(path->AbsoluteAffineDirection(), d));
        for (TShapePathPoint* p : path->Points())
            p->Change();
        path->UpdatePaths();
    }
    SelectedObject = nullptr;
    BasePlane()->HideAllPointers();
    if (FlipForm)
        FlipForm->SetMessage("Odaberi putanju");
}

// ---------------------------------------------------------------- extend

void TMouseActionExtend::Deactivate()
{
    SelectedObject = nullptr;
    selectepoint = nullptr;
    segmentToExtend = extendTo = nullptr;
    TCMAction::Deactivate();
}

// Works on X and Z in the collection's local coordinates. The parameter t runs along the segment
// being extended, 0 at its start and 1 at its end, and is not clamped, so the result may lie
// beyond either end or between them.
bool TMouseActionExtend::Target(TDirectedSegment* target, Vec3f& point)
{
    TCShapeCollection& shapes = BasePlane()->ShapeCollection();
    const Vec3f p0 = shapes.AbsoluteToLocal(segmentToExtend->getPlacePosition());
    const Vec3f p1 = shapes.AbsoluteToLocal(segmentToExtend->getEndPosition());
    const float dx = p1.x - p0.x, dz = p1.z - p0.z;
    if (!target) {
        const Vec3f m = shapes.AbsoluteToLocal(MousePos);
        const float len2 = dx * dx + dz * dz;
        if (len2 == 0)
            return false;
        // Projects the mouse onto the segment's line: from (0, 0) to (100, 0) with the mouse at
        // (150, 30), t is 1.5 and the point is (150, 0).
        const float t = ((m.x - p0.x) * dx + (m.z - p0.z) * dz) / len2;
        point = shapes.LocalToAbsolute(Vec3f{p0.x + t * dx, p0.y, p0.z + t * dz});
        return true;
    }
    const Vec3f q0 = shapes.AbsoluteToLocal(target->getPlacePosition());
    const Vec3f q1 = shapes.AbsoluteToLocal(target->getEndPosition());
    const float ex = q1.x - q0.x, ez = q1.z - q0.z;
    const float den = dx * ez - dz * ex;
    Vec3f hit;
    // Parallel lines have no single crossing, so the midpoint between p1 and q0 is tried and must
    // still pass the test below.
    if (den == 0) {
        hit = (p1 + q0) * 0.5f;
    } else {
        const float t = ((q0.x - p0.x) * ez - (q0.z - p0.z) * ex) / den;
        hit = {p0.x + t * dx, p0.y, p0.z + t * dz};
    }
    const auto dist = [](const Vec3f& a, const Vec3f& b) { return std::hypot(a.x - b.x, a.z - b.z); };
    // A point on the target has distances to its ends that add up to the target's length. For a
    // target from (150, -50) to (150, 50), a hit at (150, 0) gives 50 + 50 - 100 = 0; from (150,
    // 20) to (150, 120) it gives 20 + 120 - 100 = 40 and is refused.
    if (std::fabs(dist(hit, q0) + dist(hit, q1) - dist(q0, q1)) > 0.1f)
        return false;
    point = shapes.LocalToAbsolute(hit);
    return true;
}

void TMouseActionExtend::MouseMove(TShiftState shift, int x, int y)
{
    GetMouse(x, y);
    if (segmentToExtend && BasePlane()) {
        auto* target = dynamic_cast<TDirectedSegment*>(Pick(!(shift & ssCtrl), false, false));
        Vec3f at;
        if (target == segmentToExtend)
            target = nullptr;
        // The preview falls back to the mouse's projection when the hovered segment is not
        // crossed.
        if ((Target(target, at) || Target(nullptr, at)) && BasePlane()->SnapPointer)
            BasePlane()->SnapPointer->Show(at);
    }
    Render();
}

void TMouseActionExtend::MouseUp(TToolMouseButton button, TShiftState shift, int x, int y)
{
    GetMouse(x, y);
    if (button != tbLeft || !Active() || !BasePlane())
        return Render();
    BasePlane()->LastMouseDownPos = MousePos;
    if (!segmentToExtend) {
        auto* point = dynamic_cast<TShapePathPoint*>(Pick(!(shift & ssCtrl), true, false));
        TSimpleShape* path = PathOf(point);
        // Only a free end can be extended: a closed path has none, and inner points are refused.
        // The picked end decides whether the first or last segment gives the line.
        if (path && !path->Closed() && path->PointCount() >= 2 &&
            (point == path->FirstPoint() || point == path->LastPoint())) {
            SelectedObject = path;
            selectepoint = point;
            segmentToExtend = point == path->FirstPoint() ? path->FirstSegment() : path->LastSegment();
            if (BasePlane()->SnapPointer)
                BasePlane()->SnapPointer->Show(PickPos);
        } else {
            BasePlane()->ShapeCollection().ClearMouseOver();
            BasePlane()->HideAllPointers();
        }
        return Render();
    }
    extendTo = dynamic_cast<TDirectedSegment*>(Pick(!(shift & ssCtrl), false, false));
    // A click on empty space leaves extendTo null, which Target treats as a projection of the
    // mouse. The selection is dropped afterwards whether or not the end moved, so the next click
    // picks a new end.
    if (extendTo != segmentToExtend)
        Execute();
    SelectedObject = nullptr;
    selectepoint = nullptr;
    segmentToExtend = extendTo = nullptr;
    BasePlane()->HideAllPointers();
    Render();
}

// Relies on MouseUp having set the path, its end point and the segment. When Target finds no point
// the path stays unchanged.
void TMouseActionExtend::DoExecute()
{
    Vec3f at;
    if (!Target(extendTo, at))
        return;
    SelectedObject->PointMoveTo(selectepoint, at);
    SelectedObject->UpdatePaths();
}

} // namespace kastro
