// The sketch tools that draw and edit paths: delete, line, rectangle and circle,
// copy, offset, rotate, trim, split, join and zoom to a rectangle.
#include "drafting/sketch/plane.h"
#include "drafting/tools/sketchtools.h"
#include "foundation/userinput.h"
#include "scene/messagemanager.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace kastro {

namespace {

// Ends closer than this on the plane (millimetres) meet.
constexpr float kJoinDistance = 0.1f;

bool Left(TToolMouseButton b)
{
    return b == tbLeft;
}

// A click stores the mouse position as the plane's last click.
void RememberClick(TBasePlane* plane, const Vec3f& pos)
{
    if (plane)
        plane->LastMouseDownPos = pos;
}

// The selection rectangle: shown at the first click, its corner follows the mouse.
void StartBox(TBasePlane* plane, const Vec3f& at)
{
    if (plane && plane->SelectionSquare)
        plane->SelectionSquare->ShowAbsolute(at);
}

// Does nothing while the rectangle is hidden, so a mouse move cannot shape it before StartBox has
// shown it.
void DragBox(TBasePlane* plane, const Vec3f& at)
{
    if (plane && plane->SelectionSquare && plane->SelectionSquare->Visible())
        plane->SelectionSquare->SetCornerAbsoluteAffine(at);
}

} // namespace

// ---------------------------------------------------------------- delete

void TMouseActionDeleteShape::MouseMove(TShiftState shift, int x, int y)
{
    GetMouse(x, y);
    // While the rectangle is open the hover highlight rests, because the next click acts on the
    // rectangle and not on a path.
    if (fBoxStarted)
        DragBox(BasePlane(), MousePos);
    else
        HighlightPath(shift, false, false);
    Render();
}

void TMouseActionDeleteShape::MouseUp(TToolMouseButton button, TShiftState shift, int x, int y)
{
    GetMouse(x, y);
    if (!Left(button) || !Active() || !BasePlane())
        return Render();
    RememberClick(BasePlane(), MousePos);
    // The open rectangle is tested first, so its closing click does not also delete a path under
    // the mouse. With no rectangle open, a hit deletes its path and a miss opens the rectangle.
    // PathOf gives null for a path that may not be deleted, and deleting null does nothing.
    if (fBoxStarted) {
        Execute();
        fBoxStarted = false;
    } else if (TFileWorker* picked = Pick(!(shift & ssCtrl), false, false)) {
        delete PathOf(picked);
    } else {
        StartBox(BasePlane(), MousePos);
        fBoxStarted = true;
    }
    Render();
}

// Removes the open paths that have at least one end in the rectangle. Closed paths, and paths that
// merely cross it, stay.
void TMouseActionDeleteShape::DoExecute()
{
    // The paths are collected before the first delete, because the end points die with their
    // paths. The set keeps a path with both ends inside from being deleted twice.
    std::set<TSimpleShape*> paths;
    for (TShapePathPoint* p : EndPointsInRectangle())
        paths.insert(PathOf(p));
    for (TSimpleShape* path : paths)
        delete path;
    BasePlane()->HideAllPointers();
}

// ---------------------------------------------------------------- line

void TMouseActionAddLine::Deactivate()
{
    // A set ShapePathPoint means that the second end still follows the mouse, so the whole line is
    // dropped. After the second click both pointers are null and the finished line is left alone.
    if (ShapePathPoint)
        delete ShapePath;
    ShapePath = nullptr;
    ShapePathPoint = nullptr;
    TCMAction::Deactivate();
}

void TMouseActionAddLine::MouseMove(TShiftState, int x, int y)
{
    GetMouse(x, y);
    if (ShapePathPoint && BasePlane())
        ShapePath->PointMoveTo(ShapePathPoint, BasePlane()->LimitMouseMove(fSceneScale, MousePos, ShapePathPoint, false));
    Render();
}

