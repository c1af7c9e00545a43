/*
 * Keeps an ordered list of points that are also children of the shape, and stores, copies, joins
 * and reverses that list. HookPoint routes a point's moves to the shape's virtual PointMoveTo and
 * PointMoveDelta, and DetachPoint undoes this. A listed point freed from outside arrives at
 * FreeNotify, which drops it and frees the shape along with its last point; fClearing suspends
 * that while Clear runs. Geometry belongs to the derived classes: after changing the list,
 * Kopiraj, JoinShape and Reorder call UpdatePaths.
 */
#include "drafting/sketch/sketchshapes.h"

#include <algorithm>
#include <cmath>

namespace kastro {

namespace {

constexpr Vec4f kPlainDirection{0, 0, 1, 0};
constexpr Vec4f kPlainUp{0, 1, 0, 0};

bool Same(const Vec4f& a, const Vec4f& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// A stored frame axis as a unit vector; false for one that is not finite or has no length.
bool UnitAxis(Vec4f& v)
{
    // An infinite or NaN component makes the length non-finite too, so testing the length covers
    // both. w takes no part and comes out as 0.
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (!std::isfinite(length) || length < 1e-6f)
        return false;
    v = {v.x / length, v.y / length, v.z / length, 0};
    return true;
}

} // namespace

TSimpleShape::TSimpleShape(TFileWorker* aowner) : TCShape(aowner)
{
    fRevision = 1;
}

TSimpleShape::~TSimpleShape()
{
    TSimpleShape::Clear();
}

void TSimpleShape::Clear()
{
    // Every point child goes, the listed ones and a provisional point that a circle
    // keeps unlisted; none may report back while the shape is clearing.
    fClearing = true;
    // Backwards, because removing child i shifts the ones after it.
    for (std::size_t i = Children().Count(); i-- > 0;) {
        auto* point = dynamic_cast<TShapePathPoint*>(Children().getChild(i));
        if (!point)
            continue;
        // Read before the owner is nulled below. A point owned by another object is only unlinked;
        // an owned one is deleted with no owner left to notify.
        const bool owned = point->Owner() == this;
        RemoveChild(i);
        point->SetParent(nullptr);
        point->SetOwner(nullptr);
        if (owned)
            delete point;
    }
    Fpointlist.clear();
    fClearing = false;
}

int TSimpleShape::IndexOf(const TShapePathPoint* p) const
{
    const auto it = std::find(Fpointlist.begin(), Fpointlist.end(), p);
    return it == Fpointlist.end() ? -1 : int(it - Fpointlist.begin());
}

TShapePathPoint* TSimpleShape::GetNextPoint(TShapePathPoint* apoint) const
{
    const int i = IndexOf(apoint);
    if (i < 0)
        return apoint;
    if (i + 1 < PointCount())
        return Fpointlist[std::size_t(i + 1)];
    // At the end of an open path the answer is the point itself; the loop in FindInsertPosition
    // takes that as its stop.
    return fClosed ? Fpointlist.front() : apoint;
}

TShapePathPoint* TSimpleShape::GetPreviousPoint(TShapePathPoint* apoint) const
{
    const int i = IndexOf(apoint);
    if (i < 0)
        return apoint;
    if (i > 0)
        return Fpointlist[std::size_t(i - 1)];
    return fClosed ? Fpointlist.back() : apoint;
}

TShapePathPoint* TSimpleShape::FindInsertPosition(TShapePathPoint* NewPoint, TShapePathPoint* Point)
{
    // A: the real point the segment ending at Point starts from.
    TShapePathPoint* a = GetPreviousPoint(Point);
    // The guard ends the walk after PointCount() steps, as an open path whose first point is
    // provisional would return that point forever.
    for (int guard = PointCount(); a->isVirtual() && a != Point && guard > 0; --guard)
        a = GetPreviousPoint(a);
    const Vec3f origin = a->Position().Vektor();
    const float newDistance = Length(NewPoint->Position().Vektor() - origin);
    TShapePathPoint* best = Point;
    float bestDistance = 3.4e38f;
    // Picks the nearest point that is at least as far from a as the new one. With a provisional
    // point at 30 and Point at 100, a new point at 20 yields the one at 30, and a new point at 50
    // yields Point. If none is far enough, Point stands.
    for (TShapePathPoint* p = GetNextPoint(a);; p = GetNextPoint(p)) {
        const float d = Length(p->Position().Vektor() - origin);
        if (d >= newDistance && d < bestDistance) {
            best = p;
            bestDistance = d;
        }
        if (p == Point || p == GetNextPoint(p))
            break;
    }
    return best;
}

void TSimpleShape::AddPointPositions(TAffineVectorList& List, TFileWorker* ExceptPoint)
{
    for (TShapePathPoint* p : Fpointlist)
        if (p != ExceptPoint)
            List.push_back(p->AbsoluteAffinePosition());
}

void TSimpleShape::HookPoint(TShapePathPoint* p)
{
    AddChild(p);
    // The handler captures this shape, so it must be cleared before the point goes elsewhere. The
    // cast relies on the point passing itself as sender, as TShapePathPoint::MoveTo does.
    p->OnMoveTo = [this](TFileWorker* sender, const Vec3f& v) {
        PointMoveTo(static_cast<TShapePathPoint*>(sender), v);
    };
    p->OnMoveDelta = [this](TFileWorker* sender, const Vec3f& v) {
        PointMoveDelta(static_cast<TShapePathPoint*>(sender), v);
    };
}

// Only unlinks: the point is not freed, and the shape survives even when its list becomes empty.
// The caller has to attach or delete the point.
void TSimpleShape::DetachPoint(TShapePathPoint* p)
{
    const int i = IndexOf(p);
    if (i >= 0)
        Fpointlist.erase(Fpointlist.begin() + i);
    RemoveChild(p);
    p->SetParent(nullptr);
    p->SetOwner(nullptr);
    p->OnMoveTo = nullptr;
    p->OnMoveDelta = nullptr;
}

void TSimpleShape::AttachPoint(TShapePathPoint* p, TShapePathPoint* Before)
{
    // The owner first: it is told of the point's end after the children list.
    p->SetOwner(this);
    // A null Before is not in the list, so find returns the end and the point is appended.
    const auto at = std::find(Fpointlist.begin(), Fpointlist.end(), Before);
    Fpointlist.insert(at, p);
    HookPoint(p);
}

void TSimpleShape::FreeNotify(TCFreeNotification* object)
{
    // The object is on its way out, so it is compared by address only and not deleted here.
    const auto it = std::find(Fpointlist.begin(), Fpointlist.end(), object);
    if (it == Fpointlist.end()) {
        TCShape::FreeNotify(object);
        return;
    }
    Fpointlist.erase(it);
    // May delete this shape, so no member may be used after it.
    FreeWhenEmpty();
}

void TSimpleShape::FreeWhenEmpty()
{
    if (!fClearing && Fpointlist.empty())
        delete this;
}

void TSimpleShape::Kopiraj(const TFileWorker& asource)
{
    TCShape::Kopiraj(asource);
    const auto* source = dynamic_cast<const TSimpleShape*>(&asource);
    if (!source)
        return;
    fCL = source->fCL;
    fClosed = source->fClosed;
    // Clear empties the shape without freeing it, and the copies then arrive in the source's
    // order. The paths are rebuilt once, after the last copy.
    Clear();
    for (TShapePathPoint* from : source->Fpointlist) {
        TShapePathPoint* p = NewShapePoint(from->ClassName(), this);
        p->Kopiraj(*from);
        Fpointlist.push_back(p);
        HookPoint(p);
        p->Segment().Color = fCL;
    }
    UpdatePaths();
}

void TSimpleShape::JoinShape(TSimpleShape* Shp2)
{
    if (!Shp2 || Shp2 == this || Shp2->PointCount() < 2)
        return;
    // A copy, since DetachPoint erases from the list being walked. The first point of Shp2 stays
    // behind and goes with it: 3 points joined with 4 give 6.
    const std::vector<TShapePathPoint*> moving(Shp2->Fpointlist.begin() + 1, Shp2->Fpointlist.end());
    for (TShapePathPoint* p : moving) {
        // Taken before detaching, because the local position is measured in Shp2's frame and can
        // mean another place in this one.
        const Vec3f absolute = p->AbsoluteAffinePosition();
        Shp2->DetachPoint(p);
        AttachPoint(p);
        p->Position().SetVektor(AbsoluteToLocal(absolute));
    }
    UpdatePaths();
    delete Shp2;
}

void TSimpleShape::Reorder()
{
    // A kind says how the segment ending at its point is drawn. Reversed, that segment
    // ends at the point before, so the kinds move one place along and the start keeps
    // its own: the path draws the same segments, and a join continues it unbroken.
    std::vector<TShapePathPointKind> kinds;
    for (TShapePathPoint* p : Fpointlist)
        kinds.push_back(p->PathPointKind());
    std::reverse(Fpointlist.begin(), Fpointlist.end());
    const std::size_t n = Fpointlist.size();
    // For four points with kinds k0 to k3, the reversed list receives k0, k3, k2, k1.
    for (std::size_t j = 0; j < n; ++j)
        Fpointlist[j]->SetPathPointKind(kinds[j == 0 ? 0 : n - j]);
    UpdatePaths();
}

void TSimpleShape::UnSelectAll()
{
    SetSelected(false);
    for (TShapePathPoint* p : Fpointlist) {
        p->SetSelected(false);
        p->Segment().SetSelected(false);
    }
}

void TSimpleShape::setPointsPickable(bool Value)
{
    for (TShapePathPoint* p : Fpointlist)
        p->SetPickable(Value);
}

void TSimpleShape::SetColor(const Vec4f& value)
{
    fCL = value;
    for (TShapePathPoint* p : Fpointlist)
        p->Segment().Color = value;
}

void TSimpleShape::WriteMyProperties(TcWriter& writer)
{
    TCShape::WriteMyProperties(writer);
    // Provisional points (the crossings the crossing finder shows) are no part of the
    // drawing: stored, they would come back as real vertices.
    std::vector<TShapePathPoint*> stored;
    for (TShapePathPoint* p : Fpointlist)
        if (!p->isVirtual())
            stored.push_back(p);
    writer.WritePropertyName("ptscnt");
    // Counts the stored points only; the reader skips the number and goes by the end of the list.
    writer.WriteInteger(std::int32_t(stored.size()));
    writer.WriteListBegin();
    for (TShapePathPoint* p : stored)
        p->WriteMyObject(writer);
    writer.WriteListEnd();
    writer.WritePropertyName("color");
    writer.Write(&fCL, sizeof fCL);
    writer.WritePropertyName("clo");
    writer.WriteBoolean(fClosed);
    const Vec3f pos = Position().Vektor();
    if (pos.x != 0 || pos.y != 0 || pos.z != 0) {
        writer.WritePropertyName("pos");
        WriteRawVector(writer, pos);
    }
    writer.WritePropertyName("cdel");
    writer.WriteBoolean(fCanDelete);
    writer.WritePropertyName("pick");
    writer.WriteBoolean(Pickable());
    // A turned or mirrored shape keeps its frame; one in the collection's own frame
    // writes nothing more, as before.
    const Vec4f direction = Direction().AsVector();
    const Vec4f up = Up().AsVector();
    if (!Same(direction, kPlainDirection) || !Same(up, kPlainUp)) {
        writer.WritePropertyName("dir");
        writer.Write(&direction, sizeof direction);
        writer.WritePropertyName("up");
        writer.Write(&up, sizeof up);
    }
}

void TSimpleShape::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name == "ptscnt") {
        reader.ReadInteger();
        reader.ReadListBegin();
        while (!reader.EndOfList()) {
            const std::string className = reader.ReadObjectName();
            TShapePathPoint* p = NewShapePoint(className, this);
            if (!p) {
                // A radius point reads the properties of both point classes, which makes it the
                // wider choice for scratch.
                TShapeRadiusPoint scratch;
                SkipUnknownRecord(reader, className, scratch);
                continue;
            }
            Fpointlist.push_back(p);
            HookPoint(p);
            p->Segment().Color = fCL;
            p->ReadMyObjectProperties(reader);
        }
        reader.ReadListEnd();
    } else if (name == "color") {
        reader.Read(&fCL, sizeof fCL);
        // The writer puts the points before the colour, so points already read took the old fCL
        // and are repainted here.
        SetColor(fCL);
    } else if (name == "clo")
        fClosed = reader.ReadBoolean();
    else if (name == "pos")
        Position().SetVektor(ReadRawVector(reader));
    else if (name == "cdel")
        fCanDelete = reader.ReadBoolean();
    else if (name == "pick")
        SetPickable(reader.ReadBoolean());
    else if (name == "dir" || name == "up") {
        Vec4f v;
        reader.Read(&v, sizeof v);
        // An unusable axis is read and ignored, leaving the current one in place.
        if (UnitAxis(v)) {
            (name == "dir" ? Direction() : Up()).SetDirectVector(v);
            TransformationChanged();
        }
    } else
        TCShape::ReadMyProperty(name, reader);
}

} // namespace kastro
