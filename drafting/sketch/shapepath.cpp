/*
 * Keeps a path as an ordered list of points and derives the drawn geometry from it. Edits change
 * the points and then call UpdatePaths, which rebuilds the flattened outlines in Fsegments and,
 * through UpdateSegments, the piece of path held by each point. The inside test and the hover
 * drawing use the outlines, the normal drawing uses the pieces. While UpdatesDeferred is set the
 * rebuild is skipped, so whoever sets it has to trigger one afterwards.
 */
#include "drafting/sketch/sketchshapes.h"

#include "render/renderer.h"

#include <algorithm>
#include <cmath>

namespace kastro {

namespace {

TPointF XZ(const Vec3f& v)
{
    return {v.x, v.z};
}

// Even-odd test of (x, z) against the polygon's XZ projection.
bool InsideXZ(const TAffineVectorList& polygon, float x, float z)
{
    bool inside = false;
    // For an empty polygon the start value of j wraps round, but the body does not run and the
    // result is false.
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vec3f& a = polygon[i];
        const Vec3f& b = polygon[j];
        // The first condition holds only if the edge's ends lie on different sides of z, so the
        // division by b.z - a.z cannot be by zero.
        if ((a.z > z) != (b.z > z) && x < (b.x - a.x) * (z - a.z) / (b.z - a.z) + a.x)
            inside = !inside;
    }
    return inside;
}

} // namespace

TShapePath::TShapePath(TFileWorker* aowner) : TSimpleShape(aowner) {}

// On an empty path one call adds two points at Apos, a cMoveTo start and a cLineTo end, and
// returns the end. Later calls add a single point.
TShapePathPoint* TShapePath::AddLine(const Vec3f& Apos)
{
    auto append = [&] {
        auto* p = new TShapePathPoint(this);
        p->Position().SetVektor(AbsoluteToLocal(Apos));
        Fpointlist.push_back(p);
        HookPoint(p);
        return p;
    };
    TShapePathPoint* last = append();
    if (PointCount() == 1) {
        last->SetPathPointKind(cMoveTo);
        last = append();
    }
    last->SetPathPointKind(cLineTo);
    UpdatePaths();
    return last;
}

// An arc is centred on its point's position. Kinds other than arc and line add nothing;
// UpdatePaths and UpdateSegments handle cMoveTo themselves.
void TShapePath::AddPointToPath(TCPathData& path, TShapePathPoint* p) const
{
    const Vec3f v = p->Position().Vektor();
    if (auto* arc = dynamic_cast<TShapeRadiusPoint*>(p); arc && p->PathPointKind() == cArcTo)
        path.AddArc(XZ(v), {arc->DirectRadius(), arc->DirectRadius()}, arc->StartAngle, arc->SweepAngle);
    else if (p->PathPointKind() == cLineTo)
        path.LineTo(XZ(v));
}

void TShapePath::FillSegment(TShapePathPoint* p, const TCPathData& path, float flatness)
{
    TAffineVectorList& segment = p->Segment().Segment();
    path.FlattenToAffineVectorArray(&segment, flatness);
    // Vertices are stored relative to the point: with the point at (10,0,0), a vertex at (4,0,0)
    // becomes (-6,0,0).
    const Vec3f at = p->Position().Vektor();
    for (Vec3f& v : segment)
        v = v - at;
    p->Segment().UpdateArrowPos();
}

void TShapePath::UpdatePaths()
{
    if (UpdatesDeferred)
        return;
    Fsegments.Clear();
    // A single point makes no line, and its old piece must go too, or it would still be drawn.
    if (PointCount() < 2) {
        for (TShapePathPoint* p : Fpointlist)
            p->Segment().Segment().clear();
        return;
    }
    TCPathData path;
    auto flush = [&] {
        if (path.GetCount() > 1)
            path.FlattenToAffineVectorArray(&Fsegments.NewOutLinePart(), fFlatness);
    };
    // The first point starts the outline whatever its kind.
    path.MoveTo(XZ(Fpointlist.front()->Position().Vektor()));
    for (std::size_t i = 1; i < Fpointlist.size(); ++i) {
        TShapePathPoint* p = Fpointlist[i];
        if (p->PathPointKind() == cMoveTo) {
            flush();
            path.Clear();
            path.MoveTo(XZ(p->Position().Vektor()));
        } else
            AddPointToPath(path, p);
    }
    // Closing applies to the last outline alone; one ended by a cMoveTo stays open.
    if (path.GetCount() > 1) {
        if (fClosed)
            path.ClosePath();
        flush();
    }
    UpdateSegments();
}

