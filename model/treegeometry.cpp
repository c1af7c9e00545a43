#include "model/treegeometry.h"

#include "model/daska.h"
#include "model/element.h"

#include <cmath>

namespace kastro {

Vec3f RotateVectorAboutAxis(Vec3f v, int axis, double degrees)
{
    const double a = degrees * 3.14159265358979323846 / 180.0;
    const float c = float(std::cos(a)), s = float(std::sin(a));
    switch (axis) {
    case 0: return {v.x, c * v.y + s * v.z, c * v.z - s * v.y};
    case 1: return {c * v.x + s * v.z, v.y, c * v.z - s * v.x};
    case 2: return {c * v.x + s * v.y, c * v.y - s * v.x, v.z};
    default: return v;
    }
}

Vec3f TurnByObjectAngles(Vec3f v, double xKut, double kut, double zKut)
{
    if (kut != 0)
        v = RotateVectorAboutAxis(v, 1, kut);
    if (xKut != 0)
        v = RotateVectorAboutAxis(v, 0, xKut);
    if (zKut != 0)
        v = RotateVectorAboutAxis(v, 2, zKut);
    return v;
}

Vec3f TElement::Get3dPosition(Vec3f point) const
{
    const TElement* parent = dynamic_cast<const TElement*>(ParentObject());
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
