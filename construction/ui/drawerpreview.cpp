/*
 * Holds the single factory slot that the scene subsystem fills and the wizard reads.
 */
#include "construction/ui/drawerpreview.h"

namespace kastro {

TDrawerPreviewFactory& DrawerPreviewFactory()
{
    static TDrawerPreviewFactory factory;
    return factory;
}

} // namespace kastro