void TMouseActionAddLine::MouseUp(TToolMouseButton button, TShiftState, int x, int y)
{
    GetMouse(x, y);
    if (!Left(button) || !Active() || !BasePlane())
        return Render();
    RememberClick(BasePlane(), MousePos);
    // The second click only lets go of the line: its end stays where the last MouseMove put it.
    if (ShapePathPoint) {
        ShapePathPoint = nullptr;  // the line stays
        ShapePath = nullptr;
    } else {
        const Vec3f at = BasePlane()->LimitMouseMove(fSceneScale, MousePos, nullptr, false);
        // Both ends start at the same place; from then on MouseMove drags the last point. If no
        // line was made, ShapePathPoint stays null and the next click starts over.
        ShapePath = TShapeFactory::AddLine(BasePlane()->ShapeCollection(), at, at);
        ShapePathPoint = ShapePath ? ShapePath->LastPoint() : nullptr;
    }
    Render();
}

// ---------------------------------------------------------------- rectangle and circle

void TMouseActionAddCircle_Square::Deactivate()
{
    // NewShape is set only between the placing click and the finishing click, so a finished shape
    // is not touched.
    delete NewShape;
    NewShape = nullptr;
    TCMAction::Deactivate();
}

// Tag 6 draws a circle, other tags a rectangle. The size of 1 is provisional until MouseMove sets
// the real one.
void TMouseActionAddCircle_Square::DoExecute()
{
    TCShapeCollection& shapes = BasePlane()->ShapeCollection();
    if (Tag() == 6)
        NewShape = TShapeFactory::AddCircle(shapes, MousePos, 1);
    else
        NewShape = TShapeFactory::AddSquare(shapes, MousePos, 1, 1);
}

void TMouseActionAddCircle_Square::MouseMove(TShiftState shift, int x, int y)
{
    GetMouse(x, y);
    if (NewShape && BasePlane()) {
        // The mouse is brought into the collection's coordinates, in which PlacePoint was stored,
        // so the two can be subtracted.
        const Vec3f M = BasePlane()->ShapeCollection().AbsoluteToLocal(
            BasePlane()->LimitMouseMove(fSceneScale, MousePos, nullptr, false));
        const Vec3f& P = PlacePoint;
        const Vec3f mid = (P + M) * 0.5f;
        if (auto* square = dynamic_cast<TShapeSquare*>(NewShape)) {
            // With P at 0,0 and M at x = 4, z = 2 the rectangle is 4 wide and 2 high around 2,1,
            // so P and M are opposite corners. With Ctrl, P is the centre and the size doubles to
            // 8 by 4.
            const float w = std::fabs(P.x - M.x), h = std::fabs(P.z - M.z);
            if (shift & ssCtrl)
                square->Initialize(P, 2 * h, 2 * w);
            else
                square->Initialize(mid, h, w);
        } else if (auto* circle = dynamic_cast<TShapeCircle*>(NewShape)) {
            // Ctrl works the other way round for circles. With P at 0,0 and M at 6,8 the radius is
            // 10 around P; with Ctrl it is 5 around 3,4, so P and M are the ends of a diameter.
            const float r = Length(P - M);
            if (shift & ssCtrl)
                circle->Initialize(mid, r / 2);
            else
                circle->Initialize(P, r);
        }
    }
    Render();
}

