#pragma once

#include "foundation/vectormath.h"

#include <gtest/gtest.h>

namespace kastro::test {

// Each coordinate of `actual` within `tolerance` of `expected`; a failure names the axis.
inline void ExpectPointNear(const Vec3f& actual, const Vec3f& expected, float tolerance = 1e-4f)
{
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(actual[k], expected[k], tolerance) << "axis " << k;
}

} // namespace kastro::test
