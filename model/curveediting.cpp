// Editing a board curve by pick ids: selecting, inserting, rounding, deleting and
// dragging points, handles, parts and the centre.
#include "drafting/paths/fillet.h"
#include "model/curvegeometry.h"
#include "model/rubnetocke.h"

#include <algorithm>
#include <cmath>

namespace kastro {

namespace {

// Handle ids start here, two per main point: 1000 + 2i is the next handle of point i and 1001 + 2i
// its previous one, so 1005 is the previous handle of point 2.
constexpr int kHandleBase = 1000;

bool Finite(Vec3f v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Same(Vec3f a, Vec3f b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

} // namespace

TTocka* TrubneTocke::SelectTocku(int hit)
{
    // An id out of range answers null and leaves the earlier selection in place.
    if (hit < 0 || hit >= Count())
        return nullptr;
    FselTocka = GetMainTocka(hit);
    return FselTocka;
}

void TrubneTocke::Select(int hit)
{
    // Ids below Count() are main points and the next Count() ids are parts: with 4 points, 6 is
    // part 2. A point id leaves SelSegment as it was, a part id also selects the part's starting
    // point, and other ids change nothing.
    if (hit >= 0 && hit < Count()) {
        FselTocka = GetMainTocka(hit);
    } else if (hit >= Count() && hit < 2 * Count()) {
        SelSegment = hit - Count();
        FselTocka = GetMainTocka(SelSegment);
    }
}

void TrubneTocke::Select(const TTocka* point)
{
    // A part has the index of the main point it starts at, so selecting a point selects that part
    // as well.
    SelSegment = IndexOfMain(point);
    FselTocka = const_cast<TTocka*>(point);
}

void TrubneTocke::Select(const TSegment* segment)
{
    SelSegment = IndexOfSegment(segment);
    FselTocka = GetMainTocka(SelSegment);
}

void TrubneTocke::Deselectall()
{
    FselTocka = nullptr;
    SelSegment = -1;
}

TTocka* TrubneTocke::AddNewTocka(int Index, Vec3f Value)
{
    auto point = std::make_unique<TTocka>(this);
    point->SetOrgCoord(Value);
    TTocka* added = point.get();
    // An index outside 0 to Count() - 1 appends the point.
    const auto at = Index >= 0 && Index < Count() ? Mainlist.begin() + Index : Mainlist.end();
    Mainlist.insert(at, std::move(point));
    Changed();
    BildOutList();
    UpdateCentar();
    return added;
}

// Splits part k at a point already placed by either AddTocku. The new point takes the style of P,
// so both halves stay the same kind; pieceStart and pieceEnd are the ends of the drawn line it
// lies on.
TTocka* TrubneTocke::InsertOnPiece(int k, Vec3f at, Vec3f pieceStart, Vec3f pieceEnd)
{
    // P and N refer to the points, not to their slots in Mainlist, so they stay good through the
    // insert below.
    TTocka& P = *Mainlist[size_t(k)];
    TTocka& N = *MainAfter(k);
    // Styled before it joins the curve, so that its setters rebuild nothing yet.
    auto point = std::make_unique<TTocka>();
    point->SetOrgCoord(at);
    point->SetAStyle(P.AStyle());
    point->SetParent(this);
    // An odd s is raised to the next even number: 3 becomes 4, while 4 stays 4.
    point->s = P.s % 2 == 0 ? P.s : P.s + 1;
    TTocka* added = point.get();
    Mainlist.insert(Mainlist.begin() + k + 1, std::move(point));
    // On a curved part the new handles point along the drawn piece, scaled by the distance to the
    // neighbour's handle. The handles of P and N keep their places in this branch.
    if (added->AStyle() == Rcurve) {
        added->PrevControlpoint().FCoord =
            InterpolatePoint(at, pieceStart, 300.0f * PointDistance(at, P.NextControlpoint().FCoord));
        added->NextControlpoint().FCoord =
            InterpolatePoint(at, pieceEnd, 300.0f * PointDistance(at, N.PrevControlpoint().FCoord));
    } else {
        ResetHandles(added, true);
    }
    Changed();
    BildOutList();
    UpdateCentar();
    return added;
}

TTocka* TrubneTocke::AddTocku(TTocka* after, Vec3f NewPos)
{
    const int a = IndexOfMain(after);
    if (a < 0)
        return nullptr;
    Vec3f S = after->GetOrg(), E = MainAfter(a)->GetOrg();
    // A straight part is a single piece. Other styles are searched for the pair of output points
    // around the new position, and the chord between the main points serves if the segment is
    // missing or too short.
    if (after->AStyle() != RLine) {
        const TSegment* segment = GetSegment(a);
        const int j = GetAddIndex(Count() + a, NewPos.x, NewPos.y, NewPos.z);
        if (segment && segment->Count() >= 2) {
            S = segment->gettocka(j)->GetOrg();
            E = segment->gettocka(j + 1)->GetOrg();
        }
    }
    return InsertOnPiece(a, NearestOnPiece(S, E, NewPos), S, E);
}

TTocka* TrubneTocke::AddTocku(int hit, float x, float y, float z, const int planes[3])
{
    if (hit < Count() || hit >= 2 * Count())
        return nullptr;
    const int k = hit - Count();
    const TTocka& P = *Mainlist[size_t(k)];
    Vec3f S = P.GetOrg(), E = MainAfter(k)->GetOrg();
    if (P.AStyle() != RLine) {
        const TSegment* segment = GetSegment(k);
        const int j = GetAddIndex(hit, x, y, z);
        if (segment && segment->Count() >= 2) {
            S = segment->gettocka(j)->GetOrg();
            E = segment->gettocka(j + 1)->GetOrg();
        }
    }
    // The click is projected within the view plane here, and unlike the nearest-point form it may
    // land beyond the ends of the piece.
    return InsertOnPiece(k, ProjectClickOnSegment(S, E, {x, y, z}, planes), S, E);
}

int TrubneTocke::GetAddIndex(int hit, float x, float y, float z) const
{
    if (hit < Count() || hit >= 2 * Count())
        return 0;
    const TSegment* segment = GetSegment(hit - Count());
    if (!segment || segment->Count() < 3)
        return 0;
    const Vec3f click{x, y, z};
    float best = PointDistance(click, segment->gettocka(0)->GetOrg());
    int result = 0;
    // The nearest point is only a first guess: the first pair with the click between its ends
    // stops the search, even if another point is nearer. With 5 points and the last one nearest, 4
    // is cut to 3.
    for (int k = 1; k < segment->Count(); ++k) {
        const Vec3f a = segment->gettocka(k - 1)->GetOrg(), b = segment->gettocka(k)->GetOrg();
        if (const float d = PointDistance(click, b); d < best) {
            best = d;
            result = k;
        }
        if (ClickBetween(a, b, click)) {
            result = k - 1;
            break;
        }
    }
    // The answer starts a pair of points: the nearest point may be the last one,
    // after which there is no point to pair it with, so the last pair is used.
    return std::min(result, segment->Count() - 2);
}

void TrubneTocke::InsertIndexedPoint(int Hit, int Index)
{
    if (Hit < Count() || Hit >= 2 * Count())
        return;
    const int k = Hit - Count();
    const TSegment* segment = GetSegment(k);
    if (!segment || Index < 0 || Index >= segment->Count())
        return;
    auto point = std::make_unique<TTocka>();
    // The output point is copied while the segment is still current, before Mainlist changes and
    // the output is rebuilt.
    point->Kopiraj(*segment->gettocka(Index), false);
    point->SetAStyle(RLine);
    point->SetParent(this);
    TTocka* added = point.get();
    Mainlist.insert(Mainlist.begin() + k + 1, std::move(point));
    // This has to follow the insert, because ResetHandles finds the neighbours through the point's
    // index in Mainlist.
    ResetHandles(added, true);
    FselTocka = added;
    Changed();
    BildOutList();
    UpdateCentar();
}

void TrubneTocke::AddTangentArc(TTocka* atocka, float R)
{
    const int a = IndexOfMain(atocka);
    if (a < 0 || R <= 0)
        return;
    const TTocka& prev = *MainBefore(a);
    const TTocka& next = *MainAfter(a);
    const Vec3f corner = atocka->GetOrg();
    // The radius comes in millimetres and the curve is in metres: 50 becomes 0.05.
    const float r = R / 1000;
    const TFilletPoints fillet = GetFilletPoints(corner, prev.GetOrg(), next.GetOrg(), r);
    // A straight corner or a leg of zero length has no fillet: the curve stays as it is.
    if (!Finite(fillet.TowardNext) || !Finite(fillet.TowardPrevious) || Same(fillet.TowardNext, corner) ||
        Same(fillet.TowardPrevious, corner))
        return;
    // The corner becomes two points: this one moves to the fillet's end towards the next point,
    // and the arc point goes in front of it at the other end. The arc is then the part that starts
    // at the new point.
    atocka->Move(fillet.TowardNext, -1, false);
    auto arc = std::make_unique<TTocka>();
    arc->SetOrgCoord(fillet.TowardPrevious);
    arc->SetAStyle(Rarc);
    arc->SetArcRadius(r);
    arc->SetArcCentar(true);
    arc->SetParent(this);
    arc->s = atocka->s;
    Mainlist.insert(Mainlist.begin() + a, std::move(arc));
    BildOutList();
}

void TrubneTocke::RemoveMain(int index)
{
    // The selected point is forgotten before the erase destroys it. The part selection goes too,
    // since later parts move down by one index.
    TTocka* point = Mainlist[size_t(index)].get();
    if (FselTocka == point)
        FselTocka = nullptr;
    SelSegment = -1;
    Mainlist.erase(Mainlist.begin() + index);
    BildOutList();
}

void TrubneTocke::DeleteTocku()
{
    const int index = IndexOfMain(FselTocka);
    // A curve of two points is left as it is.
    if (index < 0 || Count() <= 2)
        return;
    RemoveMain(index);
    FselTocka = nullptr;
}

void TrubneTocke::ObrisiTocku(int index)
{
    // The selection is cleared even if the index turns out to be out of range.
    FselTocka = nullptr;
    if (index < 0 || index >= Count())
        return;
    RemoveMain(index);
}

void TrubneTocke::MoveTocka(int hit, Vec3f mv, int plane)
{
    const int count = Count();
    if (hit >= 0 && hit < count) {
        Mainlist[size_t(hit)]->Move(mv, plane, true);
        BildOutList();
        UpdateCentar();
        return;
    }
    // One id stands for the centre, 16 on a curve with 4 points. Ids between the points and the
    // handles other than this one fail the range check below and change nothing.
    if (hit == 4 * count) {
        FCentar = mv;
        return;
    }
    const int h = hit - kHandleBase;
    if (h < 0 || h >= 2 * count)
        return;
    TTocka& P = *Mainlist[size_t(h / 2)];
    TControlpoint& moved = h % 2 == 0 ? P.NextControlpoint() : P.PrevControlpoint();
    Vec3f target = mv;
    // The coordinate on axis plane keeps its old value, so the handle moves only along the other
    // two. In TaRadius mode the whole target is passed on.
    if (P.TangentMode() != TaRadius && plane >= 0 && plane <= 2)
        target[plane] = moved.FCoord[plane];
    DragHandle(P, moved, target);
    BildOutList();
}

void TrubneTocke::Move(int Hit, Vec3f Delta, Vec3f NewPos, int Plane)
{
    if (Hit < 0)
        return;
    // The drag gives the new position in millimetres; curve points are in metres.
    const Vec3f target = NewPos * 0.001f;
    // A part is shifted by Delta, while points, handles and the centre are set to the target
    // position.
    if (Hit >= Count() && Hit < 2 * Count())
        MoveLine(Delta, Plane);
    else
        MoveTocka(Hit, target, Plane);
}

void TrubneTocke::ChgLineStyle(TALineStyle NewStyle, int Hit)
{
    TTocka* start = GetMainTocka(SelSegment);
    if (!start)
        return;
    // A part's style is held by its starting point. The handle on the part before is left alone,
    // as that part does not change.
    start->SetAStyle(NewStyle);
    ResetHandles(start, false);
    BildOutList();
}

void TrubneTocke::ResetHandles(TTocka* P, bool withPrev)
{
    const int i = IndexOfMain(P);
    if (i < 0 || Count() < 2)
        return;
    // Both handles of the part from P to N are laid on the straight line between them, each aimed
    // at the opposite end; withPrev does the same for P's handle on the part before.
    TTocka& N = *MainAfter(i);
    N.PrevControlpoint().FCoord = InterpolatePoint(N.GetOrg(), P->GetOrg(), 100);
    P->NextControlpoint().FCoord = InterpolatePoint(P->GetOrg(), N.GetOrg(), 100);
    if (withPrev)
        P->PrevControlpoint().FCoord = InterpolatePoint(P->GetOrg(), MainBefore(i)->GetOrg(), 100);
}

template <class List>
void TrubneTocke::RemoveDoubles(List& list)
{
    // Nearness is judged on x and z, each within 0.0001.
    const auto near = [](const TTocka& a, const TTocka& b) {
        return std::fabs(a.x - b.x) < 0.0001 && std::fabs(a.z - b.z) < 0.0001;
    };
    // Going backwards keeps the indices still to be visited valid after an erase; of two near
    // neighbours the earlier one goes. An empty list starts at -2 and skips the loop.
    for (int i = int(list.size()) - 2; i >= 0; --i)
        if (near(*list[size_t(i)], *list[size_t(i) + 1]))
            list.erase(list.begin() + i);
    // The last point also meets the first one around the curve, and here it is the last that goes.
    if (list.size() > 1 && near(*list.back(), *list.front()))
        list.pop_back();
}

void TrubneTocke::RemoveDoubleMainPoints()
{
    // The output list stays as it is: an owed one is made from the points first.
    RefreshOutList();
    RemoveDoubles(Mainlist);
    // The removal may have taken the selected point, so the selection stays only if that point is
    // still on the curve.
    if (IndexOfMain(FselTocka) < 0)
        FselTocka = nullptr;
}

void TrubneTocke::RemoveDoublePoints()
{
    // Segments list output points: they go with the points they list (an owed
    // list is made first).
    KillSegmentList();
    RemoveDoubles(ListaTocaka);
}

void TrubneTocke::BuildPointerList(std::vector<const void*>& Li) const
{
    for (const auto& p : Mainlist)
        Li.push_back(p.get());
    RefreshOutList();
    // These pointers lead into SegmentList itself, so they serve only until the segments are
    // rebuilt.
    for (const TSegment& s : SegmentList)
        Li.push_back(&s);
}

} // namespace kastro