void TMouseActionAddCircle_Square::MouseUp(TToolMouseButton button, TShiftState, int x, int y)
{
    GetMouse(x, y);
    if (!Left(button) || !Active() || !BasePlane())
        return Render();
    RememberClick(BasePlane(), MousePos);
    // The first click fixes PlacePoint, which has to be stored before the shape is made because
    // MouseMove measures from it.
    if (!NewShape) {
        PlacePoint = BasePlane()->ShapeCollection().AbsoluteToLocal(
            BasePlane()->LimitMouseMove(fSceneScale, MousePos, nullptr, false));
        Execute();
        return Render();
    }
    TSimpleShape* shape = NewShape;
    // Cleared before the dialog opens, so that a MouseMove or Deactivate arriving meanwhile leaves
    // the shape alone.
    NewShape = nullptr;  // the next click starts a new shape
    const Vec3f pos = shape->Position().Vektor();
    if (auto* square = dynamic_cast<TShapeSquare*>(shape)) {
        // The dialog's Y is the plane's z; the height pos.y is carried over unchanged. Cancelling
        // the dialog deletes the shape.
        std::vector<float> v{pos.x, pos.z, square->H(), square->W()};
        if (DesktopInputValues("", {"X", "Y", "H", "W"}, nullptr, v))
            square->Initialize({v[0], pos.y, v[1]}, v[2], v[3]);
        else
            delete shape;
    } else if (auto* circle = dynamic_cast<TShapeCircle*>(shape)) {
        std::vector<float> v{pos.x, pos.z, circle->Radius()};
        if (DesktopInputValues("", {"X", "Y", "R"}, nullptr, v))
            circle->Initialize({v[0], pos.y, v[1]}, v[2]);
        else
            delete shape;
    }
    Render();
}

// ---------------------------------------------------------------- copy

void TMouseActionCopyShape::Deactivate()
{
    // Only the copy still following the mouse is deleted. Source belongs to the drawing and is
    // merely forgotten.
    delete NewShape;
    NewShape = nullptr;
    Source = nullptr;
    TCMAction::Deactivate();
}

void TMouseActionCopyShape::DoExecute()
{
    if (Source)
        NewShape = TShapeFactory::MakePathCopy(BasePlane()->ShapeCollection(), Source);
}

void TMouseActionCopyShape::MouseMove(TShiftState shift, int x, int y)
{
    GetMouse(x, y);
    // SelectedPoint is the offset from the grabbed spot to the path's position. A path at x = 10
    // grabbed at x = 12 has the offset -2, so with the mouse at 20 the copy sits at 18 and stays
    // under the cursor where it was grabbed.
    if (NewShape && BasePlane())
        NewShape->SetAbsoluteAffinePosition(BasePlane()->LimitMouseMove(fSceneScale, MousePos, NewShape, false) +
                                            SelectedPoint);
    else
        HighlightPath(shift, true, true);
    Render();
}

void TMouseActionCopyShape::MouseUp(TToolMouseButton button, TShiftState shift, int x, int y)
{
    GetMouse(x, y);
    if (!Left(button) || !Active() || !BasePlane())
        return Render();
    RememberClick(BasePlane(), MousePos);
    if (NewShape) {
        // Copies are chained: each new one is made from the one just placed, with the same grab
        // offset.
        Source = NewShape;  // this copy stays; the next follows the mouse
        NewShape = nullptr;
        Execute();
    } else {
        // Points and midpoints are offered only if the plane snaps to points. The snapped position
        // then replaces the mouse position before the offset is taken, so the copy hangs exactly
        // on that point.
        const bool snap = BasePlane()->MoveType() & mtSnapToPoint;
        if (TSimpleShape* path = PathOf(Pick(!(shift & ssCtrl), snap, snap))) {
            if (snap)
                MousePos = PickPos;
            Source = path;
            SelectedPoint = path->AbsoluteAffinePosition() - MousePos;
            Execute();
        }
    }
    Render();
}

// ---------------------------------------------------------------- offset

void TShapeOffsetAction::Deactivate()
{
    // A path picked before the tool ended is no longer the user's choice, and may
    // be freed before the tool is armed again.
    fSelectedObject = nullptr;
    TCMAction::Deactivate();
}

void TShapeOffsetAction::MouseMove(TShiftState shift, int x, int y)
{
    GetMouse(x, y);
    // After the pick the pointer marks the spot that the next click will hand to the offset.
    // Before it, only tag 1 lights up whole paths.
    if (fSelectedObject && BasePlane() && BasePlane()->SnapPointer)
        BasePlane()->SnapPointer->Show(MousePos);
    else if (Tag() == 1)
        HighlightPath(shift, false, false);
    Render();
}