void TShapePath::UpdateSegments()
{
    if (PointCount() < 2)
        return;
    TCPathData scratch;
    for (std::size_t i = 0; i < Fpointlist.size(); ++i) {
        TShapePathPoint* p = Fpointlist[i];
        const Vec3f at = p->Position().Vektor();
        p->Segment().Segment().clear();
        bool filled = false;
        switch (p->PathPointKind()) {
        case cMoveTo:
            // A lone start left over from the previous piece is dropped, so that the jump is not
            // joined to it.
            if (scratch.GetCount() == 1)
                scratch.Clear();
            scratch.MoveTo(XZ(at));
            break;
        case cLineTo:
            if (scratch.IsEmpty())
                scratch.MoveTo(XZ(at));
            else
                scratch.LineTo(XZ(at));
            filled = scratch.GetCount() > 1;
            break;
        case cArcTo:
            AddPointToPath(scratch, p);
            filled = true;
            break;
        default:
            break;
        }
        if (!filled)
            continue;
        FillSegment(p, scratch, fFlatness);
        scratch.Clear();
        // This point starts the next piece, except at the end of an open path, where none follows.
        if (fClosed || i + 1 < Fpointlist.size())
            scratch.MoveTo(XZ(at));
    }
    if (fClosed && !scratch.IsEmpty()) {
        scratch.LineTo(XZ(Fpointlist.front()->Position().Vektor()));
        FillSegment(Fpointlist.front(), scratch, fFlatness);
    }
}

void TShapePath::PointMoveTo(TShapePathPoint* Point, const Vec3f& AbsolutePosition)
{
    Point->Position().SetVektor(AbsoluteToLocal(AbsolutePosition));
    UpdatePaths();
}

void TShapePath::PointMoveDelta(TShapePathPoint* Point, const Vec3f& Delta)
{
    Point->Position().SetVektor(Point->Position().Vektor() + Delta);
    UpdatePaths();
}

void TShapePath::InsertPoint(TShapePathPoint* Point, TShapePathPoint* NewPoint)
{
    AttachPoint(NewPoint, FindInsertPosition(NewPoint, Point));
    UpdatePaths();
}

void TShapePath::Clear()
{
    TSimpleShape::Clear();
    Fsegments.Clear();
}

// Removes the piece of path that ends in an inner point, together with points left without a
// piece. In an open path of lines A B C D E, deleting C makes it the start of a second run and
// leaves A-B and C-D-E, while deleting B frees A and leaves B-C-D-E. Arc points and the ends of a
// path are freed outright.
void TShapePath::DeletePoint(TShapePathPoint* apoint)
{
    if (IndexOf(apoint) < 0)
        return;
    TShapePathPoint* previous = GetPreviousPoint(apoint);
    TShapePathPoint* next = GetNextPoint(apoint);
    // Freeing the last point frees the shape: nothing of it may be touched after that.
    if (apoint->PathPointKind() == cArcTo) {
        // Clearing the flag turns the neighbours into lasting points, which
        // TShapeIntersector::ClearRun no longer deletes.
        apoint->SetisVirtual(false);
        previous->SetisVirtual(false);
        next->SetisVirtual(false);
        const bool last = PointCount() == 1;
        delete apoint;
        if (!last)
            UpdatePaths();
        return;
    }
    // A neighbour equal to apoint means that there is none on that side.
    if (previous == apoint || next == apoint) {
        if (next == apoint)
            previous->SetisVirtual(false);
        const bool last = PointCount() == 1;
        delete apoint;
        if (last)
            return;
        // One remaining point cannot form a line, so it goes as well, and the path with it.
        if (PointCount() == 1) {
            delete Fpointlist.front();
            return;
        }
        UpdatePaths();
        return;
    }
    apoint->SetisVirtual(false);
    previous->SetisVirtual(false);
    apoint->SetPathPointKind(cMoveTo);
    apoint->Segment().Segment().clear();
    // previous is of no use once the line it started is gone, unless another piece still ends in
    // it. Both flags are read before either delete, as previous and next can be the same point.
    const bool freePrevious = previous->PathPointKind() == cMoveTo || (!fClosed && previous == FirstPoint());
    // apoint starts no line if next begins a run of its own. The exception keeps one point of a
    // two-point path alive; otherwise the shape would be gone before UpdatePaths runs.
    const bool freeSelf = next->PathPointKind() == cMoveTo && !(freePrevious && next == previous);
    if (freePrevious)
        delete previous;
    if (freeSelf)
        delete apoint;
    UpdatePaths();
}

