/*
 * Holds the program's one set of switches, built on first use.
 */
#include "model/scenedrawswitches.h"

namespace kastro {

TSceneDrawSwitches& SceneDrawSwitches()
{
    static TSceneDrawSwitches switches;
    return switches;
}

} // namespace kastro
