/*
 * Finds the place of a newly added element on the active wall and makes room for it. The element
 * is first set to the start of the wall, then moved behind a single selected element or, failing
 * that, behind the one found farthest along the wall. Only in the first case are elements in its
 * way pushed on, each of which may push others in turn. Everything depends on the global
 * ActiveWall, which has to stay the same throughout. Lengths run along X and widths along Z.
 */
#include "model/wallplacement.h"

#include "foundation/activewall.h"
#include "foundation/plangeometry.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/elementhelpers.h"
#include "model/holder.h"
#include "model/objectboxes.h"

#include <algorithm>
#include <cmath>

namespace kastro {

namespace {

bool AlongX(int wall)
{
    return wall == 10000 || wall == 10001 || wall == 10004 || wall == 10005;
}

bool AlongZ(int wall)
{
    return wall == 10002 || wall == 10003 || wall == 10006 || wall == 10007;
}

bool IsCorner(const TElement& element)
{
    return element.TipElementa == PK || element.TipElementa == VK;
}

// Worktops, appliances, lamps, wall panels and the like (kinds 8 to 13).
bool IsFittingKind(int tip)
{
    return tip >= RP && tip <= CAparat;
}

// Imported models, fittings and decorations are never pushed aside.
bool IsPushable(const TElement& element)
{
    const int tip = element.TipElementa;
    return tip != Import && tip != EDekor && !IsFittingKind(tip);
}

bool HeightsOverlap(const TKastroObject& object, const TElement& element)
{
    float distance = 0;
    return YIntersect(distance, object, element);
}

void Widen(TPlanBox& box, const Vec3f& point)
{
    box.MinX = std::min(box.MinX, point.x);
    box.MaxX = std::max(box.MaxX, point.x);
    box.MinZ = std::min(box.MinZ, point.z);
    box.MaxZ = std::max(box.MaxZ, point.z);
}

} // namespace

// Merges the turned boxes of the element's boards into one box in room coordinates. Boards that
// are null or yield no box are skipped.
TPlanBox GetElementExtents(const TElement& element)
{
    const float angle = float(element.Kut());
    TPlanBox extents;
    bool any = false;
    for (int i = 0; i < element.ChildDaska().Count(); ++i) {
        const Tdaska* board = element.ChildDaska().GetDaska(i);
        TPlanBox box;
        if (!board || !GetRotRectDE(*board, box))
            continue;
        // The board's box in the element, turned with the element about its corner.
        TPlanCorners corners;
        GetPlanCorners(corners, 0, 0, angle, box.MaxZ - box.MinZ, box.MaxX - box.MinX, box.MaxZ, box.MinX);
        if (!any) {
            // The reversed X and Z limits make the first corner replace them, whatever its
            // coordinates.
            extents = {1e30f, -1e30f, box.MinY, box.MaxY, 1e30f, -1e30f};
            any = true;
        }
        for (const Vec3f& corner : corners)
            Widen(extents, corner);
    }
    // Without a usable board the element's own dimensions serve. Its position already goes into
    // that call, hence the return before the shift below.
    if (!any) {
        GetPlacedBoxCorners(extents, angle, float(element.Dubina()), float(element.Visina()), float(element.Sirina()),
                            float(element.ZPos()), float(element.YPos()), float(element.XPos()));
        return extents;
    }
    extents.MinX += float(element.XPos());
    extents.MaxX += float(element.XPos());
    extents.MinZ += float(element.ZPos());
    extents.MaxZ += float(element.ZPos());
    return extents;
}

TNewElementPlacement::TNewElementPlacement(TElementHolder& holder, double roomLength, double roomWidth)
    : holder_(holder), length_(roomLength), width_(roomWidth)
{
}

// The distance from the wall to the element's origin: the width for corner cabinets, the depth for
// others.
double TNewElementPlacement::WallOffset(const TElement& element)
{
    return IsCorner(element) ? element.Sirina() : element.Dubina();
}

void TNewElementPlacement::GetNewKorpPos(TElement& newel)
{
    const std::vector<TKastroObject*> list = holder_.SelEctedElementList();
    // The height comes first, since the searches and pushes below compare height ranges.
    AlignElementTopToHeight(&newel);
    const int wall = ActiveWall;
    const bool corner = IsCorner(newel);
    const double s = WallOffset(newel), w = newel.Sirina();
    double x = 0, z = 0, angle = 0;
    // The origin depends on the turn. In a room 3000 wide, a cabinet 600 wide and 560 deep gets x
    // 0, z 560 on the front wall, but x 600, z 2440 on the back wall, where at 180 degrees it
    // reaches from its origin back to x 0. Any other wall leaves the element with just its height
    // aligned.
    switch (wall) {
    case 10000: case 10001: z = s; break;
    case 10004: case 10005: z = corner ? width_ : width_ - s; x = w; angle = corner ? 90 : 180; break;
    case 10002: case 10003: z = w; x = corner ? 0 : s; angle = corner ? 0 : 90; break;
    case 10006: case 10007: x = length_ - s; angle = -90; break;
    default: return;
    }
    newel.SetZPos(z);
    newel.SetXPos(x);
    newel.SetKut(1, angle);

    // With nothing to follow, the element stays at the start of the wall.
    if (list.empty())
        return;
    // Only the selection's own single element is followed and pushed; the whole
    // project (nothing selected) or several selected elements give a reference.
    auto* single = list.size() == 1 && holder_.SelectedCount() > 0 ? dynamic_cast<TElement*>(list.front()) : nullptr;
    if (AlongX(wall)) {
        if (single) {
            SetNewPosToFront(newel, *single);
            PushElement(newel);
        } else if (const TElement* ref = GetFrontRight(newel, list)) {
            SetNewPosToFront(newel, *ref);
        }
    } else if (single) {
        SetNewPosToRight(newel, *single);
        PushElement(newel);
    } else if (const TElement* ref = GetRightRight(newel, list); ref && IsPushable(*ref)) {
        SetNewPosToRight(newel, *ref);
    }
}

// Places the new element after ref in +X, keeping the turn it has. On the front wall the origin is
// the near end, so ref's width is added: 600 plus 800 gives 1400. On the back wall it is the far
// end, so the new element's own width is added to ref's origin.
void TNewElementPlacement::SetNewPosToFront(TElement& newel, const TElement& ref) const
{
    switch (ActiveWall) {
    case 10000: case 10001:
        newel.SetZPos(WallOffset(newel));
        newel.SetXPos(ref.XPos() + ref.Sirina());
        break;
    case 10004: case 10005:
        newel.SetZPos(width_ - WallOffset(newel));
        newel.SetXPos(ref.XPos() + newel.Sirina());
        break;
    default: break;
    }
}

// The same along Z: the left wall adds the new element's width, the right wall that of ref.
void TNewElementPlacement::SetNewPosToRight(TElement& newel, const TElement& ref) const
{
    switch (ActiveWall) {
    case 10002: case 10003:
        newel.SetXPos(IsCorner(newel) ? 0 : WallOffset(newel));
        newel.SetZPos(ref.ZPos() + newel.Sirina());
        break;
    case 10006: case 10007:
        newel.SetXPos(length_ - WallOffset(newel));
        newel.SetZPos(ref.ZPos() + ref.Sirina());
        break;
    default: break;
    }
}

// Looks only at elements that share the new one's height range and its strip along the wall, so
// newel must already stand at the wall. Returns null when none qualifies.
TElement* TNewElementPlacement::Rightmost(const TElement& newel, const std::vector<TKastroObject*>& list,
                                          bool alongX) const
{
    const TPlanBox mine = GetElementExtents(newel);
    TElement* found = nullptr;
    float best = 0;
    for (TKastroObject* object : list) {
        auto* element = dynamic_cast<TElement*>(object);
        if (!element || element == &newel || element->TipElementa == RP || !HeightsOverlap(newel, *element))
            continue;
        const TPlanBox theirs = GetElementExtents(*element);
        float gap = 0;
        // Along a wall along X the elements share the depth (Z) range, along Z the X range.
        if (!(alongX ? ZIntersect(gap, mine, theirs) : XIntersect(gap, mine, theirs)))
            continue;
        // Twice the middle of the box, so the middle decides and not the far edge: 600 to 1200
        // (1800) beats 0 to 1500 (1500). Ties keep the earlier element, and a sum of 0 or less is
        // never chosen.
        const float sum = alongX ? theirs.MinX + theirs.MaxX : theirs.MinZ + theirs.MaxZ;
        if (sum > best) {
            best = sum;
            found = element;
        }
    }
    return found;
}

TElement* TNewElementPlacement::GetFrontRight(const TElement& newel, const std::vector<TKastroObject*>& list) const
{
    return Rightmost(newel, list, true);
}

TElement* TNewElementPlacement::GetRightRight(const TElement& newel, const std::vector<TKastroObject*>& list) const
{
    return Rightmost(newel, list, false);
}

void TNewElementPlacement::PushElement(TElement& el)
{
    // The set starts with the new element so that no push in the chain can move it or measure it
    // against itself.
    std::set<const TElement*> moved{&el};
    Push(el, moved);
}

// Moves each visible, pushable element that overlaps el just past it, then lets that one push in
// turn. An element moves at most once per chain, which bounds the recursion.
void TNewElementPlacement::Push(TElement& el, std::set<const TElement*>& moved)
{
    const int wall = ActiveWall;
    if ((!AlongX(wall) && !AlongZ(wall)) || holder_.Elements().size() < 2)
        return;
    // Stays valid for the whole loop, because el is already in moved and is not shifted again.
    const TPlanBox pusher = GetElementExtents(el);
    // Walk a copy: the chain below must see the same elements in the same order.
    const std::vector<TElement*> elements = holder_.Elements();
    for (TElement* c : elements) {
        if (moved.contains(c) || !c->Visible() || !IsPushable(*c) || !HeightsOverlap(*c, el))
            continue;
        const TPlanBox box = GetElementExtents(*c);
        float gap = 0;
        if (!XIntersect(gap, pusher, box) || !ZIntersect(gap, pusher, box))
            continue;
        // Shifts by the box edge, not the origin, so it works for either turn: with the pusher
        // ending at 900, an element at x 1100 whose box starts at 500 goes to 1500. Pushes always
        // go towards +X or +Z and end on whole millimetres.
        if (AlongX(wall))
            c->SetXPos(std::round(c->XPos() - box.MinX + pusher.MaxX));
        else
            c->SetZPos(std::round(c->ZPos() - box.MinZ + pusher.MaxZ));
        // Must come before the recursion, or the element would find itself overlapping and push
        // itself on.
        moved.insert(c);
        Push(*c, moved);
    }
}

} // namespace kastro
