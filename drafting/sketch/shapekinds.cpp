/*
 * Implements the line, circle and square of a sketch and creates shapes by class name. Each
 * Initialize clears the shape, sets its position and builds its points relative to that, ending in
 * UpdatePaths. A circle is a ring of arcs: inserting a point splits an arc, and freeing one hands
 * its sweep to the arc before it. A square computes its corners from width and height in
 * PlaceCorners, so dragging a corner is turned into a new size. Kopiraj and the property methods
 * handle the extra fields and leave the rest to TShapePath.
 */
#include "drafting/sketch/sketchshapes.h"

#include <cmath>

namespace kastro {

// ---------------------------------------------------------------- TShapeLine

void TShapeLine::Initialize(const Vec3f& p1, const Vec3f& p2)
{
    Clear();
    Position().SetVektor(p1);
    // Points are relative to the shape's position: p1 (10,0,5) and p2 (30,0,5) are stored as
    // (0,0,0) and (20,0,0), so moving the shape leaves them unchanged.
    for (const Vec3f& at : {Vec3f{}, p2 - p1}) {
        auto* p = new TShapePathPoint(this);
        p->Position().SetVektor(at);
        Fpointlist.push_back(p);
        HookPoint(p);
    }
    UpdatePaths();
}

void TShapeLine::PointMoveTo(TShapePathPoint* Point, const Vec3f& AbsolutePosition)
{
    const Vec3f local = AbsoluteToLocal(AbsolutePosition);
    // Dropping y keeps the line flat in its own plane.
    Point->Position().SetVektor({local.x, 0, local.z});
    UpdatePaths();
}

// ---------------------------------------------------------------- TShapeCircle

namespace {

TShapeRadiusPoint* Arc(TShapePathPoint* p)
{
    return dynamic_cast<TShapeRadiusPoint*>(p);
}

// Sweeps are sums of float angles in degrees, so they rarely hit 360 exactly.
bool FullTurn(float sweep)
{
    return std::fabs(sweep - 360) < 1e-3f;
}

} // namespace

TShapeCircle::TShapeCircle(TFileWorker* aowner) : TShapePath(aowner)
{
    fClosed = true;
}

void TShapeCircle::Initialize(const Vec3f& p1, float aR)
{
    Clear();
    Position().SetVektor(p1);
    fRadius = aR;
    auto* arc = new TShapeRadiusPoint(this);
    arc->SetDirectRadius(aR);
    Fpointlist.push_back(arc);
    HookPoint(arc);
    UpdatePaths();
}

void TShapeCircle::SetRadius(float value)
{
    fRadius = value;
    if (TShapeRadiusPoint* first = Arc(FirstPoint()))
        first->SetDirectRadius(value);
    UpdatePaths();
}

void TShapeCircle::UpdatePaths()
{
    if (UpdatesDeferred)
        return;
    // The tolerance grows with the circle, so that a large one is not cut into ever more pieces:
    // radius 1000 gives 6.
    fFlatness = fRadius / 200 + 1;
    Fsegments.Clear();
    for (TShapePathPoint* p : Fpointlist) {
        TShapeRadiusPoint* arc = Arc(p);
        if (!arc)
            continue;
        TCPathData path;
        AddPointToPath(path, arc);
        path.FlattenToAffineVectorArray(&Fsegments.NewOutLinePart(), fFlatness);
        FillSegment(arc, path, fFlatness);
    }
}

// Picks the arc whose start has the smallest AngleDifference to the new start, which is the arc to
// be split. Point is merely the fallback when no arc is found.
TShapePathPoint* TShapeCircle::FindInsertPosition(TShapePathPoint* NewPoint, TShapePathPoint* Point)
{
    TShapeRadiusPoint* added = Arc(NewPoint);
    if (!added)
        return Point;
    TShapePathPoint* best = Point;
    float bestDifference = 3.4e38f;
    for (TShapePathPoint* p : Fpointlist)
        if (TShapeRadiusPoint* arc = Arc(p)) {
            const float d = AngleDifference(added->StartAngle, arc->StartAngle);
            if (d < bestDifference) {
                best = p;
                bestDifference = d;
            }
        }
    return best;
}

void TShapeCircle::InsertPoint(TShapePathPoint* Point, TShapePathPoint* NewPoint)
{
    TShapeRadiusPoint* added = Arc(NewPoint);
    TShapeRadiusPoint* first = Arc(FirstPoint());
    if (!added || !first)
        return;
    if (PointCount() == 1 && FullTurn(first->SweepAngle)) {
        // A full arc starting at 0 counts as undivided; FreeNotify restores this state when a
        // single full arc is left.
        if (first->StartAngle == 0) {
            // One untouched arc: only its start turns. The unlisted point stays a
            // child, so that it goes with the circle.
            first->StartAngle = added->StartAngle;
            AddChild(added);
            UpdatePaths();
            return;
        }
        // Each arc ends where the other starts: with starts at 30 and 120 degrees the first covers
        // 30 to 120 and the new one the rest of the turn back to 30.
        first->SweepAngle = AngleDifference(added->StartAngle, first->StartAngle);
        added->SweepAngle = AngleDifference(first->StartAngle, added->StartAngle);
        AttachPoint(added);
        UpdatePaths();
        return;
    }
    auto* found = Arc(FindInsertPosition(NewPoint, Point));
    if (!found)
        return;
    // The found arc is cut short at the new start, and the new arc takes what remains up to the
    // next one. That second sweep has to wait for AttachPoint, because GetNextPoint relies on the
    // new arc's place in the list.
    found->SweepAngle = AngleDifference(added->StartAngle, found->StartAngle);
    const int at = IndexOf(found) + 1;
    AttachPoint(added, at < PointCount() ? Fpointlist[std::size_t(at)] : nullptr);
    if (TShapeRadiusPoint* next = Arc(GetNextPoint(added)))
        added->SweepAngle = AngleDifference(next->StartAngle, added->StartAngle);
    UpdatePaths();
}

// The previous arc takes over the freed sweep, so that no gap opens: 90 before a freed 270 becomes
// 360. An unlisted arc or the only one has nothing to hand on.
void TShapeCircle::ArcFreed(TShapeRadiusPoint* arc)
{
    if (IndexOf(arc) < 0 || PointCount() < 2)
        return;
    if (TShapeRadiusPoint* previous = Arc(GetPreviousPoint(arc)))
        previous->SweepAngle += arc->SweepAngle;
}

// Gives the sweep the arc would have without the provisional points after it: 90 followed by
// virtual arcs of 120 and 150 makes 360. The walk ends at the first lasting point or back at arc
// itself, and guard bounds it by the number of points.
float TShapeCircle::StoredSweep(TShapeRadiusPoint* arc) const
{
    float sweep = arc->SweepAngle;
    TShapePathPoint* p = GetNextPoint(arc);
    for (int guard = PointCount(); guard > 0 && p != arc && p->isVirtual(); --guard, p = GetNextPoint(p))
        if (TShapeRadiusPoint* next = Arc(p))
            sweep += next->SweepAngle;
    return sweep;
}

void TShapeCircle::FreeNotify(TCFreeNotification* object)
{
    // The circle goes with its last arc: nothing of it may be touched then.
    const bool lastArc = PointCount() == 1 && FirstPoint() == object;
    TShapePath::FreeNotify(object);
    if (lastArc)
        return;
    TShapeRadiusPoint* first = Arc(FirstPoint());
    // With the start back at 0, InsertPoint treats the circle as undivided again. While the shape
    // is being cleared this is skipped, since the remaining points are going too.
    if (!fClearing && PointCount() == 1 && first && FullTurn(first->SweepAngle)) {
        first->StartAngle = 0;
        UpdatePaths();
    }
}

void TShapeCircle::PointMoveTo(TShapePathPoint* Point, const Vec3f& AbsolutePosition)
{
    TPositonObject* parent = Parent();
    // The whole circle moves to the given position, whichever point was dragged. Without a parent
    // the absolute position is used as it is.
    Position().SetVektor(parent ? parent->AbsoluteToLocal(AbsolutePosition) : AbsolutePosition);
    if (TShapePathPoint* first = FirstPoint())
        first->Change();
}

void TShapeCircle::PointMoveDelta(TShapePathPoint* Point, const Vec3f& Delta)
{
    Position().SetVektor(Position().Vektor() + Delta);
}

void TShapeCircle::Kopiraj(const TFileWorker& asource)
{
    // A source of another class leaves the radius alone; the base copy runs either way.
    if (const auto* source = dynamic_cast<const TShapeCircle*>(&asource))
        fRadius = source->fRadius;
    TShapePath::Kopiraj(asource);
}

void TShapeCircle::WriteMyProperties(TcWriter& writer)
{
    TShapePath::WriteMyProperties(writer);
    writer.WritePropertyName("rad");
    writer.WriteFloat(fRadius);
}

void TShapeCircle::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name == "rad")
        fRadius = float(reader.ReadFloat());
    else
        TShapePath::ReadMyProperty(name, reader);
}