void TShapeOffsetAction::MouseUp(TToolMouseButton button, TShiftState shift, int x, int y)
{
    GetMouse(x, y);
    if (!Left(button) || !Active() || !BasePlane())
        return Render();
    RememberClick(BasePlane(), MousePos);
    if (!fSelectedObject) {
        // The hit object itself is kept, not its path, because tag 0 needs the single segment.
        // PathOf serves here only as a test that the object lies on an editable path.
        fSelectedObject = Pick(!(shift & ssCtrl), false, false);
        if (fSelectedObject && !PathOf(fSelectedObject))
            fSelectedObject = nullptr;
        if (fSelectedObject && BasePlane()->SnapPointer)
            BasePlane()->SnapPointer->Show(PickPos);
    } else {
        // The second click gives the point that is passed to Offset with the entered distance.
        // Whether the dialog is confirmed or cancelled, the selection ends.
        Point = MousePos;
        if (DesktopInputValue("", "Offset", Disttance))
            Execute();
        fSelectedObject = nullptr;
        BasePlane()->HideAllPointers();
    }
    Render();
}

void TShapeOffsetAction::DoExecute()
{
    TCShapeCollection& shapes = BasePlane()->ShapeCollection();
    // Tag 0 makes a path of the picked segment alone, other tags copy the whole path. The offset
    // is applied to the copy, so the copied path keeps its shape.
    TSimpleShape* path = Tag() == 0 ? TShapeFactory::SegmentToPath(shapes, fSelectedObject)
                                    : TShapeFactory::MakePathCopy(shapes, PathOf(fSelectedObject));
    if (path)
        TShapeFactory::Offset(shapes, path, Point, Disttance);
}

// ---------------------------------------------------------------- rotate

void TMouseActionRotateAroundPoint::Activate(IToolActivator* aActivatorObject)
{
    // A repeat count of 0, left over from an earlier answer, would make no copies, so each
    // activation starts with at least one.
    if (Ponovi == 0)
        Ponovi = 1;
    SelectedObject = nullptr;
    TCMAction::Activate(aActivatorObject);
}

void TMouseActionRotateAroundPoint::MouseMove(TShiftState shift, int x, int y)
{
    GetMouse(x, y);
    HighlightPath(shift, true, true);
    Render();
}

void TMouseActionRotateAroundPoint::MouseUp(TToolMouseButton button, TShiftState shift, int x, int y)
{
    GetMouse(x, y);
    if (!Left(button) || !Active() || !BasePlane())
        return Render();
    RememberClick(BasePlane(), MousePos);
    SelectedObject = PathOf(Pick(!(shift & ssCtrl), true, true));
    if (!SelectedObject)
        return Render();
    // The centre of rotation is the snapped position of this very pick; it is saved at once
    // because each Pick overwrites PickPos.
    RotationPoint = PickPos;
    bool answered = false;
    if (Tag() == 2) {
        std::vector<float> v{KutRotacije, float(Ponovi)};
        answered = DesktopInputValues("Upiši kut rotacije i broj ponavljanja", {"Kut", "Ponovi"}, nullptr, v);
        if (answered) {
            KutRotacije = v[0];
            // The count comes back as a float: the sign is dropped and the rest rounded, so -2.6
            // becomes 3.
            Ponovi = int(std::lround(std::fabs(v[1])));
        }
    } else {
        answered = DesktopInputValue("Upiši kut rotacije", "Kut", KutRotacije);
    }
    if (answered)
        Execute();
    // The tool ends after one picked path, even if the dialog was cancelled. DoExecute needs
    // SelectedObject, so it is cleared only after Execute. A click that hits no path keeps the
    // tool active.
    SelectedObject = nullptr;
    Deactivate();
    Render();
}

