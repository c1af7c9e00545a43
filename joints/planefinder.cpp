/*
 * Measures how far an object can move along one of its own axes before it meets a facing board.
 * SetInvoker gathers the candidate boards into flist; Search then picks one facing face per board,
 * drops faces that miss the object's box and keeps the best in fClosest. The two public queries
 * differ only in whether the nearest or the farthest face wins. Read Found before Closest, since a
 * query with invalid arguments leaves the earlier result in place.
 */
#include "joints/planefinder.h"

#include "model/daska.h"
#include "model/element.h"
#include "model/elementhelpers.h"

#include <cmath>

namespace kastro {

namespace {

// Allowed deviation of the dot product from -1; for unit vectors that is about 1.8 degrees off
// exactly opposite.
constexpr float kFacingPlaneTolerance = 0.0005f;

// The visible boards of the cabinet and its child cabinets in order; the invoker's own
// cabinet and hidden cabinets give none.
void CollectVisibleBoards(const TElement& cabinet, const TKastroObject* invoker, std::vector<TKastroObject*>& list)
{
    // Returning here drops the whole subtree, child cabinets included.
    if (&cabinet == invoker || !cabinet.Visible())
        return;
    for (int i = 0; i < cabinet.ChildDaska().Count(); ++i)
        if (Tdaska* board = cabinet.ChildDaska().GetDaska(i); board && board->Visible())
            list.push_back(board);
    for (int i = 0; i < cabinet.ElmList().Count(); ++i)
        if (const TElement* child = cabinet.ElmList().GetElement(i))
            CollectVisibleBoards(*child, invoker, list);
}

// The face's corners in the object's frame (metres) overlap its box strictly in the two
// axes across the direction.
bool CoversAcross(TKastroObject& object, const Aabb& box, TKastroObject& candidate, int face, int axis)
{
    Aabb corners;
    for (int i = 0; i < 4; ++i)
        corners.Include(object.AbsoluteToLocal(candidate.getSidePoint(face, i) * 0.001f));
    // Shared edges do not count: a box from 0 to 0.5 and a face from 0.5 to 1 miss each other.
    for (int k = 0; k < 3; ++k)
        if (k != axis && !(corners.min[k] < box.max[k] && box.min[k] < corners.max[k]))
            return false;
    return true;
}

} // namespace

TplaneFinder::TplaneFinder(TKastroObject* aInvoker, TKastroObject* workobj)
    : fworkobj(workobj)
{
    SetInvoker(aInvoker);
}

void TplaneFinder::SetInvoker(TKastroObject* aInvoker)
{
    fInvoker = aInvoker;
    flist.clear();
    if (aInvoker)
        if (const TElement* root = GetRootElement(aInvoker))
            CollectVisibleBoards(*root, aInvoker, flist);
}

void TplaneFinder::BuildTouchList(TKastroObject* aObj, int SideIndex)
{
    Search(aObj, SideIndex, false);
}

void TplaneFinder::BuildTouchListForBiggestDistance(TKastroObject* aObj, int SideIndex)
{
    Search(aObj, SideIndex, true);
}

void TplaneFinder::Search(TKastroObject* aObj, int SideIndex, bool farthest)
{
    fFound = false;
    if (!aObj || SideIndex < 0 || SideIndex > 5)
        return;
    faabb = aObj->AxisAlignedBoundingBoxUnscaled(false, false);
    // A repeat query for the same object reuses the boards collected earlier.
    if (aObj != fInvoker)
        SetInvoker(aObj);
    fClosest = {};
    fClosest.Base.obj = aObj;
    fClosest.Base.Plane = SideIndex;

    const int axis = SideIndex / 2;
    Vec3f dir{};
    dir[axis] = SideIndex % 2 == 0 ? 1.0f : -1.0f;
    const Vec3f centre = aObj->BoxCentre();
    const Vec3f from = aObj->LocalToAbsolute(centre) * 1000.0f;
    const Vec3f along = TransformDirection(dir, aObj->AbsoluteMatrix());
    // The face's coordinate along the axis in the object's frame, or in its parent's
    // for the work object; "ZM" counts towards -Z.
    const float sign = SideIndex == 5 ? -1.0f : 1.0f;
    const float origin = centre[axis] * 1000 + (aObj == fworkobj ? aObj->Position().Vektor()[axis] * 1000 : 0);

    for (TKastroObject* candidate : flist) {
        if (candidate == aObj)
            continue;
        float best = farthest ? -9999999.0f : 9999999.0f;
        int face = -1;
        for (int p = 0; p < 6; ++p) {
            const Vec3f normal = candidate->getSideDirrection(p);
            if (std::abs(Dot(along, normal) + 1) >= kFacingPlaneTolerance)
                continue;
            // Positive when the centre lies in front of the face: going +X from 100 towards a face
            // at 500 with normal -X gives (100 - 500) * -1 = 400 mm.
            const float d = Dot(from - candidate->getSidePoint(p, 2), normal);
            if (d > 0 && (farthest ? d > best : std::abs(d) < std::abs(best))) {
                best = d;
                face = p;
            }
        }
        if (face < 0 || !CoversAcross(*aObj, faabb, *candidate, face, axis))
            continue;
        // On a tie the board earlier in flist stays.
        if (fFound && (farthest ? best <= fClosest.temp : best >= fClosest.temp))
            continue;
        fFound = true;
        fClosest.Touch.obj = candidate;
        fClosest.Touch.Plane = face;
        fClosest.temp = best;
        // With the centre at 100 and no parent offset, a face 400 away gives 500 for side 0, and
        // one 60 away gives -60 + 100 = 40 for side 1.
        fClosest.distance = sign * (dir[axis] * best + origin);
    }
}

} // namespace kastro
