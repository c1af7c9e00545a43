/*
 * Helpers shared by the sketch tests: a watcher that notes when an object is freed, and a matcher
 * that compares vectors by coordinate.
 */
#pragma once

#include "foundation/persistent.h"
#include "foundation/vectormath.h"

#include <gmock/gmock.h>

namespace kastro::testing {

// Records that a watched object was freed.
class TFreeWatch : public TCFreeNotification {
public:
    explicit TFreeWatch(TCFreeNotification* watched) { watched->AddNotification(this); }
    void FreeNotify(TCFreeNotification*) override { freed = true; }
    bool freed = false;
};

MATCHER_P2(NearVec, expected, tolerance, "")
{
    // The bounds are inclusive, so a tolerance of 0 demands equal coordinates.
    return std::fabs(arg.x - expected.x) <= tolerance && std::fabs(arg.y - expected.y) <= tolerance &&
           std::fabs(arg.z - expected.z) <= tolerance;
}

} // namespace kastro::testing