// ---------------------------------------------------------------- TShapeSquare

TShapeSquare::TShapeSquare(TFileWorker* aowner) : TShapePath(aowner)
{
    fClosed = true;
}

void TShapeSquare::Initialize(const Vec3f& p, float aH, float aW)
{
    Clear();
    Position().SetVektor(p);
    fH = aH;
    fW = aW;
    for (int i = 0; i < 4; ++i) {
        auto* corner = new TShapePathPoint(this);
        Fpointlist.push_back(corner);
        HookPoint(corner);
    }
    PlaceCorners();
    UpdatePaths();
}

void TShapeSquare::PlaceCorners()
{
    const Vec3f shift = fNullpointPosition ? Vec3f{1, 0, 1} : Vec3f{};
    // fW runs along x and fH along z. A table value of -1 lands on -fW / 2 and 1 on fW / 2; with
    // the shift these become 0 and fW.
    for (std::size_t i = 0; i < Fpointlist.size() && i < fQUAD_ONE.size(); ++i) {
        const Vec3f c = fQUAD_ONE[i] + shift;
        Fpointlist[i]->Position().SetVektor({c.x * fW / 2, 0, c.z * fH / 2});
    }
}

void TShapeSquare::SetW(float value)
{
    if (fW == value)
        return;
    fW = value;
    PlaceCorners();
    UpdatePaths();
}

