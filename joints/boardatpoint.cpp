// Finding the board of a cabinet tree that holds a point.
#include "foundation/vectormath.h"
#include "joints/jointrun.h"
#include "model/daska.h"
#include "model/element.h"

namespace kastro {

// Passing needs the same sign from both planes, so the normals of a pair must point opposite ways.
// With planes -x = 0 and x - 18 = 0, x = 5 gives -5 and -13 and passes, while x = 20 gives -20 and
// 2 and fails.
bool IsBetweenPlanes(const Vec4f& a, const Vec4f& b, const Vec3f& point)
{
    // -1 below, 0 on, 1 above the plane.
    const auto side = [&point](const Vec4f& plane) {
        const float e = Dot(plane.xyz(), point) + plane.w;
        return e < -0.001f ? -1 : e > 0.001f ? 1 : 0;
    };
    const int sa = side(a), sb = side(b);
    return sa == 0 || sb == 0 || sa == sb;
}

// Searches depth first: the cabinet's own boards come before those of its child cabinets, and the
// first hit wins when boards overlap. A null child ends in the check below.
Tdaska* FindBoardAtPoint(const Vec3f& point, TElement* cabinet, const TKastroObject* excluded)
{
    if (!cabinet)
        return nullptr;
    const Tchildelement& boards = cabinet->ChildDaska();
    for (int i = 0; i < boards.Count(); ++i) {
        Tdaska* board = boards.GetDaska(i);
        if (!board || !board->GetCanBeUsed())
            continue;
        const TPlanes planes = board->Planes();
        if (IsBetweenPlanes(planes[0], planes[1], point) && IsBetweenPlanes(planes[2], planes[3], point) &&
            IsBetweenPlanes(planes[4], planes[5], point))
            return board;
    }
    const Tchildelement& children = cabinet->ElmList();
    for (int i = 0; i < children.Count(); ++i) {
        TElement* child = children.GetElement(i);
        // The comparison covers child cabinets, so an excluded one drops out with its whole
        // subtree.
        if (child == excluded)
            continue;
        if (Tdaska* found = FindBoardAtPoint(point, child, excluded))
            return found;
    }
    return nullptr;
}

} // namespace kastro
