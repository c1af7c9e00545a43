/*
 * Holds sketch shapes in order, both as a list and as child objects, and splits, cuts and turns
 * them. Edits that restructure a shape share one course: NewPathLike makes an empty path placed as
 * the old shape, MovePoints hands the points over, UpdatePaths refreshes the result and the old
 * shape is deleted. FreeNotify then takes it off the list, so callers must drop their pointer to
 * it.
 */
#include "drafting/sketch/shapecollection.h"

#include "render/renderer.h"
#include "render/supportshapes.h"

#include <algorithm>

namespace kastro {

TCShapeCollection::TCShapeCollection(TFileWorker* aowner) : TrenderingObject(aowner)
{
    SetMyObjectName("TSHCOL");
    fRevision = 1;
}

TCShapeCollection::~TCShapeCollection()
{
    Clear();
}

void TCShapeCollection::AddShape(TSimpleShape* aShape)
{
    InsertShape(Count(), aShape);
}

void TCShapeCollection::InsertShape(int Index, TSimpleShape* aShape)
{
    // Out-of-range positions are pulled in: with 3 shapes, 9 appends and -1 goes to the front.
    Index = std::clamp(Index, 0, Count());
    fShapes.insert(fShapes.begin() + Index, aShape);
    aShape->AddNotification(this);
    AddChild(aShape);
}

void TCShapeCollection::Clear()
{
    while (!fShapes.empty()) {
        TSimpleShape* shape = fShapes.back();
        // The shape is off the list and its notice withdrawn before the delete, so FreeNotify does
        // not alter fShapes during this loop.
        fShapes.pop_back();
        shape->RemoveNotification(this);
        RemoveChild(shape);
        shape->SetParent(nullptr);
        if (shape->Owner() == this)
            shape->SetOwner(nullptr);
        delete shape;
    }
}

void TCShapeCollection::FreeNotify(TCFreeNotification* object)
{
    const auto it = std::find(fShapes.begin(), fShapes.end(), object);
    if (it != fShapes.end())
        fShapes.erase(it);
    TrenderingObject::FreeNotify(object);
}

void TCShapeCollection::GetPoints(std::vector<TShapePathPoint*>& Points, TFileWorker* excludeObject)
{
    // A hidden collection offers no points, so the snapper finds nothing in it.
    if (!Visible())
        return;
    for (TSimpleShape* shape : fShapes)
        if (shape != excludeObject)
            for (TShapePathPoint* p : shape->Points())
                if (p != excludeObject)
                    Points.push_back(p);
}

void TCShapeCollection::ClearMouseOver()
{
    for (TSimpleShape* shape : fShapes) {
        shape->SetIsMOuseOver(false);
        for (TShapePathPoint* p : shape->Points()) {
            p->SetIsMOuseOver(false);
            p->Segment().SetIsMOuseOver(false);
        }
    }
}

void TCShapeCollection::UnSelectAll()
{
    for (TSimpleShape* shape : fShapes)
        shape->UnSelectAll();
}

void TCShapeCollection::Update()
{
    for (TSimpleShape* shape : fShapes)
        shape->UpdatePaths();
}

void TCShapeCollection::SetCornerPointsVisible(bool aVisible)
{
    GripPointsVisible = aVisible;
}

TShapePath* TCShapeCollection::NewPathLike(TSimpleShape* source)
{
    auto* path = new TShapePath(this);
    // Points handed over with unchanged local coordinates stay where they were only if the new
    // path has the same position and orientation.
    path->Position().SetVektor(source->Position().Vektor());
    path->Up().SetAsVector(source->Up().AsVector());
    path->Direction().SetAsVector(source->Direction().AsVector());
    path->TransformationChanged();
    AddShape(path);
    return path;
}

void TCShapeCollection::MovePoints(TSimpleShape* source, int from, int to, TSimpleShape* target)
{
    // The range is copied first, because DetachPoint changes the list being walked. It is half
    // open: 0 to 3 moves points 0, 1 and 2.
    const std::vector<TShapePathPoint*> moving(source->Points().begin() + from, source->Points().begin() + to);
    for (TShapePathPoint* p : moving) {
        source->DetachPoint(p);
        target->AttachPoint(p);
    }
}

namespace {

// A new plain point copied from p, appended to target.
void AppendCopy(TShapePathPoint* p, TSimpleShape* target)
{
    auto* copy = new TShapePathPoint(target);
    copy->Kopiraj(*p);
    target->AttachPoint(copy);
}

int SegmentOwnerIndex(TSimpleShape* shape, TDirectedSegment* segment)
{
    for (int i = 0; i < shape->PointCount(); ++i)
        if (&shape->Points()[std::size_t(i)]->Segment() == segment)
            return i;
    return -1;
}

} // namespace

void TCShapeCollection::SplitShape(TSimpleShape* aShape, TShapePathPoint* splitPoint)
{
    if (aShape->Closed()) {
        CutClosed(aShape, splitPoint);
        return;
    }
    const int at = aShape->IndexOf(splitPoint);
    if (at <= 0 || at >= aShape->PointCount() - 1)
        return;
    splitPoint->SetisVirtual(false);
    TShapePath* a = NewPathLike(aShape);
    TShapePath* b = NewPathLike(aShape);
    MovePoints(aShape, 0, at + 1, a);
    // Both paths need the split point, and one object cannot serve both, so b starts with a copy.
    // Five points split at index 2 give 0, 1, 2 and a copy of 2, 3, 4.
    AppendCopy(splitPoint, b);
    MovePoints(aShape, 0, aShape->PointCount(), b);
    a->UpdatePaths();
    b->UpdatePaths();
    delete aShape;
}

void TCShapeCollection::SplitShapeWithTwoPoints(TSimpleShape* aShape, TShapePathPoint* p1, TShapePathPoint* p2)
{
    const int at = aShape->IndexOf(p1);
    if (at < 0 || aShape->IndexOf(p2) < 0)
        return;
    p1->SetisVirtual(false);
    TShapePath* a = NewPathLike(aShape);
    TShapePath* b = NewPathLike(aShape);
    // p1 ends the first path and the point after it starts the second, so the segment between them
    // is lost: five points with p1 at index 1 give 0, 1 and 2, 3, 4. The cut ignores where p2
    // lies, so callers pass the point right after p1.
    MovePoints(aShape, 0, at + 1, a);
    MovePoints(aShape, 0, aShape->PointCount(), b);
    p2->SetisVirtual(false);
    a->UpdatePaths();
    b->UpdatePaths();
    delete aShape;
}

void TCShapeCollection::CutOutSegment(TSimpleShape* aShape, TDirectedSegment* fsegment)
{
    if (aShape->Closed()) {
        CutClosed(aShape, fsegment);
        return;
    }
    const int at = SegmentOwnerIndex(aShape, fsegment);
    const int count = aShape->PointCount();
    // A segment is held by the point it ends at, so index 0 of an open shape has nothing to cut,
    // and -1 means a foreign segment. Of five points, index 1 drops the first point, 4 the last,
    // and 2 or 3 split the shape.
    if (at <= 0)
        return;
    if (at == 1 || at == count - 1) {
        // An end segment: the end point goes; a shape of one point goes too.
        TShapePathPoint* gone = at == 1 ? aShape->Points()[0] : aShape->Points()[std::size_t(at)];
        aShape->Points()[std::size_t(at == 1 ? 1 : at - 1)]->SetisVirtual(false);
        if (count <= 2) {
            delete aShape;
            return;
        }
        delete gone;
        aShape->UpdatePaths();
        return;
    }
    SplitShapeWithTwoPoints(aShape, aShape->Points()[std::size_t(at - 1)], aShape->Points()[std::size_t(at)]);
}

void TCShapeCollection::CutClosed(TSimpleShape* aShape, TDirectedSegment* fsegment)
{
    const int at = SegmentOwnerIndex(aShape, fsegment);
    if (dynamic_cast<TShapeCircle*>(aShape) || at < 0)
        return;
    TShapePathPoint* v = aShape->Points()[std::size_t(at)];
    v->SetisVirtual(false);
    aShape->GetPreviousPoint(v)->SetisVirtual(false);
    TShapePath* path = NewPathLike(aShape);
    // Starting at the segment's end point opens the ring exactly there: four points cut at index 2
    // become 2, 3, 0, 1, and the segment from 1 to 2 is gone.
    MovePoints(aShape, at, aShape->PointCount(), path);
    MovePoints(aShape, 0, aShape->PointCount(), path);
    path->UpdatePaths();
    delete aShape;
}

void TCShapeCollection::CutClosed(TSimpleShape* aShape, TShapePathPoint* p1)
{
    const int at = aShape->IndexOf(p1);
    if (dynamic_cast<TShapeCircle*>(aShape) || at < 0)
        return;
    p1->SetisVirtual(false);
    TShapePath* path = NewPathLike(aShape);
    MovePoints(aShape, at, aShape->PointCount(), path);
    MovePoints(aShape, 0, aShape->PointCount(), path);
    // The copy completes the round, so no segment is lost: four points opened at index 2 become 2,
    // 3, 0, 1 and a copy of 2.
    AppendCopy(p1, path);
    path->UpdatePaths();
    delete aShape;
}

void TCShapeCollection::RotateShape(TSimpleShape* ashape, const Vec3f& RotationPoint, float aAngle)
{
    // The axis below is the shape's own up, so for a shape facing down the sign flips to keep the
    // same turning sense seen from above.
    if (ashape->Up().Y() < 0)
        aAngle = -aAngle;
    const Vec3f axis = ashape->AbsoluteAffineUp();
    const Vec3f offset = ashape->AbsoluteAffinePosition() - RotationPoint;
    const Vec4f turned = RotatedAboutAxis({offset.x, offset.y, offset.z, 0}, axis, DegToRad(aAngle));
    // The offset from RotationPoint swings first, (10, 0, 0) by 180 degrees to (-10, 0, 0), then
    // the shape turns about itself. The shape is kept, not replaced.
    ashape->SetAbsoluteAffinePosition(RotationPoint + turned.xyz());
    ashape->Turn(aAngle);
    for (TShapePathPoint* p : ashape->Points())
        p->Change();
    ashape->UpdatePaths();
}

void TCShapeCollection::Render(TbaseRender* rci)
{
    if (!Visible() || !rci)
        return;
    TrenderingObject::Render(rci);
    if (!RenderChildren)
        return;
    for (std::size_t i = 0; i < Children().Count(); ++i)
        if (auto* child = dynamic_cast<TrenderingObject*>(getChild(i)))
            child->Render(rci);
}

void TCShapeCollection::WriteMyProperties(TcWriter& writer)
{
    TrenderingObject::WriteMyProperties(writer);
    writer.WritePropertyName("shcnt");
    writer.WriteInteger(std::int32_t(fShapes.size()));
    writer.WriteListBegin();
    for (TSimpleShape* shape : fShapes)
        shape->WriteMyObject(writer);
    writer.WriteListEnd();
}

void TCShapeCollection::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name != "shcnt") {
        TrenderingObject::ReadMyProperty(name, reader);
        return;
    }
    reader.ReadInteger();
    reader.ReadListBegin();
    while (!reader.EndOfList()) {
        const std::string className = reader.ReadObjectName();
        TSimpleShape* shape = NewSketchShape(className, this);
        if (!shape) {
            // An unknown class has its record skipped, so the shapes after it are still read.
            TShapeSquare scratch;
            SkipUnknownRecord(reader, className, scratch);
            continue;
        }
        AddShape(shape);
        shape->ReadMyObjectProperties(reader);
        shape->UpdatePaths();
    }
    reader.ReadListEnd();
}

} // namespace kastro