void TShapeSquare::SetH(float value)
{
    if (fH == value)
        return;
    fH = value;
    PlaceCorners();
    UpdatePaths();
}

void TShapeSquare::SetNullpointPosition(bool value)
{
    fNullpointPosition = value;
    PlaceCorners();
    UpdatePaths();
}

void TShapeSquare::PointMoveTo(TShapePathPoint* Point, const Vec3f& AbsolutePosition)
{
    if (Point && IndexOf(Point) >= 0) {
        const Vec3f p = Point->Position().Vektor();
        const Vec3f d = AbsoluteToLocal(AbsolutePosition) - p;
        // Dragging outward widens the square, so the sign of d is reversed for corners on the
        // negative side. The absolute value lets a corner be pulled past its opposite: width 100
        // with the corner at 50 dragged to -80 gives |100 - 130| = 30.
        fW = std::fabs(fW + (p.x < 0 ? -d.x : d.x));
        fH = std::fabs(fH + (p.z < 0 ? -d.z : d.z));
        // The corners are laid out around the position again, so a centred square must also shift
        // by half the drag. A corner at 50 dragged to 70 gives width 120 and a shift of 10, which
        // leaves the far side at -50.
        PlaceCorners();
        // The opposite corner stays where it was.
        if (!fNullpointPosition)
            Position().SetVektor(Position().Vektor() + TransformDirection(Vec3f{d.x / 2, 0, d.z / 2}, Matrix()));
    } else
        PlaceCorners();
    // The handler is called even when Point is not a corner of this square, and before the outline
    // is rebuilt below.
    if (OnSizeChange)
        OnSizeChange(this);
    UpdatePaths();
}

void TShapeSquare::PointMoveDelta(TShapePathPoint* Point, const Vec3f& Delta)
{
    // Delta is in the square's own frame. Point must not be null here, although PointMoveTo
    // accepts that.
    PointMoveTo(Point, LocalToAbsolute(Point->Position().Vektor() + Delta));
}

void TShapeSquare::AddPointPositions(TAffineVectorList& List, TFileWorker* ExceptPoint)
{
    // Dragging one corner moves others with it, so none of this square's corners is offered as a
    // position in that case.
    if (IndexOf(dynamic_cast<TShapePathPoint*>(ExceptPoint)) >= 0)
        return;
    TShapePath::AddPointPositions(List, ExceptPoint);
}

void TShapeSquare::Kopiraj(const TFileWorker& asource)
{
    if (const auto* source = dynamic_cast<const TShapeSquare*>(&asource)) {
        fNullpointPosition = source->fNullpointPosition;
        fW = source->fW;
        fH = source->fH;
    }
    TShapePath::Kopiraj(asource);
}

void TShapeSquare::WriteMyProperties(TcWriter& writer)
{
    TShapePath::WriteMyProperties(writer);
    writer.WritePropertyName("npc");
    writer.WriteBoolean(fNullpointPosition);
    writer.WritePropertyName("fw");
    writer.WriteFloat(fW);
    writer.WritePropertyName("fh");
    writer.WriteFloat(fH);
}

void TShapeSquare::ReadMyProperty(const std::string& name, TcReader& reader)
{
    // These names must match the ones in WriteMyProperties; an unknown name goes on to the base.
    if (name == "npc")
        fNullpointPosition = reader.ReadBoolean();
    else if (name == "fw")
        fW = float(reader.ReadFloat());
    else if (name == "fh")
        fH = float(reader.ReadFloat());
    else
        TShapePath::ReadMyProperty(name, reader);
}

// Returns a new shape that has not yet been added to a collection. Names must match exactly, and a
// class missing from this list cannot be copied by TShapeFactory::MakePathCopy, which then returns
// null.
TSimpleShape* NewSketchShape(const std::string& className, TFileWorker* aowner)
{
    if (className == "TShapePath")
        return new TShapePath(aowner);
    if (className == "TShapeLine")
        return new TShapeLine(aowner);
    if (className == "TShapeCircle")
        return new TShapeCircle(aowner);
    if (className == "TShapeSquare")
        return new TShapeSquare(aowner);
    return nullptr;
}

} // namespace kastro