void TMouseActionRotateAroundPoint::DoExecute()
{
    TCShapeCollection& shapes = BasePlane()->ShapeCollection();
    if (Tag() != 2) {
        shapes.RotateShape(SelectedObject, RotationPoint, KutRotacije);
        return;
    }
    // Each copy is made from the previous one and turned by the same angle, so the angles add up:
    // 30 with 3 repeats gives copies at 30, 60 and 90, and the original stays. A failed copy ends
    // the loop. Other tags turn the path itself.
    TSimpleShape* last = SelectedObject;
    for (int i = 0; i < Ponovi && last; ++i) {
        last = TShapeFactory::MakePathCopy(shapes, last);
        if (last)
            shapes.RotateShape(last, RotationPoint, KutRotacije);
    }
}

// ---------------------------------------------------------------- trim and split

void TMouseActionTrim::Activate(IToolActivator* aActivatorObject)
{
    TCMAction::Activate(aActivatorObject);
    // The plane's intersector is on just while this tool is active; Deactivate has to switch it
    // off again.
    if (BasePlane())
        BasePlane()->ShapeIntersector().SetActive(true);
}

void TMouseActionTrim::Deactivate()
{
    if (BasePlane())
        BasePlane()->ShapeIntersector().SetActive(false);
    TCMAction::Deactivate();
}

void TMouseActionTrim::MouseMove(TShiftState shift, int x, int y)
{
    GetMouse(x, y);
    HighlightPath(shift, false, false);
    Render();
}

void TMouseActionTrim::MouseUp(TToolMouseButton button, TShiftState shift, int x, int y)
{
    GetMouse(x, y);
    if (!Left(button) || !Active() || !BasePlane())
        return Render();
    RememberClick(BasePlane(), MousePos);
    // Only a hit on a segment cuts, and circles are left out.
    auto* segment = dynamic_cast<TDirectedSegment*>(Pick(!(shift & ssCtrl), false, false));
    TSimpleShape* path = PathOf(segment);
    // The collection may free the path; nothing of it is used afterwards.
    if (path && !dynamic_cast<TShapeCircle*>(path))
        BasePlane()->ShapeCollection().CutOutSegment(path, segment);
    Render();
}

void TMouseActionSplit::MouseMove(TShiftState shift, int x, int y)
{
    GetMouse(x, y);
    HighlightPath(shift, true, false);
    Render();
}

void TMouseActionSplit::MouseUp(TToolMouseButton button, TShiftState shift, int x, int y)
{
    GetMouse(x, y);
    if (!Left(button) || !Active() || !BasePlane())
        return Render();
    RememberClick(BasePlane(), MousePos);
    auto* point = dynamic_cast<TShapePathPoint*>(Pick(!(shift & ssCtrl), true, false));
    TSimpleShape* path = PathOf(point);
    // An open path can be split only at an inner point: with A, B, C that is B, as nothing lies
    // beyond A or C. A closed path can be split at any of its points.
    if (path && path->PointCount() >= 2 &&
        (path->Closed() || (point != path->FirstPoint() && point != path->LastPoint())))
        BasePlane()->ShapeCollection().SplitShape(path, point);
    Render();
}

// ---------------------------------------------------------------- join

void TMouseActionJoin::MouseMove(TShiftState, int x, int y)
{
    GetMouse(x, y);
    if (fBoxStarted)
        DragBox(BasePlane(), MousePos);
    Render();
}

void TMouseActionJoin::MouseUp(TToolMouseButton button, TShiftState, int x, int y)
{
    GetMouse(x, y);
    if (!Left(button) || !Active() || !BasePlane())
        return Render();
    RememberClick(BasePlane(), MousePos);
    if (fBoxStarted) {
        // Execute reads the extent of the rectangle, so it runs before the pointers are hidden.
        Execute();
        fBoxStarted = false;
        BasePlane()->HideAllPointers();
    } else {
        StartBox(BasePlane(), MousePos);
        fBoxStarted = true;
    }
    Render();
}

