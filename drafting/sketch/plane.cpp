/*
 * Turns mouse positions into snapped positions on a drawing plane, and owns the shapes, dimensions
 * and markers that live on it. LimitMouseMove first asks GetSnapPointCoord to try edges, axis
 * alignment, crossings and element grips, then applies the ortho lock. Positions come in and go
 * out in absolute coordinates, while distances are compared in the plane's local frame, with y as
 * its normal. The snap queries also show or hide markers, so calling them changes what is drawn.
 * Reading a stored plane fills the collections made by the constructor instead of replacing them.
 */
#include "drafting/sketch/plane.h"

#include "drafting/sketch/kotalist.h"
#include "render/boxobjects.h"
#include "render/renderer.h"

#include <cmath>

namespace kastro {

namespace {

constexpr float kNoDistance = 3.4e38f;
// Applies to crossings and element grips only; edges and axis snaps are left to the point
// snapper's own judgement. With the plane's 0.001 scale, 100 is 0.1 in the scene.
constexpr float kSnapLimit = 100;  // local millimetres

} // namespace

// ---------------------------------------------------------------- TSnapPointer

TSnapPointer::TSnapPointer(TPositonObject* aowner)
    : CirclePoint(new TCircleFlatObject(aowner)), PointLineObject(new TPointLineObject(CirclePoint))
{
    // The line object is built with the circle as its argument, so CirclePoint must stay declared
    // before PointLineObject.
    CirclePoint->SetRadius(5);
    CirclePoint->Color = {0.8f, 1.0f, 0.0f, 0.7f};
    PointLineObject->Color = CirclePoint->Color;
    CirclePoint->AddChild(PointLineObject);
    if (aowner)
        aowner->AddChild(CirclePoint);
    CirclePoint->Hide();
}

TSnapPointer::~TSnapPointer()
{
    // The circle frees its line child with it.
    if (TPositonObject* parent = CirclePoint->Parent())
        parent->RemoveChild(CirclePoint);
    delete CirclePoint;
}

void TSnapPointer::SetPoint(const Vec3f& value)
{
    PointLineObject->SetPoint(value);
}

void TSnapPointer::Show(const Vec3f& aposition)
{
    CirclePoint->SetAbsoluteAffinePosition(aposition);
    CirclePoint->SetVisible(true);
}

void TSnapPointer::Hide()
{
    CirclePoint->Hide();
}

// ---------------------------------------------------------------- TBasePlane

TBasePlane::TBasePlane(TFileWorker* aOwner) : TrenderingObject(aOwner)
{
    SetMyObjectName("TBP");
    fRevision = 1;
    SimpleCube = new TSimpleCube(this);
    AddChild(SimpleCube);
    SimpleCube->Hide();
    CirclePoint = new TCircleFlatObject(this);
    CirclePoint->SetRadius(5);
    CirclePoint->Color = {0.1137f, 0.549f, 0.7f, 0.8f};
    CirclePoint->SetPickable(false);
    AddChild(CirclePoint);
    CirclePoint->Hide();
    XZCrossPointer = new TXYZCrossObject(this);
    AddChild(XZCrossPointer);
    XZCrossPointer->Hide();
    Scale().SetAsVector({0.001f, 0.001f, 0.001f, 0});
    TransformationChanged();
    SnapPointer = std::make_unique<TSnapPointer>(this);
    fKotaList = new TKotaList(this);
    AddChild(fKotaList);
    FShapeCollection = new TCShapeCollection(this);
    AddChild(FShapeCollection);
    // The snapper and the crossing finder are both given the shape collection, so it has to exist
    // first.
    fPointSnap = std::make_unique<TPointSnap>(FShapeCollection);
    FShapeIntersector = new TShapeIntersector(this, FShapeCollection);
    AddChild(FShapeIntersector);
    SelectionSquare = new TSelectionSquare(this);
    AddChild(SelectionSquare);
    SelectionSquare->Hide();
}

TBasePlane::~TBasePlane()
{
    // The crossing finder lets go of its provisional points while the shapes live.
    RemoveChild(FShapeIntersector);
    delete FShapeIntersector;
    // Dimensions may be bound to the plane's shapes, so they go before them.
    fKotaList->Clear();
    RemoveChild(fKotaList);
    delete fKotaList;
    RemoveChild(FShapeCollection);
    delete FShapeCollection;
}

void TBasePlane::SetMoveType(TMoveTypeSet value)
{
    fMoveType = value;
    // Keeps the snapper's own switch equal to the bit, so the mode must be changed here and not in
    // fMoveType alone.
    fPointSnap->fActive = (value & mtSnapToPoint) != 0;
}

void TBasePlane::Clear()
{
    fKotaList->Clear();
    FShapeCollection->Clear();
}

void TBasePlane::UnSelectAll()
{
    fKotaList->UnSelectAll();
    FShapeCollection->UnSelectAll();
}

void TBasePlane::HideAllPointers()
{
    XZCrossPointer->Hide();
    CirclePoint->Hide();
    SnapPointer->Hide();
    SimpleCube->Hide();
    SelectionSquare->Hide();
}

Vec3f TBasePlane::AbsoluteToAbsolute(const Vec3f& value)
{
    Vec3f local = AbsoluteToLocal(value);
    local.y = 0;
    return LocalToAbsolute(local);
}

float TBasePlane::LocalDistance(const Vec3f& mouse, const Vec3f& candidate)
{
    // Only the mouse is dropped to y 0; a candidate off the plane keeps its height in the result.
    // Mouse (3, 7, 0) and candidate (0, 0, 4) give 5.
    Vec3f m = AbsoluteToLocal(mouse);
    m.y = 0;
    return Length(m - AbsoluteToLocal(candidate));
}

void TBasePlane::ShowElementBox(TPositonObject* grip, bool withUp)
{
    // A grip that is no element point, or lacks a selection box or a top owner, shows nothing; the
    // callers have hidden the cube beforehand.
    auto* point = dynamic_cast<TGLElementObjectPoint*>(grip);
    auto* box = point ? dynamic_cast<TselectionBox*>(point->Owner()) : nullptr;
    TbaseObject* element = point ? point->getTopOwner() : nullptr;
    if (!box || !element)
        return;
    const Aabb& aabb = box->Box();
    SimpleCube->SetAbsoluteAffinePosition(box->LocalToAbsolute((aabb.min + aabb.max) * 0.5f));
    SimpleCube->SetAbsoluteAffineDirection(element->AbsoluteAffineDirection());
    if (withUp)
        SimpleCube->SetAbsoluteAffineUp(element->AbsoluteAffineUp());
    // Together with the plane's 0.001 scale, 500 leaves half the box's extent: an edge of 2 gives
    // 1000 here and 1 in the scene.
    const Vec3f size = (aabb.max - aabb.min) * 500;
    SimpleCube->Scale().SetAsVector({size.x, size.y, size.z, 0});
    SimpleCube->TransformationChanged();
    SimpleCube->SetVisible(true);
}

TPositonObject* TBasePlane::GetClosestSelectablePoint(float, const Vec3f& mousepos, Vec3f& PointCoord, bool AllHits,
                                                      TFileWorker*)
{
    PointCoord = mousepos;
    if (!OnGetPositonObjectList)
        return nullptr;
    // The pick ray starts 50 from the mouse along the plane's normal and runs back against it. The
    // objects it returns may lie off the plane, so each is projected before it is measured.
    const Vec3f up = Normalized(AbsoluteAffineUp());
    std::vector<TPositonObject*> list;
    OnGetPositonObjectList(list, mousepos + up * 50, {-up.x, -up.y, -up.z, 0}, AllHits, true);
    TPositonObject* best = nullptr;
    float bestDistance = kNoDistance;
    for (TPositonObject* object : list) {
        const Vec3f projected = AbsoluteToAbsolute(object->AbsoluteAffinePosition());
        const float d = LocalDistance(mousepos, projected);
        if (d < bestDistance) {
            bestDistance = d;
            best = object;
            PointCoord = projected;
        }
    }
    return best;
}

bool TBasePlane::GetSnapPointCoord(float aScale, const Vec3f& mousepos, Vec3f& PointCoord, bool AllHits,
                                   TFileWorker* excludeObject, bool ExcludeEdge)
{
    XZCrossPointer->Hide();
    float best = kNoDistance;
    bool found = false;
    Vec3f at;
    // Axis alignment is tried only when no edge is found or edges are excluded. Later kinds must
    // beat the best distance so far: with an edge at 40, a crossing at 25 replaces it and a grip
    // at 30 then loses.
    if (!ExcludeEdge && fPointSnap->GetClosestEdge(mousepos, at, true, true, excludeObject)) {
        PointCoord = at;
        best = Length(AbsoluteToLocal(mousepos) - AbsoluteToLocal(at));
        found = true;
    } else {
        std::array<int, 3> axes{};
        if (fPointSnap->getAbsoluteSnapToPoint(mousepos, at, axes, excludeObject)) {
            PointCoord = at;
            best = Length(AbsoluteToLocal(mousepos) - AbsoluteToLocal(at));
            found = true;
            // The plane lies along its local x and z, so the y arm stays hidden.
            XZCrossPointer->SetVisibleAxis(axes[0] != 0, false, axes[2] != 0);
            XZCrossPointer->Show(at);
        } else
            PointCoord = mousepos;
    }
    if (FShapeIntersector->Active()) {
        const Vec3f crossing = FShapeIntersector->getClosestIntersctionPoint(mousepos);
        const float d = LocalDistance(mousepos, crossing);
        if (!FShapeIntersector->IntersectedPoints().empty() && d < kSnapLimit && d < best) {
            PointCoord = crossing;
            best = d;
            found = true;
            XZCrossPointer->Hide();
        }
    }
    SimpleCube->Hide();
    if (TPositonObject* grip = GetClosestSelectablePoint(aScale, mousepos, at, AllHits, excludeObject)) {
        const float d = LocalDistance(mousepos, at);
        if (d < kSnapLimit && d < best) {
            PointCoord = at;
            found = true;
            XZCrossPointer->Hide();
            ShowElementBox(grip, false);
        }
    }
    if (found) {
        CirclePoint->SetAbsoluteAffinePosition(PointCoord);
        CirclePoint->SetVisible(true);
    } else
        CirclePoint->Hide();
    return found;
}

TFileWorker* TBasePlane::GetSnapToObject(float aScale, const Vec3f& mousepos, Vec3f& PointCoord, bool AllHits,
                                         bool pts, bool midpoint, TFileWorker* excludeObject)
{
    PointCoord = mousepos;
    TFileWorker* found = fPointSnap->GetClosestEdge(mousepos, PointCoord, pts, midpoint, excludeObject);
    // Without an edge the huge distance lets the nearest grip win; unlike in GetSnapPointCoord,
    // kSnapLimit does not apply.
    const float best = found ? Length(AbsoluteToLocal(mousepos) - AbsoluteToLocal(PointCoord)) : kNoDistance;
    SimpleCube->Hide();
    if (midpoint || pts) {
        Vec3f at;
        if (TPositonObject* grip = GetClosestSelectablePoint(aScale, mousepos, at, AllHits, excludeObject))
            if (LocalDistance(mousepos, at) < best) {
                found = grip;
                PointCoord = at;
                ShowElementBox(grip, true);
            }
    }
    // With both flags off an edge is still returned, but no marker shows.
    if ((midpoint || pts) && found) {
        CirclePoint->SetAbsoluteAffinePosition(PointCoord);
        CirclePoint->SetVisible(true);
    } else
        CirclePoint->Hide();
    return found;
}

Vec3f TBasePlane::LimitMouseMove(float aScale, const Vec3f& CurrentMousePos, TFileWorker* excludeObject,
                                 bool ExcludeEdge)
{
    Vec3f position = CurrentMousePos;
    // A separate result, because GetSnapPointCoord goes on measuring from mousepos after it has
    // written PointCoord.
    Vec3f snapped;
    if ((fMoveType & mtSnapToPoint) && GetSnapPointCoord(aScale, position, snapped, true, excludeObject, ExcludeEdge))
        position = snapped;
    // Ortho comes after snapping, so it may pull the point off the snap to keep the move straight.
    // The larger local move since the mouse press wins, z on a tie: from (10, 0, 10) to (14, 0,
    // 30), x goes back to 10 and z stays 30.
    if ((fMoveType & mtOrtho) && excludeObject) {
        const Vec3f L = AbsoluteToLocal(LastMouseDownPos);
        Vec3f C = AbsoluteToLocal(position);
        if (std::fabs(L.z - C.z) >= std::fabs(L.x - C.x))
            C.x = L.x;
        else
            C.z = L.z;
        position = LocalToAbsolute(C);
    }
    return position;
}

void TBasePlane::Render(TbaseRender* rci)
{
    if (!rci)
        return;
    // With depth testing off, a child with a higher index is drawn over those before it.
    rci->GLStates.Disable(stDepthTest);
    rci->GLStates.Disable(stCullFace);
    if (!RenderChildren)
        return;
    for (std::size_t i = 0; i < Children().Count(); ++i)
        if (auto* child = dynamic_cast<TrenderingObject*>(getChild(i)))
            child->Render(rci);
}

void TBasePlane::WriteMyProperties(TcWriter& writer)
{
    TrenderingObject::WriteMyProperties(writer);
    writer.WritePropertyName("dir");
    writer.Write(&Direction().AsVector(), sizeof(Vec4f));
    writer.WritePropertyName("up");
    writer.Write(&Up().AsVector(), sizeof(Vec4f));
    // Shapes are stored before dimensions because reading drops a dimension whose first object is
    // not bound, so the shapes must be there already.
    writer.WritePropertyName("shpl");
    FShapeCollection->WriteMyObject(writer);
    writer.WritePropertyName("kotl");
    fKotaList->WriteMyObject(writer);
}

void TBasePlane::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name == "dir" || name == "up") {
        Vec4f v;
        reader.Read(&v, sizeof v);
        (name == "dir" ? Direction() : Up()).SetAsVector(v);
        TransformationChanged();
    } else if (name == "shpl")
        FShapeCollection->ReadMyObject(reader);
    else if (name == "kotl")
        fKotaList->ReadMyObject(reader);
    else
        TrenderingObject::ReadMyProperty(name, reader);
}

} // namespace kastro
