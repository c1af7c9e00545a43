#pragma once

#include "model/scenedrawswitches.h"

namespace kastro::test {

// Restores the drawing switches a test changes.
struct SwitchesGuard {
    ~SwitchesGuard() { SceneDrawSwitches() = saved; }
    TSceneDrawSwitches saved = SceneDrawSwitches();
};

} // namespace kastro::test