// Joins the path ends in the rectangle pair by pair. Each round takes the first two ends that meet
// and removes both from the list, so the loop finishes when no pair is left. Ends with no partner
// close enough stay as they are.
void TMouseActionJoin::DoExecute()
{
    std::vector<TShapePathPoint*> ends = EndPointsInRectangle();
    for (;;) {
        size_t ia = 0, ib = 0;
        bool found = false;
        for (size_t i = 0; i < ends.size() && !found; ++i)
            for (size_t j = i + 1; j < ends.size() && !found; ++j)
                if (Length(BasePlane()->AbsoluteToLocal(ends[i]->AbsoluteAffinePosition()) -
                           BasePlane()->AbsoluteToLocal(ends[j]->AbsoluteAffinePosition())) < kJoinDistance) {
                    ia = i, ib = j;
                    found = true;
                }
        if (!found)
            return;
        TShapePathPoint* a = ends[ia];
        TShapePathPoint* b = ends[ib];
        // ib is the larger index, so erasing it first leaves ia valid. With 1 and 3, erasing 1
        // first would move the other end to 2.
        ends.erase(ends.begin() + std::ptrdiff_t(ib));
        ends.erase(ends.begin() + std::ptrdiff_t(ia));
        // The paths are looked up anew in each round, because an earlier join can have changed
        // which path an end belongs to.
        TSimpleShape* first = PathOf(a);
        TSimpleShape* second = PathOf(b);
        if (!first || !second)
            continue;
        if (first == second) {
            // The path's two ends meet: the duplicate goes and the path closes. A path
            // of two points would close on one point, drawn and picked nowhere.
            if (first->PointCount() < 3)
                continue;
            // The last point goes and the first remains as the meeting point. It is detached
            // before it is deleted, so the path no longer refers to it.
            TShapePathPoint* duplicate = first->LastPoint() == a ? a : b;
            first->DetachPoint(duplicate);
            delete duplicate;
            first->SetClosed(true);
            first->UpdatePaths();
            continue;
        }
        // The first path has to end at a and the second to begin at b, so that the meeting ends
        // lie next to each other. With p-a and q-b, the second is reversed to b-q and the result
        // runs p, a, b, q.
        if (first->FirstPoint() == a)
            first->Reorder();
        if (second->LastPoint() == b)
            second->Reorder();
        first->JoinShape(second);
        first->UpdatePaths();
    }
}

// ---------------------------------------------------------------- zoom to a rectangle

void TMouseActionZoomToQuad::MouseMove(TShiftState, int x, int y)
{
    GetMouse(x, y);
    if (fBoxStarted)
        DragBox(BasePlane(), MousePos);
    Render();
}

void TMouseActionZoomToQuad::MouseUp(TToolMouseButton button, TShiftState, int x, int y)
{
    GetMouse(x, y);
    if (!Left(button) || !Active() || !BasePlane())
        return Render();
    // Raised along the plane's up vector so the rectangle lies over the drawing.
    MousePos = MousePos + BasePlane()->AbsoluteAffineUp() * 4.0f;
    if (!fBoxStarted) {
        StartBox(BasePlane(), MousePos);
        fBoxStarted = true;
        return Render();
    }
    fBoxStarted = false;
    // Extent and position are read while the rectangle is still shown, because Deactivate hides
    // the pointers. The message carries both to the receivers, and the tool then switches itself
    // off, so one activation gives one zoom.
    BasePlane()->SelectionSquare->GetExtent(aMin, aMax);
    TSceneMessage message(TSceneMessageKind::ZoomQuad);
    message.ZoomQuad = TZoomQuadRecord::CreateZoom(aMin, aMax, BasePlane()->SelectionSquare->AbsoluteAffinePosition());
    GetMessageManager().Send(List(), message);
    Deactivate();
    Render();
}

} // namespace kastro
