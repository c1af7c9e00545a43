// The dimension tools of a sketch plane: linear, radius and text dimensions, and angles.
#include "drafting/sketch/dimensions.h"
#include "drafting/sketch/kotalist.h"
#include "drafting/sketch/plane.h"
#include "drafting/tools/sketchtools.h"

namespace kastro {

namespace {

// The tool's tag picks the class that KotaList().AddKota is asked for by name; a tag outside 1 to
// 3 gives the general dimension.
const char* KotaClassOfTag(int tag)
{
    switch (tag) {
    case 1: return "TMeasureKota";
    case 2: return "TRadiusKota";
    case 3: return "TMarkKota";
    default: return "TOjectKota";
    }
}

// Accepts path points and segments. A null pick is refused too, since dynamic_cast passes null
// through.
bool Selectable(TFileWorker* object)
{
    return dynamic_cast<TShapePathPoint*>(object) || dynamic_cast<TDirectedSegment*>(object);
}

void ClearHighlight(TFileWorker* object)
{
    if (auto* o = dynamic_cast<TrenderingObject*>(object))
        o->SetIsMOuseOver(false);
}

} // namespace

// ---------------------------------------------------------------- dimensions

void TMouseActionAddKota::Deactivate()
{
    // MouseUp clears the pointer when a dimension is placed, so only one still being built or
    // moved is deleted here.
    delete OjectKota;  // an unfinished dimension goes
    OjectKota = nullptr;
    TCMAction::Deactivate();
}

void TMouseActionAddKota::MouseMove(TShiftState shift, int x, int y)
{
    GetMouse(x, y);
    // Until the dimension has all its objects, the mouse looks for the next one to pick and lights
    // it up. Ctrl turns allHits on here, the reverse of HighlightPath.
    if (!OjectKota || !OjectKota->GetisDefined()) {
        if (BasePlane()) {
            BasePlane()->ShapeCollection().ClearMouseOver();
            if (auto* hit = dynamic_cast<TrenderingObject*>(Pick(shift & ssCtrl, true, false)))
                hit->SetIsMOuseOver(true);
        }
    }
    // A defined dimension is moved through the list, which also gets the shift state; an
    // incomplete one just follows the mouse.
    if (OjectKota && BasePlane()) {
        if (OjectKota->GetisDefined())
            BasePlane()->KotaList().Move(OjectKota, MousePos, int(shift));
        else
            OjectKota->Move(MousePos);
    }
    Render();
}

void TMouseActionAddKota::MouseUp(TToolMouseButton button, TShiftState shift, int x, int y)
{
    GetMouse(x, y);
    if (button != tbLeft || !Active() || !BasePlane())
        return Render();
    BasePlane()->LastMouseDownPos = MousePos;
    // Once the dimension is defined, the next click only places it, whatever lies under the mouse.
    if (OjectKota && OjectKota->GetisDefined()) {
        OjectKota = nullptr;  // finished: it stays in the plane's list
        return;
    }
    TFileWorker* picked = Pick(shift & ssCtrl, true, false);
    auto* object = dynamic_cast<TPositonObject*>(picked);
    // A miss or an unsuitable object leaves a started dimension as it is, so the user can click
    // again.
    if (!Selectable(picked) || !object)
        return Render();
    if (!OjectKota) {
        // The first pick creates the dimension. With tag 3 the same object is also set at once, so
        // one click supplies both.
        OjectKota = BasePlane()->KotaList().AddKota(object, MousePos, 0, KotaClassOfTag(Tag()));
        if (OjectKota && Tag() == 3)
            OjectKota->SetObject(object, MousePos);
    } else {
        OjectKota->SetObject(object, MousePos);
        if (OjectKota->GetisDefined()) {
            ClearHighlight(picked);
            // Shift chains dimensions: the completed one stays in the list and a new one starts at
            // the object just picked. For a kind that takes two objects, clicking A,
            // Shift-clicking B and clicking C gives A-B and B-C.
            if (shift & ssShift)
                OjectKota = BasePlane()->KotaList().AddKota(object, MousePos, 0, KotaClassOfTag(Tag()));
        }
    }
    Render();
}

// ---------------------------------------------------------------- angles

void TMouseActionAddKotaKuta::ResetPicks()
{
    // The picks are borrowed pointers into the drawing, so they are dropped and not deleted.
    Obj1 = Obj2 = nullptr;
    kotiramSegment = false;
}

void TMouseActionAddKotaKuta::Deactivate()
{
    delete OjectKota;
    OjectKota = nullptr;
    ResetPicks();
    TCMAction::Deactivate();
}

void TMouseActionAddKotaKuta::MouseMove(TShiftState shift, int x, int y)
{
    GetMouse(x, y);
    if (BasePlane() && (!OjectKota || !OjectKota->GetisDefined())) {
        BasePlane()->ShapeCollection().ClearMouseOver();
        // Points can be picked only with Ctrl, and no longer once a segment has started the
        // measurement.
        TFileWorker* hit = Pick(!(shift & ssCtrl), (shift & ssCtrl) && !kotiramSegment, false);
        auto* segment = dynamic_cast<TDirectedSegment*>(hit);
        if (auto* o = dynamic_cast<TrenderingObject*>(hit))
            o->SetIsMOuseOver(true);
        // Measuring between segments: only one next to the first pick lights up.
        if (kotiramSegment && Obj1 && segment) {
            // Segments are compared through their parent points: they adjoin if both points lie on
            // one path and one directly follows the other. Otherwise the highlight set above is
            // taken back.
            auto* first = dynamic_cast<TDirectedSegment*>(Obj1);
            auto* a = first ? dynamic_cast<TShapePathPoint*>(first->Parent()) : nullptr;
            auto* b = dynamic_cast<TShapePathPoint*>(segment->Parent());
            TSimpleShape* path = PathOf(a);
            if (!path || path != PathOf(b) || (path->GetNextPoint(a) != b && path->GetPreviousPoint(a) != b))
                segment->SetIsMOuseOver(false);
        }
    }
    if (OjectKota) {
        if (OjectKota->GetisDefined() && BasePlane())
            BasePlane()->KotaList().Move(OjectKota, MousePos, int(shift));
        else
            OjectKota->Move(MousePos);
    }
    Render();
}

void TMouseActionAddKotaKuta::MouseUp(TToolMouseButton button, TShiftState shift, int x, int y)
{
    GetMouse(x, y);
    if (button != tbLeft || !Active() || !BasePlane())
        return Render();
    BasePlane()->LastMouseDownPos = MousePos;
    // Uses the same pick options as MouseMove, so the click finds what the hover found.
    TFileWorker* picked = Pick(!(shift & ssCtrl), (shift & ssCtrl) && !kotiramSegment, false);
    // A click on nothing ends the measurement. The dimension stays in the list and only the
    // pointer goes; kotiramSegment has to be read before ResetPicks clears it.
    if (!picked) {
        if (auto* kut = dynamic_cast<TKutKota*>(OjectKota); kut && !kotiramSegment)
            kut->ZavrsiKotu();
        OjectKota = nullptr;
        ResetPicks();
        return Render();
    }
    if (!Selectable(picked))
        return Render();
    auto* object = dynamic_cast<TPositonObject*>(picked);
    if (OjectKota) {
        OjectKota->SetObject(object, MousePos);
        ClearHighlight(picked);
        ResetPicks();
        return Render();
    }
    // The first pick is only remembered, and it decides the mode: a segment clicked without Ctrl
    // asks for a neighbouring segment next, anything else for single objects.
    if (!Obj1) {
        Obj1 = picked;
        kotiramSegment = !(shift & ssCtrl) && dynamic_cast<TDirectedSegment*>(picked);
        return Render();
    }
    Obj2 = picked;
    // In object mode the angle is created from the first pick and given the second; a third pick
    // reaches it through the OjectKota branch above.
    if (!kotiramSegment) {
        OjectKota = BasePlane()->KotaList().AddKota(dynamic_cast<TPositonObject*>(Obj1), MousePos, 0, "TKutKota");
        if (OjectKota)
            OjectKota->SetObject(object, MousePos);
        return Render();
    }
    // Two consecutive segments of one path: the vertex is their shared point.
    auto* s1 = dynamic_cast<TDirectedSegment*>(Obj1);
    auto* s2 = dynamic_cast<TDirectedSegment*>(Obj2);
    auto* e1 = s1 ? dynamic_cast<TShapePathPoint*>(s1->Parent()) : nullptr;
    auto* e2 = s2 ? dynamic_cast<TShapePathPoint*>(s2->Parent()) : nullptr;
    TSimpleShape* path = PathOf(e1);
    // A second segment that does not fit is dropped while Obj1 stays, so another can be tried.
    if (!path || path != PathOf(e2)) {
        Obj2 = nullptr;
        return Render();
    }
    // A segment's parent is the point it ends at. For points P0, P1, P2 the segments have the
    // parents P1 and P2, so the vertex is P1 and the arms are P0 and P2. Clicking them in reverse
    // order finds the same vertex through the second test.
    TShapePathPoint *vertex = nullptr, *arm1 = nullptr, *arm2 = nullptr;
    if (path->GetNextPoint(e1) == e2)
        vertex = e1, arm1 = path->GetPreviousPoint(e1), arm2 = e2;
    else if (path->GetNextPoint(e2) == e1)
        vertex = e2, arm1 = path->GetPreviousPoint(e2), arm2 = e1;
    if (!vertex || !arm1 || !arm2) {
        Obj2 = nullptr;
        return Render();
    }
    // The vertex goes in first, then the arms, each at its own position and not at the mouse.
    OjectKota = BasePlane()->KotaList().AddKota(vertex, vertex->AbsoluteAffinePosition(), 0, "TKutKota");
    if (OjectKota) {
        OjectKota->SetObject(arm1, arm1->AbsoluteAffinePosition());
        OjectKota->SetObject(arm2, arm2->AbsoluteAffinePosition());
    }
    ClearHighlight(Obj2);
    Render();
}

} // namespace kastro
