#include "scene/mouse3d.h"

namespace kastro {

T3DMis& Mis3D()
{
    static T3DMis mouse;
    return mouse;
}

} // namespace kastro
