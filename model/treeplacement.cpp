/*
 * Carries a point from a board or element up to its top element's frame, one parent at a time.
 * Both Get3dPosition methods turn the point before adding the position, since the angles act about
 * the object's own origin.
 */
#include "model/treeplacement.h"

#include "foundation/pointhelpers.h"

#include "model/daska.h"
#include "model/element.h"

#include <utility>

namespace kastro {

Vec3f TurnByObjectAngles(Vec3f v, double xKut, double kut, double zKut)
{
    const std::pair<int, double> turns[] = {{1, kut}, {0, xKut}, {2, zKut}};
    for (const auto& [axis, degrees] : turns)
        if (degrees != 0)
            RotateVectorAboutAxis(Vec3f(v), axis, v, degrees);
    return v;
}

Vec3f TElement::Get3dPosition(Vec3f point) const
{
    const TElement* parent = dynamic_cast<const TElement*>(ParentObject());
    // The top element's own position and angles are left out.
    if (!parent)
        return point;
    point = TurnByObjectAngles(point, FXKut, FKut, Fzkut) + Vec3f{float(FXpos), float(FyPos), float(FzPos)};
    return parent->Get3dPosition(point);
}

Vec3f Tdaska::Get3dPosition(int index) const
{
    const Vec3f placed = TurnByObjectAngles(GetPointPosition(index), FXKut, FKut, Fzkut) +
                         Vec3f{float(FXpos), float(FyPos), float(FzPos)};
    const TElement* element = ParentElement();
    return element ? element->Get3dPosition(placed) : placed;
}

} // namespace kastro