// Without points the box comes back inverted, with amin above amax.
void TShapePath::getExtents(Vec3f& amin, Vec3f& amax) const
{
    amin = {3.4e38f, 3.4e38f, 3.4e38f};
    amax = {-3.4e38f, -3.4e38f, -3.4e38f};
    for (TShapePathPoint* p : Fpointlist)
        for (int k = 0; k < 3; ++k) {
            amin[k] = std::min(amin[k], p->Position().Vektor()[k]);
            amax[k] = std::max(amax[k], p->Position().Vektor()[k]);
        }
}

void TShapePath::getAbsoluteExtents(Vec3f& amin, Vec3f& amax) const
{
    amin = {3.4e38f, 3.4e38f, 3.4e38f};
    amax = {-3.4e38f, -3.4e38f, -3.4e38f};
    for (TShapePathPoint* p : Fpointlist) {
        const Vec3f v = p->AbsoluteAffinePosition();
        for (int k = 0; k < 3; ++k) {
            amin[k] = std::min(amin[k], v[k]);
            amax[k] = std::max(amax[k], v[k]);
        }
    }
}

bool TShapePath::IsPointInside(const Vec3f& pt)
{
    // Only the first outline is tested, and without one no point counts as inside.
    if (Fsegments.Count() == 0 || Fsegments.getOutLinePart(0).empty())
        return false;
    const Vec3f local = AbsoluteToLocal(pt);
    return InsideXZ(Fsegments.getOutLinePart(0), local.x, local.z);
}

void TShapePath::MoveTo(const Vec3f& aNewPos)
{
    // The position's y is reset to 0 here, whereas MoveDelta keeps it.
    Position().SetVektor({aNewPos.x, 0, aNewPos.z});
}

void TShapePath::MoveDelta(const Vec3f& aNewPos)
{
    const Vec3f p = Position().Vektor();
    Position().SetVektor({p.x + aNewPos.x, p.y, p.z + aNewPos.z});
}

void TShapePath::Render(TbaseRender* rci)
{
    if (!Visible() || !rci)
        return;
    TrenderingObject::Render(rci);
    glDisable(GL_LIGHTING);
    rci->GLStates.DisableTextureUnit(1, GL_TEXTURE_2D);
    rci->GLStates.DisableTextureUnit(0, GL_TEXTURE_2D);
    if (rci->GLStates.isPicking) {
        glDisable(GL_BLEND);
        // Wide lines make a thin outline easier to hit.
        glLineWidth(6);
        // A shape that cannot be picked leaves before its lines and points are drawn.
        if (!Pickable())
            return;
        rci->AddPickOject(this);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_ALPHA_TEST);
        glEnable(GL_COLOR_MATERIAL);
        static constexpr Vec4f hovered{0, 1, 0, 1};
        // Hovering wins over selection: the path turns green at width 1, and width 2 is kept for a
        // selected path without the mouse over it.
        glLineWidth(IsMOuseOver() || !Selected() ? 1.0f : 2.0f);
        glColor4fv(IsMOuseOver() ? &hovered.x : &fCL.x);
    }
    if (IsMOuseOver()) {
        glDisableClientState(GL_NORMAL_ARRAY);
        glEnableClientState(GL_VERTEX_ARRAY);
        for (int i = 0; i < Fsegments.Count(); ++i) {
            const TAffineVectorList& part = Fsegments.getOutLinePart(i);
            // OpenGL keeps just the address here and reads the vertices in glDrawArrays, so the
            // outline must not change between the two calls. The stride of 0 relies on Vec3f being
            // three packed floats.
            glVertexPointer(3, GL_FLOAT, 0, part.data());
            glDrawArrays(GL_LINE_STRIP, 0, GLsizei(part.size()));
        }
    } else
        for (TShapePathPoint* p : Fpointlist)
            p->Segment().Render(rci);
    if (RenderChildren)
        for (TShapePathPoint* p : Fpointlist)
            p->Render(rci);
}

} // namespace kastro
